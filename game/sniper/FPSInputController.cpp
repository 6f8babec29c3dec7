/*
 * Polls the input devices once per frame and passes the result to the look controller and the gun
 * holder found on the same object. Look and movement are handled first and need just FPSmotor; the
 * weapon controls follow and need just gunHanddle, so either half works without the other. Start
 * also publishes the pain indicator through its static Instance, and Update ticks it.
 */
#include "game/sniper/FPSInputController.h"

#include "engine/input/Input.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/sniper/CharacterMotor.h"
#include "game/sniper/FPSController.h"
#include "game/sniper/GunHanddle.h"

namespace game {

namespace {
constexpr float kLookGain = 2;
constexpr float kRunBoost = 1.7f;
}  // namespace

using engine::Input;
using engine::KeyCode;
using engine::touch::TouchControls;

void FPSInputController::Awake() {
  FPSmotor = GetComponent<FPSController>();
  gunHanddle = GetComponent<GunHanddle>();
}

void FPSInputController::Start() { PainDirectionIndicator::Instance = painDirectionIndicator; }

void FPSInputController::Update() {
  if (painDirectionIndicator) painDirectionIndicator->Tick();
  TouchControls::SetCursorVisible(true);
  TouchControls::SetCursorLocked(false);

  if (FPSmotor) {
    // The value is overwritten each frame, so the view's target stops moving as soon as the input
    // returns to zero.
    FPSmotor->mouseDirection = engine::Vector2(TouchControls::GetAxisRaw("Mouse X"), TouchControls::GetAxisRaw("Mouse Y")) * kLookGain;
    FPSmotor->Move(engine::Vector3(Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical")));
    if (FPSmotor->motor) {
      // Held state, not a press: inputJump goes back to false on the first frame after release.
      FPSmotor->motor->inputJump = Input::GetButton("Jump");
      if (Input::GetKey(KeyCode::LeftShift)) FPSmotor->motor->boostMults = kRunBoost;  // not set back
    }
  }
  if (!gunHanddle) return;
  // ButtonDown reports the press itself, so holding the button does not repeat the shot.
  if (TouchControls::GetButtonDown("Fire")) gunHanddle->Shoot();
  if (TouchControls::GetButtonDown("Zoom")) gunHanddle->Zoom();
  const float wheel = TouchControls::GetAxis("Mouse Scroll Wheel");
  // The sign alone counts; a fast scroll still moves the zoom by one step per frame.
  if (wheel < 0) gunHanddle->ZoomAdjust(-1);
  if (wheel > 0) gunHanddle->ZoomAdjust(1);
  if (TouchControls::GetButtonDown("Reload")) gunHanddle->Reload();

  if (Input::GetKeyDown(KeyCode::Q)) gunHanddle->SwitchGun();
  // Z and X shift the y offset by one, C and V the x offset.
  if (Input::GetKeyDown(KeyCode::Z)) gunHanddle->OffsetAdjust(0, -1);
  if (Input::GetKeyDown(KeyCode::X)) gunHanddle->OffsetAdjust(0, 1);
  if (Input::GetKeyDown(KeyCode::C)) gunHanddle->OffsetAdjust(-1, 0);
  if (Input::GetKeyDown(KeyCode::V)) gunHanddle->OffsetAdjust(1, 0);
}

void FPSInputController::Rotate() { transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 0)); }

KESTREL_COMPONENT(FPSInputController, Behaviour) {
  t.Field("painDirectionIndicator", &FPSInputController::painDirectionIndicator);
  t.Method("Rotate", &FPSInputController::Rotate);
}

}  // namespace game
