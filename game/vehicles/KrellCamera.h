#pragma once
// The tank's orbit camera. Only the type for now; its members come with the HUD freezes.
#include "engine/scene/Component.h"

namespace game {

class KrellCamera : public engine::Behaviour {};

}  // namespace game
