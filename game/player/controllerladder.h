#pragma once
// A ladder for the touch controller, on a trigger volume. While a controller is inside, it climbs
// along the volume's up axis facing the volume's forward, pulled onto the upright line through
// the volume's origin (place the origin where the climber's feet belong).
#include "engine/scene/Component.h"

namespace game {

class controllerladder : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Hold(engine::Collider* other);
};

}  // namespace game
