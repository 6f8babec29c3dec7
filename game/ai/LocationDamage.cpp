/*
 * Passes a hit on one body part to the CharacterDamage beside the NPC's AIR component. A player's
 * hit is scaled by the part and, if it leaves no hit points, may bring the head-shot sound and
 * slow motion. Collisions are handled apart from damage: a part of a live NPC stops colliding with
 * a part of a dead one.
 */
#include "game/ai/LocationDamage.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/NPCTargets.h"
#include "game/core/PlayAudioAtPos.h"

namespace game {

void LocationDamage::OnEnable() {
  myTransform = transform();
  thisRigidBody = GetComponent<engine::Rigidbody>();
  // Cleared on each enabling, so an NPC that is switched on again can sound its head shot once
  // more.
  headShotState = false;
}

void LocationDamage::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                                 engine::Transform* attacker, bool isPlayer, bool isExplosion) {
  CharacterDamage* health = AIComponent ? AIComponent->GetComponent<CharacterDamage>() : nullptr;
  if (!health) {
    engine::Debug::Log(
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
        "please set reference in inspector.");
    return;
  }
  // Other attackers' damage goes through unscaled; with damage 20 and a multiplier of 3, a
  // player's hit costs 60 and an NPC's 20.
  if (!isPlayer) {
    health->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody.get(), damageForce);
    return;
  }
  health->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion,
                      thisRigidBody.get(), damageForce);
  // The hit points are read after the damage was applied, so this very hit can be the fatal one.
  // Explosions and parts without a clip end here.
  if (headShotState || !headShot || health->hitPoints > 0 || isExplosion) return;
  const engine::Vector3 here = transform()->position();
  // At 15 units or more there is neither sound nor slow motion, and headShotState stays false.
  if (engine::Distance(attackerPos, here) >= 15) return;
  PlayAudioAtPos::PlayClipAt(headShot, here, 0.6f, 0, 1, 1, 500);
  if (engine::Random::value() <= sloMoKillChance) StartPlayerBulletTime(sloMoTime);
  headShotState = true;
}

void LocationDamage::OnCollisionEnter(const engine::Collision& collision) {
  // The enabled state of the AIR component tells live from dead: this part's must be on and the
  // other's off, so two live NPCs still collide.
  if (!AIComponent || !AIComponent->enabled() || !collision.collider) return;
  auto* other = collision.collider->GetComponent<LocationDamage>();
  if (!other || !other->AIComponent || other->AIComponent->enabled()) return;
  // The contact names the collider that was really touched, which matters when the part has
  // several; without one, the part's first collider stands in.
  engine::Collider* own = collision.contactCount() > 0 ? collision.GetContact(0).thisCollider : nullptr;
  if (!own) own = GetComponent<engine::Collider>();
  if (own) engine::Physics::IgnoreCollision(own, collision.collider);
}

KESTREL_COMPONENT(LocationDamage, Behaviour) {
  t.Field("AIComponent", &LocationDamage::AIComponent);
  t.Field("damageMultiplier", &LocationDamage::damageMultiplier);
  t.Field("damageForce", &LocationDamage::damageForce);
  t.Field("headShot", &LocationDamage::headShot);
  t.Field("headShotState", &LocationDamage::headShotState);
  t.Field("sloMoKillChance", &LocationDamage::sloMoKillChance);
  t.Field("sloMoTime", &LocationDamage::sloMoTime);
  t.Field("myTransform", &LocationDamage::myTransform);
  t.Field("thisRigidBody", &LocationDamage::thisRigidBody);
}

}  // namespace game
