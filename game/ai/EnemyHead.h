#pragma once
// Marks a soldier's head collider; its damage handling comes later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyHead : public engine::Behaviour {
 public:
};

}  // namespace game
