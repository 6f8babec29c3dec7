#pragma once
// One spot of a cover marker: where a soldier stands and whether someone holds it.
#include "engine/scene/GameObject.h"

namespace game {

struct CoverBase {
  bool occupied = false;
  engine::Ref<engine::Transform> positionObject;
  bool backPos = false;
};

}  // namespace game
