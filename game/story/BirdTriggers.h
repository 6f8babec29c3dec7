#pragma once
// Who set off a scenery trigger: the first-person player by its component on the collider's
// object, the player's tank by its controller on the collider's parent.
#include "engine/physics/Collider.h"

namespace game {

bool IsPlayer(engine::Collider* other);
bool IsPlayerTank(engine::Collider* other);

}  // namespace game
