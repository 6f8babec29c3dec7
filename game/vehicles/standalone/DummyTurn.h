#pragma once
// A test rig's placeholder; it does nothing.
#include "engine/scene/Component.h"

namespace game {

class DummyTurn : public engine::Behaviour {};

}  // namespace game
