/*
 * Turns a projectile's first collision into one explosion: the sound, a pass over the colliders in
 * reach, the effect object, then removal of the projectile. The pass skips what lies behind an
 * obstruction, scales damage by distance and, from 1 point up, lets the target's layer decide what
 * happens to it. The handlers read the damage from explosionDamageAmt, which is overwritten for
 * each collider. Since the pass goes by collider and not by object, guns, tanks and gunners carry
 * a mark that keeps them from being counted twice.
 */
#include "game/weapons/ProjectileBlast.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/ai/LocationDamage.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/EnemyCount1.h"
#include "game/missions/PointCollision.h"
#include "game/player/FPSPlayer.h"
#include "game/player/PainFade.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyHealth.h"
#include "game/vehicles/EnemyTankCount.h"
#include "game/vehicles/RagdollEnable.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/BreakableObject.h"
#include "game/weapons/ExplosiveObject.h"
#include "game/weapons/MineExplosion.h"
#include "game/weapons/PropDamage.h"
#include "game/weapons/ShortKill.h"
#include "game/weapons/SoldierHits.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;
using hits::Need;

// Compared with GameObject::layer in LayerEffect, so these must match the layer numbers given to
// the objects in the scenes.
constexpr int kPropLayer = 0;
constexpr int kPlayerLayer = 11;
constexpr int kNpcLayer = 13;
constexpr int kSoldierLayer = 15;
constexpr int kTankLayer = 17;
constexpr int kGunnerLayer = 28;
constexpr float kUpwardsModifier = 3.0f;
constexpr float kAllyAlertRange = 40;
// A destroyed gun alerts in two stages: soldiers within 60 are found, and each of them passes the
// alarm on within 20.
constexpr float kGunAlertRadius = 60;
constexpr float kGunAllyAlertRange = 20;
constexpr float kGunnerRemoveDelay = 14;

CharacterStats* PlayerStats() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  return player ? player->GetComponent<CharacterStats>() : nullptr;
}

void AlertAllies(GameObject& soldier, float range) {
  if (auto* allies = soldier.GetComponent<AlliesBehavior>()) allies->AlertEveryoneInsideRangeTowardsPlayer(range, PlayerStats());
}

}  // namespace

// Counts only in missions that ask for all enemies to be killed. It does not check for repeats, so
// a caller must first make sure that its target has not been counted.
void CountMountedGunKill() {
  EnemyCount1* counter = EnemyCount1::Instance.get();
  if (counter && counter->KillAllEnemies) counter->CountDown();
}

// The game:: qualifier is needed: without it the lookup stops at this member and does not find the
// free function.
void ProjectileBlast::RemoveFromDogSigth(GameObject* obj) { game::RemoveFromDogSigth(obj, DogRemoval::Always); }

void ProjectileBlast::OnCollisionEnter(const engine::Collision&) {
  if (exploded_) return;
  // Set before the blast, so further contacts of the same projectile do nothing.
  exploded_ = true;
  Blast();
}

void ProjectileBlast::Blast() {
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) (sounds->*options_.blastSound)();
  try {
    BlastPass();
  } catch (const std::exception& e) {
    // The colliders after the failing one are spared; the projectile still goes off and goes.
    engine::Log::Warning("\"" + gameObject()->GetName() + "\": blast stopped: " + e.what());
  }
  // Done after the pass even if that failed; the projectile goes last because its position is
  // still needed here.
  if (explosion) engine::Instantiate(explosion.get(), transform()->position(), engine::kIdentity);
  engine::Destroy(gameObject());
}

void ProjectileBlast::BlastPass() {
  const Vector3 centre = transform()->position();
  const auto found = engine::Physics::OverlapSphere(centre, radius, blastMask, engine::QueryTriggerInteraction::Ignore);
  for (const auto& ref : found) {
    engine::Collider* c = ref.get();
    // An earlier target in this loop may have destroyed this one, so the reference is tested
    // again. The projectile's own collider is in reach too and is skipped.
    if (!c || c->gameObject() == gameObject()) continue;
    const Vector3 at = c->transform()->position();
    // Cover is checked on the line from the target's position to the centre, and it spares the
    // target the push as well as the damage.
    if (engine::Physics::Linecast(at, centre, obstructionMask, engine::QueryTriggerInteraction::Ignore)) continue;
    GameObject& obj = *c->gameObject();
    hitCollider = obj.GetComponent<engine::Collider>();
    // Falls off in a straight line: damage 100 and radius 10 give 60 at distance 4. A large
    // collider can touch the sphere while its position lies outside it; at distance 12 the factor
    // would be -0.2, and the clamp makes it 0.
    explosionDamageAmt = explosionDamage * std::clamp(1 - engine::Distance(centre, at) / radius, 0.0f, 1.0f);
    if (explosionDamageAmt >= 1) {
      LayerEffect(obj);
      if (options_.alertAgain) AlertAllies(obj, kAllyAlertRange);
    }
    // Pushed whatever the damage, even at the very edge.
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) {
      hitRigidbody = body;
      // Multiplying by the mass cancels the division in an impulse, so light and heavy bodies gain
      // the same speed at the same distance.
      body->AddExplosionForce(blastForce * body->mass, centre, radius, kUpwardsModifier, engine::ForceMode::Impulse);
    }
  }
}

void ProjectileBlast::LayerEffect(GameObject& target) {
  switch (target.layer) {
    case kPropLayer:
      if (target.CompareTag("Flak88")) AntiAircraftGun(target);
      DamageFirstProp<BreakableObject, ExplosiveObject, MineExplosion, AppleFall>(&target, explosionDamageAmt);
      break;
    case kPlayerLayer: {
      FPSPlayer& player = Need(FPSPlayer::Instance, "player");
      // Without falloff the player loses a fixed 1 point wherever he stands in the blast, and the
      // pain fade is started by hand. Its object is activated before the coroutine is started on
      // it.
      if (options_.playerTakesFalloff) {
        player.ApplyDamage(explosionDamageAmt, nullptr, false);
      } else {
        player.ApplyDamage(1, nullptr, false);
        GameObject& fadeObj = Need(player.painFadeObj, "pain fade of the player");
        fadeObj.SetActive(true);
        PainFade& fade = Need(fadeObj.GetComponent<PainFade>(), "pain fade component");
        fade.StartCoroutine(fade.FadeIn(player.PainColor, 1));
      }
      break;
    }
    case kNpcLayer: {
      const Vector3 centre = transform()->position();
      // The two tests are independent: an object carrying both components takes the damage through
      // each.
      if (auto* npc = target.GetComponent<CharacterDamage>()) {
        npc->ApplyDamage(explosionDamageAmt, Vector3{0, 0, 0}, centre, transform(), false, true, nullptr, 0);
      }
      if (auto* part = target.GetComponent<LocationDamage>()) {
        part->ApplyDamage(explosionDamageAmt, Vector3{0, 0, 0}, centre, transform(), false, true);
      }
      break;
    }
    case kSoldierLayer:
      Soldier(target);
      break;
    case kTankLayer:
      Tank(target);
      break;
    case kGunnerLayer:
      Gunner(target);
      break;
    // Other layers take no damage here, but BlastPass still pushes their rigidbodies.
    default:
      break;
  }
}

void ProjectileBlast::AntiAircraftGun(GameObject& gun) {
  DestroyTank& wreck = Need(gun.GetComponent<DestroyTank>(), "DestroyTank of the gun");
  // A gun already down (another of its colliders, or an earlier blast) is not counted again.
  if (wreck.Destroyed) return;
  CountMountedGunKill();
  wreck.DestroyedTank();
  // Removes the Turret component and leaves the gun object in place as the wreck.
  if (auto* turret = gun.GetComponentInChildren<Turret>()) engine::Destroy(turret);
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance.get()) sounds->RPGBlastEffect();
  for (const auto& ref : engine::Physics::OverlapSphere(transform()->position(), kGunAlertRadius)) {
    engine::Collider* c = ref.get();
    if (!c || c->gameObject()->layer != kSoldierLayer || !c->GetComponent<CharacterStats>()) continue;
    if (auto* allies = c->GetComponent<AlliesBehavior>()) {
      allies->AlertEveryoneInsideRangeTowardsPlayer(kGunAllyAlertRange, PlayerStats());
    }
  }
  engine::Destroy(gameObject());
}

void ProjectileBlast::Soldier(GameObject& soldier) {
  // Recognised by object name and handled without health: any blast of at least 1 point completes
  // the objective and plays the death. Removing the capsule keeps later blasts from finding him
  // through it.
  if (soldier.GetName() == "Scientist") {
    if (auto* capsule = soldier.GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
    Need(soldier.GetComponentInChildren<PointCollision>(), "objective point of the scientist").BulletHitObjective();
    Need(soldier.GetComponentInChildren<engine::Animator>(), "animator of the scientist").Play("death_from_the_front");
    return;
  }
  auto* stats = soldier.GetComponent<CharacterStats>();
  // With spareDogVictims set, a soldier held by the dog takes no damage and raises no alarm from
  // here.
  if (!stats || (options_.spareDogVictims && stats->DogAttacking)) return;
  if (stats->MainObjective) {
    Need(soldier.GetComponentInChildren<PointCollision>(), "objective point of the soldier").BulletHitObjective();
  }
  // Raised before the damage, so a soldier killed by this blast still warns the others.
  AlertAllies(soldier, kAllyAlertRange);
  stats->health -= explosionDamageAmt;
  // With health 50, damage of 60 leaves -10 and he dies. The brain is required in that case alone;
  // a survivor may lack one.
  if (stats->health <= 0) ShortKill(*stats, Need(soldier.GetComponent<EnemyAI>(), "brain of the soldier"), options_.blastDeath);
}

void ProjectileBlast::Tank(GameObject& part) {
  // The collider sits on a part, while health, wreck component and removal belong to the parent.
  GameObject& tank = *Need(part.transform()->parent(), "tank of the collider").gameObject();
  engine::Image& bar = Need(Need(tank.GetComponent<EnemyHealth>(), "EnemyHealth of the tank").HealthBar, "health bar");
  // An empty bar: the tank is already down (another of its colliders, or an earlier blast).
  if (bar.fillAmount() <= 0) return;
  // One hit empties the bar whatever the damage. It is emptied before the counting because the bar
  // is also the mark that the next collider of this tank is tested against.
  bar.SetFillAmount(0);
  CountMountedGunKill();
  if (EnemyTankCount* tanks = EnemyTankCount::Instance.get()) {
    EnemyTankCount::TankCount -= 1;
    tanks->UpdateTankCount();
  }
  // Both wreck components sit on the tank itself, so they have to do their work before it is
  // destroyed below.
  if (options_.tankIsTank1) {
    Need(tank.GetComponent<DestroyTank1>(), "DestroyTank1 of the tank").DestroyedTank();
  } else {
    Need(tank.GetComponent<DestroyTank>(), "DestroyTank of the tank").DestroyedTank();
  }
  engine::Destroy(&tank);
}

void ProjectileBlast::Gunner(GameObject& gunner) {
  // The turret is two levels above the gunner. Its component is removed so that the gun stops
  // working without him, while the object stays.
  engine::Transform& up = Need(Need(gunner.transform()->parent(), "gun of the gunner").parent(), "turret of the gunner");
  engine::Destroy(&Need(up.GetComponent<Turret>(), "turret of the gunner"));
  Need(gunner.GetComponent<RagdollEnable>(), "ragdoll of the gunner").EnableRagdoll();
  // Counted once, as a shot gunner is: the first blast or shot clears EnemyNotDied.
  auto* stats = gunner.GetComponent<CharacterStats>();
  // A gunner without CharacterStats has no mark to test and is counted.
  if (!stats || stats->EnemyNotDied) {
    if (stats) stats->EnemyNotDied = false;
    CountMountedGunKill();
  }
  // The delay leaves the ragdoll lying for 14 s before it is removed.
  engine::Destroy(&gunner, kGunnerRemoveDelay);
}

}  // namespace game
