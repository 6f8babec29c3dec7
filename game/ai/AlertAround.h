#pragma once
// A shot's alert: the soldiers around a point that are not yet alerted start chasing the shooter,
// and the gun emplacements there turn toward it.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterStats;

void AlertAround(const engine::Vector3& centre, float radius, CharacterStats* chased, engine::Transform* shooter);

}  // namespace game
