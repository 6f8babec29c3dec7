#pragma once
// An NPC's health: retaliation on its attacker, the backstab, the bullet-time chance, and the two
// deaths (a body model placed in the NPC's pose, or the NPC's own ragdoll) with the dropped weapon.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AIR;
class RemoveBody;

class CharacterDamage : public engine::Behaviour {
 public:
  engine::UIEvent<> onDie;
  engine::Ref<AIR> AIComponent;
  engine::Ref<RemoveBody> RemoveBodyComponent;  // own one; after a plain death the placed body's
  float hitPoints = 100;
  float initialHitPoints = 0;
  float attackForce = 2.75f;  // impulse factor for the hit ragdoll body
  engine::Ref<engine::GameObject> gunItem;
  engine::Ref<engine::Transform> gunObj;
  engine::Ref<engine::GameObject> gunInst;
  engine::Vector3 gunItemRotation{0, 180, 180};
  std::vector<engine::Ref<engine::Rigidbody>> bodies;
  bool ragdollActive = false;
  bool ragdollState = false;  // the physics set-up matches the state (animated, or ragdoll after death)
  engine::Ref<engine::Transform> deadReplacement;
  engine::Ref<engine::Transform> dead;
  engine::Ref<engine::AudioClip> dieSound;
  bool notParent = false;  // the NPC's root is the parent of this object
  bool removeBody = false;
  float bodyStayTime = 15;
  float gunStayTime = -1;  // 0 or less keeps a dropped weapon
  float sloMoDeathChance = 0;
  bool sloMoBackstab = true;
  float sloMoDeathTime = 0.9f;
  float sloMoBackstabTime = 0.9f;
  engine::Vector3 attackerPos2{0, 0, 0};
  engine::Vector3 attackDir2{0, 0, 0};
  engine::Ref<engine::Transform> myTransform;
  bool explosionCheck = false;
  engine::LayerMask raymask{1 << 13};

  void OnEnable() override;
  void Update() override;

  void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                   bool isPlayer, bool isExplosion, engine::Rigidbody* hitBody, float bodyForce);

  void Die();
  void RagDollDie(engine::Rigidbody* hitBody);

 private:
  // What both deaths do first.
  void BeginDeath();
  engine::Sequence PushRagdoll(engine::Ref<engine::Rigidbody> hitBody);
  void SetUpAnimated();
  void SetUpRagdoll();
};

}  // namespace game
