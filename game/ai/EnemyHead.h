#pragma once
// Marks a soldier's head object; hit resolution sets HitOnHead on a head hit.
#include "engine/scene/Component.h"

namespace game {

class EnemyHead : public engine::Behaviour {
 public:
  bool HitOnHead = false;
};

}  // namespace game
