#pragma once
// An NPC's health. Only the health count for now; retaliation, backstab, bullet time and the
// deaths come later.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AIR;

class CharacterDamage : public engine::Behaviour {
 public:
  engine::Ref<AIR> AIComponent;
  float hitPoints = 100;

  void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                   bool isPlayer, bool isExplosion, engine::Rigidbody* hitBody, float bodyForce);
};

}  // namespace game
