#pragma once
// Turning a soldier about the vertical toward a point, as the patrol and alert routines do.
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace game {

// Interpolates the local rotation toward the flat look rotation at the point by `t` (0..1) and
// stores that rotation in `targetRot`. Returns true, without turning, once the soldier already
// faces the point within 0.1 degrees or the point lies straight above or below it.
bool TurnFlatToward(engine::Transform& self, engine::Vector3 point, float t, engine::Quaternion& targetRot);

}  // namespace game
