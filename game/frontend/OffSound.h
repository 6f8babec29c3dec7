#pragma once
// Placed in the menu scenes; does nothing.
#include "engine/scene/Component.h"

namespace game {

class OffSound : public engine::Behaviour {};

}  // namespace game
