#pragma once
// A trigger zone where the troop truck stops: it brakes the rear wheels, starts the unloading and
// freezes the truck where it halts.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class BrakingSectorScript : public engine::Behaviour {
 public:
  float maxBreakTorque = 0;
  float minCarSpeed = 0;
  bool isKinematic = false;  // freeze the truck the moment it is seen
  engine::Ref<engine::GameObject> TruckObj;  // the truck's collider object
  bool OnlyOnce = true;

  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void KinematicTrueFucn();
};

}  // namespace game
