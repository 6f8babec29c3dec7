#pragma once
// A prop that shatters when its hit points run out: a burst of its particles and its sound, then
// it is invisible and collisionless, lets go of the decals and arrows stuck in it, and goes once
// its particles have died out (never, without particles).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BreakableObject : public engine::Behaviour {
 public:
  float hitPoints = 150;
  engine::Ref<engine::ParticleSystem> breakParticles;  // the object's own
  bool broken = false;
  engine::Ref<engine::Transform> myTransform;

  void Start() override;
  void ApplyDamage(float damage);
  engine::Sequence DetectBroken();
};

}  // namespace game
