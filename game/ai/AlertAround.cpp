/*
 * Collects the colliders in a sphere and alerts what sits on each collider's own object: soldiers
 * get `chased` as target, turrets get the `shooter` transform.
 */
#include "game/ai/AlertAround.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/vehicles/Turret.h"

namespace game {

void AlertAround(const engine::Vector3& centre, float radius, CharacterStats* chased, engine::Transform* shooter) {
  for (const auto& col : engine::Physics::OverlapSphere(centre, radius)) {
    if (!col) continue;
    engine::GameObject* obj = col->gameObject();
    auto* stats = obj->GetComponent<CharacterStats>();
    auto* ai = obj->GetComponent<EnemyAI>();
    // Setting `alert` also stops a soldier with several colliders from being sent chasing twice in
    // one call.
    if (stats && !stats->alert && ai) {
      stats->alert = true;
      stats->alertLevel = 100;
      // The target is set before the chase state is entered.
      ai->target = chased;
      ai->AI_State_Chase();
    } else if (auto* turret = obj->GetComponent<Turret>()) {
      turret->target = shooter;
    }
  }
}

}  // namespace game
