#pragma once
// A body part of an NPC that takes hits for it and hands them to the NPC's health: player damage
// scaled by the part, the head-shot sound once, and a dead NPC's parts passing through live ones.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AIR;

class LocationDamage : public engine::Behaviour {
 public:
  engine::Ref<AIR> AIComponent;
  float damageMultiplier = 1;
  float damageForce = 2.75f;  // push factor handed on with the player's hits
  engine::Ref<engine::AudioClip> headShot;
  bool headShotState = false;  // the head-shot sound has played
  float sloMoKillChance = 0;
  float sloMoTime = 0.9f;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Rigidbody> thisRigidBody;

  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                   bool isPlayer, bool isExplosion);
};

}  // namespace game
