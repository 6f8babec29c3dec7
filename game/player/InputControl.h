#pragma once
// The player's input state for one frame. Only the set-up and the flags other code writes for
// now; reading the touch controls comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class FPSPlayer;

class InputControl : public engine::Behaviour {
 public:
  static engine::Ref<InputControl> Instance;

  engine::Ref<FPSPlayer> FPSPlayerComponent;
  bool fireHold = false;
  bool firePress = false;
  bool sprintHold = false;  // run mode
  bool zoomHold = false;
  bool zoomPress = false;
  bool ActiveInput = true;  // false while the HUD is frozen

  virtual void Init();
  virtual void Tick();
  void Unzoom();
};

}  // namespace game
