#pragma once
// The player's input state for one frame. Filled first among the player's ticks from the touch
// controls' named axes and buttons; the player, walker, sights, camera and weapons read only
// these fields. Other code freezes input through Instance->ActiveInput and resets the zoom.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class FPSPlayer;

class InputControl : public engine::Behaviour {
 public:
  static engine::Ref<InputControl> Instance;

  engine::Ref<FPSPlayer> FPSPlayerComponent;

  bool fireHold = false;
  bool firePress = false;
  bool reloadPress = false;
  bool fireModePress = false;  // set by the grenade throw, not by a control
  bool jumpHold = false;
  bool jumpPress = false;
  bool sprintHold = false;  // run mode; toggled by the run button, not read from a control
  bool zoomHold = false;
  bool zoomPress = false;
  bool useHold = false;
  bool usePress = false;
  bool usePressUp = false;
  bool grenadeHold = false;
  float mouseWheel = 0;

  bool leftHold = false;
  bool rightHold = false;
  bool forwardHold = false;
  bool backHold = false;
  float moveXButton = 0;
  float moveYButton = 0;

  float deadzone = 0.2f;  // radial, both sticks
  engine::Vector2 moveInput{0, 0};
  engine::Vector2 lookInput{0, 0};
  float moveX = 0;
  float moveY = 0;
  float lookX = 0;
  float lookY = 0;

  bool ActiveInput = true;  // false while the HUD is frozen: no move stick, no fire hold
  bool CustomZoomPressed = false;
  float lessSensitivity_WhenEnemyDetect = 1;  // 0 while the aim ray rests on an enemy

  // Shared with the player components but fed by no control on this HUD: they stay false.
  bool crouchHold = false;
  bool proneHold = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool toggleCameraHold = false;
  bool toggleCameraDown = false;
  bool deadzonePress = false;
  bool meleePress = false;
  bool flashlightPress = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool moveHold = false;
  bool movePress = false;
  bool throwHold = false;
  bool helpPress = false;
  bool menuPress = false;
  bool pausePress = false;
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool selectGrenPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool selectWeap0Press = false;
  bool xboxDpadLeftHold = false;
  bool xboxDpadRightHold = false;
  bool xboxDpadUpHold = false;
  bool xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false;
  bool xboxDpadRightPress = false;
  bool xboxDpadUpPress = false;
  bool xboxDpadDownPress = false;
  bool xboxDpadLeftState = false;
  bool xboxDpadRightState = false;
  bool xboxDpadUpState = false;
  bool xboxDpadDownState = false;

  virtual void Init();
  virtual void Tick();

  // Look-stick acceleration: input * |input| * smoothed frame time * 60.
  float AccelerateInput(float input);
  void Unzoom();
  void ActiveCursor();

 private:
  engine::Vector2 ApplyDeadzone(engine::Vector2 v) const;
  void TutorialSteps();
};

}  // namespace game
