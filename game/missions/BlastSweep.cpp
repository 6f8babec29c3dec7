/*
 * Makes one pass over the colliders in a sphere and treats each as a character, a gun or nothing.
 * For a character the alert state and the warning to allies come before the damage.
 */
#include "game/missions/BlastSweep.h"

#include "engine/physics/Physics.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/PointCollision.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/ShortKill.h"
#include "game/weapons/SoldierHits.h"

namespace game {

namespace {

constexpr float kRadius = 15;
constexpr float kDamage = 100;
constexpr float kAllyAlertRange = 40;

}  // namespace

void BlastSweep(const engine::Vector3& centre) {
  for (const auto& ref : engine::Physics::OverlapSphere(centre, kRadius)) {
    engine::Collider* c = ref.get();
    if (!c) continue;
    if (auto* stats = c->GetComponent<CharacterStats>()) {
      engine::GameObject& body = *c->gameObject();
      stats->alert = true;
      stats->alertLevel = 100;
      if (stats->MainObjective) {
        hits::Need(body.GetComponentInChildren<PointCollision>(), "objective point of the character").BulletHitObjective();
      }
      if (auto* allies = body.GetComponent<AlliesBehavior>()) {
        // Allies are warned even when there is no player; they then get a null target.
        FPSPlayer* player = FPSPlayer::Instance.get();
        allies->AlertEveryoneInsideRangeTowardsPlayer(kAllyAlertRange,
                                                      player ? player->GetComponent<CharacterStats>() : nullptr);
      }
      // Health of 100 or less ends in a kill, while 150 drops to 50 and the character lives on.
      stats->health -= kDamage;
      if (stats->health <= 0) {
        if (auto* ai = body.GetComponent<EnemyAI>()) ShortKill(*stats, *ai, false);
      }
    } else if (auto* turret = c->GetComponent<Turret>()) {
      // Reached only by colliders without CharacterStats; the gun takes no damage.
      turret->AlertForSniper = true;
    }
  }
}

}  // namespace game
