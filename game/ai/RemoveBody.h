#pragma once
// Removes a dead NPC's body once it has lain for `bodyStayTime` seconds after being switched on.
// The stay time is read every frame, so a time set after switching on still counts.
#include "engine/scene/Component.h"

namespace game {

class RemoveBody : public engine::Behaviour {
 public:
  float bodyStayTime = 15;
  float enabledTime = 0;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
