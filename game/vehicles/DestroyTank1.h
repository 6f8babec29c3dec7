#pragma once
// The wreck handler on every tank. Only its presence is read for now (the crosshair turns red over
// any tank that carries it); the wreck swap comes with the tanks.
#include "engine/scene/Component.h"

namespace game {

class DestroyTank1 : public engine::Behaviour {};

}  // namespace game
