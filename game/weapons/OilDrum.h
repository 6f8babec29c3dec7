#pragma once
// An exploding oil drum; a shot at it may be chosen for slow motion. Its blast comes later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class OilDrum : public engine::Behaviour {
 public:
};

}  // namespace game
