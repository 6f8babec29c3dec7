// The NPC brain's sight and hearing test, run by every patrol, stand-watch and attack pass.
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIR.h"
#include "game/ai/NPCTargets.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

// Cosine of about 117 degrees: a player further round than that from straight ahead counts as
// behind.
constexpr float kBehindDot = -0.45f;
constexpr float kHeardShotAge = 2;
constexpr float kAfterDropQuiet = 2.5f;  // nothing is heard just after the player drops a held object
constexpr float kSearchTime = 6;
constexpr float kLeanMin = 0.1f;
constexpr float kLeanMinDistance = 2;

}  // namespace

// Refreshes the target, its aim point and targetVisible for CommonTick and AttackTarget. It first
// drops dead targets, then listens for the player, and last casts a ray from the eyes.
void AIR::SightTest() {
  const float now = engine::Time::time;
  if (now < spawnTime + 1) return;

  if ((TargetAIComponent && !TargetAIComponent->enabled()) ||
      (target && !target->gameObject()->activeInHierarchy())) {
    target = nullptr;
    TargetAIComponent = nullptr;
    targetVisible = false;
    heardTarget = false;
    return;
  }

  FPSRigidBodyWalker* walker = FPSWalker.get();
  engine::Transform* lean = LeanTransform();
  const engine::Vector3 eye = transform()->position() + upVec * eyeHeight;

  // Faction 1 pays the player no attention until playerAttacked is set.
  if ((factionNum != 1 || playerAttacked) && walker && walker->capsule && playerTransform) {
    const engine::Vector3 chest = playerTransform->position() + upVec * PlayerEyeHeight(walker);
    const float d = engine::Distance(eye, chest);

    PlayerWeapons* armoury = PlayerWeaponsComponent.get();
    WeaponBehavior* weapon = armoury ? armoury->CurrentWeaponBehaviorComponent.get() : nullptr;
    // The player's shots are heard only if the NPC has no other target. A shot begun within the
    // last two seconds counts, unless the weapon is silent.
    if (!heardPlayer && !huntPlayer && now > walker->dropTime + kAfterDropQuiet && d < listenRange &&
        (!target || TargetIsPlayer() || TargetIsLean()) && weapon) {
      WeaponBehaviorComponent = weapon;
      if (weapon->shootStartTime + kHeardShotAge > now && !weapon->silentShots) {
        if (TargetIsLean()) {
          targetEyeHeight = 0;
          pursueTarget = true;
        } else {
          TargetThePlayer();
        }
        timeout = now + kSearchTime;
        heardPlayer = true;
        // Leaves without a ray: heardPlayer alone is enough for CommonTick to start the attack.
        return;
      }
    }

    if (huntPlayer) TargetThePlayer();

    if (d < attackRangeAmt) {
      const float leaning = std::fabs(walker->leanAmt);
      // Beyond 2 m, a lean of 0.3 to either side moves the aim to the lean transform if the NPC
      // was recently attacked or has heard the player. Coming within 2 m or straightening below
      // 0.1 moves it back.
      if (d > kLeanMinDistance && leaning > kLeanMin && TargetIsPlayer() && lean &&
          (attackedTime + kSearchTime > now || heardPlayer)) {
        target = lean;
        targetEyeHeight = 0;
      } else if ((d < kLeanMinDistance || leaning < kLeanMin) && TargetIsLean()) {
        TargetThePlayer();
      }
    }
  }

  const bool atPlayer = TargetIsPlayer() || TargetIsLean();
  if (!atPlayer && !TargetIsLiveNpc()) {
    targetVisible = false;
    return;
  }

  targetPos = target->position() + target->up() * targetEyeHeight;
  targetDistance = engine::Distance(eye, targetPos);
  targetDirection = engine::Normalized(targetPos - eye);
  // The target is kept though out of range; AttackTarget decides whether to drop it.
  if (targetDistance > attackRangeAmt) {
    sightBlocked = true;
    targetVisible = false;
    return;
  }
  // The ray stops at the aim point, so nothing behind the target can block the view.
  engine::Physics::RaycastNonAlloc(eye, targetDirection, hits, targetDistance, searchMask.value);

  // The rear blind spot holds only for a calm NPC: a running search, a recent attack, a heard shot
  // or a sprinting player switches it off.
  if (!huntPlayer && timeout < now && now - attackedTime > kSearchTime && atPlayer && !heardPlayer &&
      !(walker && walker->sprintActive)) {
    if (engine::Dot(targetDirection, transform()->forward()) < kBehindDot) {
      playerIsBehind = true;
      targetVisible = false;
      return;
    }
    playerIsBehind = false;
  }

  const bool friendlyUnhurt = factionNum == 1 && !playerAttacked;
  bool blocked = false;
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider* col = hit.collider.get();
    engine::Transform* at = col ? col->transform() : nullptr;
    if (!at) continue;
    if (at->IsChildOf(transform())) continue;
    // For an unhurt friend the player is an obstacle, so it won't count a target as visible
    // through them.
    if (friendlyUnhurt && walker && (col == walker->capsule.get() || col == walker->leanCol.get())) {
      blocked = true;
      break;
    }
    if (at->IsChildOf(target.get())) {
      attackHit = hit;
      break;
    }
    blocked = true;
    break;
  }

  sightBlocked = blocked;
  // A ray that met nothing counts as a clear view too.
  if (!blocked) {
    pursueTarget = TargetIsLean();
    targetVisible = true;
    return;
  }
  targetVisible = false;
  // A hidden NPC gives itself away by shooting: its attackTime lies ahead for two seconds after
  // each shot.
  if (TargetIsLiveNpc() && TargetAIComponent->attackTime > now && targetDistance < listenRange) {
    timeout = now + kSearchTime;
    heardTarget = true;
  }
}

}  // namespace game
