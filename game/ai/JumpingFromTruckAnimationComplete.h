#pragma once
// Marks a truck rider's model; it has no behaviour of its own.
#include "engine/scene/Component.h"

namespace game {

class JumpingFromTruckAnimationComplete : public engine::Behaviour {};

}  // namespace game
