#pragma once
// The slow time scale of the bullet-time sequences, on the controller's object. The controller
// writes slowTimeScale; animation events and timeline signals call the three switches by name.
#include "engine/scene/Component.h"

namespace game {

class TimeScaleController : public engine::Behaviour {
 public:
  float slowTimeScale = 0;

  void SlowDownTime();
  void SpeedUpTime();
  void GunInterior_SlowDownTime();
};

}  // namespace game
