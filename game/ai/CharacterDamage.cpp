/*
 * Takes hits on an NPC's hit points and turns the lethal one into a death. ApplyDamage may first
 * give the NPC a target, then subtracts, stores the hit's origin and direction for the death code,
 * and picks Die or RagDollDie by the number of rigidbodies that OnEnable collected. A ragdoll
 * death raises ragdollActive, and Update later sees the raised flag and switches the physics over.
 */
#include "game/ai/CharacterDamage.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"
#include "game/ai/NPCTargets.h"
#include "game/ai/RemoveBody.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPickup2.h"

namespace game {

namespace {

// The brain's own reference wins and the shared instance is the fallback; null means that no
// weapon could be found.
WeaponBehavior* PlayerWeaponInHand(const AIR& brain) {
  PlayerWeapons* weapons = brain.PlayerWeaponsComponent ? brain.PlayerWeaponsComponent.get() : PlayerWeapons::Instance.get();
  return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

// Null counts as not swinging, so the result of PlayerWeaponInHand can be passed in unchecked.
bool InMeleeSwing(const WeaponBehavior* weapon) {
  return weapon && (weapon->meleeSwingDelay > 0 || weapon->meleeActive);
}

}  // namespace

void CharacterDamage::OnEnable() {
  myTransform = transform();
  RemoveBodyComponent = GetComponent<RemoveBody>();
  // Held off while the NPC lives; SwitchBodyRemoval turns removal on at death.
  if (removeBody && RemoveBodyComponent) RemoveBodyComponent->SetEnabled(false);
  if (!AIComponent) AIComponent = GetComponent<AIR>();
  // Each enabling takes the current hitPoints as the full value, and the 65% threshold in
  // ApplyDamage is measured from it.
  initialHitPoints = hitPoints;
  // Emptied first, so that enabling the component again does not list the same bodies twice. The
  // size of this list also decides which death is used.
  bodies.clear();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) bodies.emplace_back(body);
}

// Retaliation is judged on the hit points before this hit is subtracted. With 100 initial points,
// a hit from 100 to 50 draws no reaction, but the next one does, since 50 is below 65.
void CharacterDamage::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                                  engine::Transform* attacker, bool isPlayer, bool isExplosion,
                                  engine::Rigidbody* hitBody, float /*bodyForce*/) {
  if (hitPoints <= 0) return;  // the dead take no damage
  AIR* brain = AIComponent.get();

  // Turn on the attacker once, when badly hurt by a shot or a blow.
  if (brain && !brain->damaged && !brain->huntPlayer && hitPoints < 0.65f * initialHitPoints && attacker &&
      !isExplosion) {
    if (isPlayer) {
      // A player's hit passed over here leaves `damaged` false, so a later hit from another
      // attacker can still provoke the NPC.
      if (!brain->ignoreFriendlyFire) {
        TargetPlayer(*brain, brain->playerTransform.get(), brain->FPSWalker.get());
        brain->playerAttacked = true;
        brain->damaged = true;
      }
    } else {
      // The attacker's transform may be a part below the object that carries the AIR, hence the
      // second look among its parents. Hits from the NPC itself or from its own faction provoke
      // nothing.
      AIR* other = attacker->GetComponent<AIR>();
      if (!other) other = attacker->GetComponentInParent<AIR>();
      if (other && other != brain && other->factionNum != brain->factionNum) {
        TargetNpc(*brain, *other);
        brain->damaged = true;
      }
    }
  }

  // Lethality is tested with the plain damage, so the backstab factor matters only for a hit that
  // would not kill by itself. It can push the points below zero: 100 points and 10 damage give 100
  // - 320 = -220, which the `hitPoints > 0` test further down treats as a death.
  if (hitPoints - damage <= 0) {
    hitPoints = 0;
  } else if (isPlayer && brain && brain->playerIsBehind && InMeleeSwing(PlayerWeaponInHand(*brain))) {
    hitPoints -= 32 * damage;  // a backstab
    if (sloMoBackstab) StartPlayerBulletTime(sloMoBackstabTime);
  } else {
    hitPoints -= damage;
  }

  // Stored before the death calls below, because Die and PushRagdoll read the origin, direction
  // and explosion flag from these fields instead of taking them as parameters.
  attackerPos2 = attackerPos;
  attackDir2 = attackDir;
  explosionCheck = isExplosion;
  if (brain) brain->attackedTime = engine::Time::time;

  if (hitPoints > 0) return;
  onDie.Invoke(this, "onDie");
  if (brain && brain->vocalFx) brain->vocalFx->Stop();
  if (engine::Random::value() <= sloMoDeathChance && isPlayer) StartPlayerBulletTime(sloMoDeathTime);
  // A single body or none cannot form a ragdoll, so that NPC takes the placed-model death. Update
  // uses the same limit of two.
  if (bodies.size() <= 1) Die();
  else if (!ragdollActive) RagDollDie(hitBody);
}

void CharacterDamage::Update() {
  if (bodies.size() < 2) return;
  // ragdollState is true while the animated set-up is in force, so a switch is due when the two
  // flags are equal: both false sets up the animation, both true sets up the ragdoll. Each branch
  // flips ragdollState, which keeps the set-up from running again on the next frame.
  if (!ragdollActive && !ragdollState) {
    ragdollState = true;
    SetUpAnimated();
  } else if (ragdollActive && ragdollState) {
    ragdollState = false;
    SetUpRagdoll();
  }
}

void CharacterDamage::SetUpAnimated() {
  // Kinematic bodies ignore forces and follow the animated bones.
  for (const auto& body : bodies)
    if (body) body->isKinematic = true;
  AIR* brain = AIComponent.get();
  if (brain && brain->AnimatorComponent) brain->AnimatorComponent->SetEnabled(true);
  if (gunObj) gunObj->gameObject()->SetActive(true);
  if (gunInst) engine::Destroy(gunInst.get());
}

// The animator goes off before the bodies become dynamic, as it would otherwise keep writing poses
// over the physics. Collisions with the player's capsule are also switched off first, so that the
// falling body does not push or block the player.
void CharacterDamage::SetUpRagdoll() {
  AIR* brain = AIComponent.get();
  engine::Collider* capsule = brain && brain->FPSWalker ? brain->FPSWalker->capsule.get() : nullptr;
  if (brain && brain->AnimatorComponent) brain->AnimatorComponent->SetEnabled(false);
  if (brain && capsule) {
    for (const auto& col : brain->colliders)
      if (col && col->gameObject()->activeInHierarchy()) engine::Physics::IgnoreCollision(col.get(), capsule);
  }
  for (const auto& body : bodies)
    if (body) body->isKinematic = false;
  if (!gunObj) return;
  gunObj->gameObject()->SetActive(false);
  // Without a gunItem the held model just disappears and nothing is dropped.
  if (!gunItem) return;
  gunInst = engine::Instantiate(gunItem.get(), gunObj->position(), gunObj->rotation());
  // The dropped weapon appears where the held one was, close to the NPC's own colliders. Ignoring
  // these pairs keeps the physics from throwing the two apart.
  if (brain) {
    for (engine::Collider* gunCol : gunInst->GetComponentsInChildren<engine::Collider>())
      for (const auto& col : brain->colliders)
        if (col) engine::Physics::IgnoreCollision(col.get(), gunCol);
  }
  engine::Transform* drop = gunInst->transform();
  drop->Rotate(gunItemRotation);
  drop->SetPosition(drop->position() + myTransform->forward() * 0.45f);
  if (gunStayTime > 0) {
    // The pick-up's own timed removal, reached by name.
    if (auto* pickup = gunInst->GetComponentInChildren<WeaponPickup2>()) pickup->StartCoroutine("DestroyWeapon", gunStayTime);
  }
}

KESTREL_COMPONENT(CharacterDamage, Behaviour) {
  t.Field("onDie", &CharacterDamage::onDie);
  t.Field("AIComponent", &CharacterDamage::AIComponent);
  t.Field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent);
  t.Field("hitPoints", &CharacterDamage::hitPoints);
  t.Field("initialHitPoints", &CharacterDamage::initialHitPoints);
  t.Field("attackForce", &CharacterDamage::attackForce);
  t.Field("gunItem", &CharacterDamage::gunItem);
  t.Field("gunObj", &CharacterDamage::gunObj);
  t.Field("gunInst", &CharacterDamage::gunInst);
  t.Field("gunItemRotation", &CharacterDamage::gunItemRotation);
  t.Field("bodies", &CharacterDamage::bodies);
  t.Field("ragdollActive", &CharacterDamage::ragdollActive);
  t.Field("ragdollState", &CharacterDamage::ragdollState);
  t.Field("deadReplacement", &CharacterDamage::deadReplacement);
  t.Field("dead", &CharacterDamage::dead);
  t.Field("dieSound", &CharacterDamage::dieSound);
  t.Field("notParent", &CharacterDamage::notParent);
  t.Field("removeBody", &CharacterDamage::removeBody);
  t.Field("bodyStayTime", &CharacterDamage::bodyStayTime);
  t.Field("gunStayTime", &CharacterDamage::gunStayTime);
  t.Field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance);
  t.Field("sloMoBackstab", &CharacterDamage::sloMoBackstab);
  t.Field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime);
  t.Field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime);
  t.Field("attackerPos2", &CharacterDamage::attackerPos2);
  t.Field("attackDir2", &CharacterDamage::attackDir2);
  t.Field("myTransform", &CharacterDamage::myTransform);
  t.Field("explosionCheck", &CharacterDamage::explosionCheck);
  t.Field("raymask", &CharacterDamage::raymask);
}

}  // namespace game
