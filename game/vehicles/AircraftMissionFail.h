#pragma once
// The volume behind the player that planes reach when they get through; each adds a fifth to the
// fail bar, and a full bar loses the level.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
}

namespace game {

class AircraftMissionFail : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> img;  // the fail bar

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
