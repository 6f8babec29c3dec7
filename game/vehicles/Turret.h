#pragma once
// An enemy emplacement gun (machine gun or anti-aircraft gun). Only the fields the alarms set for
// now; its aiming and fire come with the emplacements.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class Turret : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // what it turns to and fires at
  bool AlertForSniper = false;
};

}  // namespace game
