#pragma once
// The blast of a destroyed target: every character within 15 m is alerted and takes 100 damage
// (a main objective reports its hit first), soldiers it kills go through the short kill, and
// emplacement guns within reach are put on alert.
#include "engine/core/Math.h"

namespace game {

void BlastSweep(const engine::Vector3& centre);

}  // namespace game
