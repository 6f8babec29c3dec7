#pragma once
// Guards a ray cast every frame along a direction that may not be set yet: the physics refuses a
// zero direction silently, so the caller says so, once, naming itself ("CALLER: no look
// direction"), and again only after a usable direction has come and gone.
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class RayDirectionCheck {
 public:
  explicit RayDirectionCheck(std::string caller) : caller_(std::move(caller)) {}

  // False for a direction the physics would refuse (zero length or not a number).
  bool Usable(const Vector3& direction);

 private:
  std::string caller_;
  bool warned_ = false;
};

}  // namespace engine
