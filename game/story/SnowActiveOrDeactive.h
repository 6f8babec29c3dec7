#pragma once
// A doorway volume: the player walking in asks the snow switch above it for outdoor or indoor snow.
#include "engine/scene/Component.h"

namespace game {

class SnowActiveOrDeactive : public engine::Behaviour {
 public:
  bool SnowActive = false;    // sends the outdoor request (wins when both are set)
  bool SnowDeactive = false;  // sends the indoor request

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
