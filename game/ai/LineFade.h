#pragma once
// An enemy bullet trail fading out; the fade comes later.
#include "engine/scene/Component.h"

namespace game::Tracerline {

class LineFade : public engine::Behaviour {
 public:
  void Tick();
};

}  // namespace game::Tracerline
