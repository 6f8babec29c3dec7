#pragma once
// The ragdoll of a mounted-gun gunner. Its death comes with the emplacements.
#include "engine/scene/Component.h"

namespace game {

class RagdollEnable : public engine::Behaviour {
 public:
  bool Killed = false;

  // Virtual so tests can see the gunner's death asked for.
  virtual void EnableRagdoll();
};

}  // namespace game
