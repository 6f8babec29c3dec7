#pragma once
// A body-part marker on a soldier's hit box: which part it is and the soldier it belongs to.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class HitAtBodyPart : public engine::Behaviour {
 public:
  bool LegShoot = false;
  bool ArmShoot = false;
  bool ChestShoot = false;
  engine::Ref<engine::GameObject> ParentObj;  // the soldier's root object
};

}  // namespace game
