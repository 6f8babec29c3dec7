/*
 * Registers the rail types' fields by name and answers the path check of both concrete rails with
 * a fixed yes.
 */
#include "game/sniper/RailcamPathController.h"

#include "engine/packages/rail_camera/SmoothPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Reflection.h"
#include "game/sniper/RailcamBulletPathController.h"
#include "game/sniper/RailcamEnemyPathController.h"

namespace game {

KESTREL_COMPONENT(RailcamPathController, Behaviour) {
  t.Field("path", &RailcamPathController::path);
  t.Field("boxCollider", &RailcamPathController::boxCollider);
}

KESTREL_COMPONENT(RailcamBulletPathController, RailcamPathController) {
  t.Field("mask", &RailcamBulletPathController::mask);
}

KESTREL_COMPONENT(RailcamEnemyPathController, RailcamPathController) {
  t.Field("excludedMasks", &RailcamEnemyPathController::excludedMasks);
}

// The parameters are unnamed because the answer does not depend on them: true comes back even for
// a null target or a zero distance.
bool RailcamBulletPathController::CheckIfPathISClear(engine::Transform*, float, engine::Quaternion) { return true; }

bool RailcamEnemyPathController::CheckIfPathISClear(engine::Transform*, float, engine::Quaternion) { return true; }

}  // namespace game
