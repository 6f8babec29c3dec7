#pragma once
// A body-part marker on a soldier's hit box: names the soldier it belongs to.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class HitAtBodyPart : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ParentObj;  // the soldier's root object
};

}  // namespace game
