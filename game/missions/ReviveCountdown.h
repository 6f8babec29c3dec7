#pragma once
// The revive offer shown when the player falls below 1 hit point. For now it is only shown; the
// countdown and the offer come later.
#include "engine/scene/Component.h"

namespace game {

class ReviveCountdown : public engine::Behaviour {};

}  // namespace game
