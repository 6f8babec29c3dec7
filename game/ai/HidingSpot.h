#pragma once
// Marks a place a searching soldier may look behind.
#include "engine/scene/Component.h"

namespace game {

class HidingSpot : public engine::Behaviour {};

}  // namespace game
