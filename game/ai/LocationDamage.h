#pragma once
// A body part of an NPC that takes hits for it and hands them to the NPC's health. The head-shot
// sound and bullet time come later.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class AIR;

class LocationDamage : public engine::Behaviour {
 public:
  engine::Ref<AIR> AIComponent;
  float damageMultiplier = 1;
  float damageForce = 2.75f;  // push factor handed on with the player's hits

  void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                   bool isPlayer, bool isExplosion);
};

}  // namespace game
