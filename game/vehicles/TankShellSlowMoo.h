#pragma once
// The visible shell of a tank slow-motion shot. For now only what the bullet-time controller
// reads: the target, the explosion the hit camera copies and plays, and the speed its carts use.
// The flight comes with the tank gun.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class TankShellSlowMoo : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> hitTransform;      // the target tank
  engine::Ref<engine::GameObject> ExplosionParticle;  // copied at the target by the hit camera
  engine::Ref<engine::AudioClip> TankExplosion;     // played on the shell's own audio source
  float shootingForce = 0;                          // units per second of scaled time
  engine::Vector3 hitPoint{0, 0, 0};
};

}  // namespace game
