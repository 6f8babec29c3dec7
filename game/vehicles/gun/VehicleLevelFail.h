#pragma once
// A fail zone of the vehicle sequences; its trigger and contact do nothing.
#include "engine/scene/Component.h"

namespace game {

class VehicleLevelFail : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider*) override {}
  void OnCollisionEnter(const engine::Collision&) override {}
};

}  // namespace game
