/*
 * Samples the touch controls and the controller axes once per tick and stores the result in fields
 * that other components read through Instance. Direction buttons and the move stick merge into
 * moveX and moveY, while finger drag and the accelerated look stick merge into lookX and lookY.
 * Tick then applies a pending CustomZoomPressed request and finally lets TutorialSteps judge the
 * finished values, so the order inside Tick matters. Init must run first, because without the
 * player component Tick reads nothing.
 */
#include "game/player/InputControl.h"

#include "engine/core/Mathf.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/player/HudHelpers.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/story/ScareBirds.h"

namespace game {

using engine::Mathf::Clamp;
using engine::touch::TouchControls;

// Null until Init runs; if several components run Init, the last one is kept.
engine::Ref<InputControl> InputControl::Instance;

// The static outlives any single component, so it needs this reset of its own.
KESTREL_STATICS(InputControl) { InputControl::Instance = nullptr; }

// The FPSPlayer must sit on the same game object. Input starts unfrozen whatever value ActiveInput
// held before.
void InputControl::Init() {
  FPSPlayerComponent = GetComponent<FPSPlayer>();
  ActiveInput = true;
  Instance = this;
}

// The factors 0.125 and 8 cancel out, and taking the magnitude of only one factor keeps the sign:
// at a frame time of 1/60 s, 0.5 gives 0.25, -0.5 gives -0.25 and 1 stays 1.
float InputControl::AccelerateInput(float input) {
  return input * 0.125f * (engine::Mathf::Abs(input) * 8.0f) * engine::Time::smoothDeltaTime * 60.0f;
}

// Keeps the direction and rescales the length, so output starts from 0 at the edge of the deadzone
// instead of jumping. With a deadzone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5 and a length
// of 1 stays 1. The second test guards the division when the deadzone is set to 0 and the stick is
// centred.
engine::Vector2 InputControl::ApplyDeadzone(engine::Vector2 v) const {
  const float length = glm::length(v);
  if (length < deadzone || length <= 0) return {0, 0};
  return v / length * ((length - deadzone) / (1 - deadzone));
}

void InputControl::Tick() {
  FPSPlayer* player = FPSPlayerComponent.get();
  // During a restart only fireHold is cleared, so a held trigger does not go on firing; the other
  // fields keep the values of the last full tick.
  if (!player || player->restarting) {
    fireHold = false;
    return;
  }

  leftHold = TouchControls::GetButton("Left");
  rightHold = TouchControls::GetButton("Right");
  forwardHold = TouchControls::GetButton("Forward");
  backHold = TouchControls::GetButton("Back");
  // Opposite buttons held together cancel out, the same as neither being held.
  moveXButton = leftHold == rightHold ? 0.0f : (leftHold ? -1.0f : 1.0f);
  moveYButton = forwardHold == backHold ? 0.0f : (forwardHold ? 1.0f : -1.0f);

  // Freezing drops the stick only; the direction buttons above still count towards moveX and
  // moveY.
  if (ActiveInput) {
    moveInput = ApplyDeadzone({TouchControls::GetAxis("Joystick Move X"), TouchControls::GetAxis("Joystick Move Y")});
  } else {
    moveInput = {0, 0};
  }
  // The acceleration curve runs before the deadzone, so the deadzone tests the curved value: at
  // 1/60 s a deflection of 0.4 becomes 0.16 and is dropped at the default 0.2, while full
  // deflection still gives 1.
  lookInput = ApplyDeadzone({AccelerateInput(TouchControls::GetAxis("Horizontal")),
                             AccelerateInput(TouchControls::GetAxis("Joystick Look Y"))});

  // A button and the stick pushed the same way could add up to 2, so the sum is limited to the
  // range of one control.
  moveX = Clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
  moveY = Clamp(moveYButton + moveInput.y, -1.0f, 1.0f);

  // Read on each tick, so a changed setting works at once. It scales the drag axes only; the look
  // stick is added unscaled.
  const float sensitivity = engine::PlayerPrefs::GetFloat("Aim");
  lookX = TouchControls::GetAxis("Mouse X") * sensitivity + lookInput.x;
  lookY = TouchControls::GetAxis("Mouse Y") * sensitivity + lookInput.y;
  // Zero acts as a flag here, not as a factor. The division comes after the sum, so it slows drag
  // and stick alike: 5 becomes 2.
  if (lessSensitivity_WhenEnemyDetect == 0) {
    lookX /= 2.5f;
    lookY /= 2.5f;
  }

  // The trigger axes are analogue and count as held above 0.1. ActiveInput gates only the touch
  // button here, not the trigger, and firePress below is read regardless of it.
  fireHold = TouchControls::GetAxis("Xbox R Trigger") > 0.1f || (ActiveInput && TouchControls::GetButton("Fire"));
  zoomHold = TouchControls::GetAxis("Xbox L Trigger") > 0.1f || TouchControls::GetButton("Zoom");
  mouseWheel = TouchControls::GetAxis("Mouse Scroll Wheel");
  firePress = TouchControls::GetButtonDown("Fire");
  zoomPress = TouchControls::GetButtonDown("Zoom");
  reloadPress = TouchControls::GetButtonDown("Reload");
  jumpHold = TouchControls::GetButton("Jump");
  jumpPress = TouchControls::GetButtonDown("Jump");
  useHold = TouchControls::GetButton("Use");
  usePress = TouchControls::GetButtonDown("Use");
  usePressUp = TouchControls::GetButtonUp("Use");
  grenadeHold = TouchControls::GetButton("Throw Grenade");

  // A one-shot request to leave zoom. It must come after zoomPress is read, because it cancels a
  // press from this same frame that would otherwise zoom in again, and it clears itself so that
  // the next tick is normal.
  if (CustomZoomPressed) {
    zoomPress = false;
    player->zoomed = false;
    player->isZoomedBeforeReload = false;
    CustomZoomPressed = false;
    if (OptimizeCodeForPlayer::instance) OptimizeCodeForPlayer::instance->Zoom = false;
    player->crosshairEnabled = true;
  }

  // Changing guns with the wheel also dismisses the gun-change hint if it is on screen.
  if (mouseWheel != 0) {
    ButtonController* hud = ButtonController::Instance.get();
    if (hud && hud->UnderstandingChangeGun && hud->UnderstandingChangeGun->activeInHierarchy())
      hud->CloseButtonForUnderstandingAmmoLessLogic();
  }

  // Last, because the steps test this tick's movement, look and press values, including a
  // zoomPress cancelled above.
  TutorialSteps();
}

// Each step flag is cleared when its action is seen and the next one is set, from moving through
// looking, shooting and zooming to the dog attack. The tests run top to bottom on the same input,
// so one tick can pass several steps: moving and looking together while MoveTheJoystick is set
// goes straight on to ShootTheTarget.
void InputControl::TutorialSteps() {
  TutorialHandling* tutorial = TutorialHandling::Instance.get();
  if (!tutorial) return;
  const bool moved = moveX != 0 || moveY != 0;
  const bool looked = lookX != 0 || lookY != 0;

  if (tutorial->MoveTheJoystick && moved) {
    tutorial->MoveTheJoystick = false;
    tutorial->DragTheFinger = true;
    tutorial->OnlyOnceTrue();
  }
  // The combined step waits a frame when the drag step has just advanced.
  if (tutorial->DragTheFinger && looked) {
    tutorial->DragTheFinger = false;
    tutorial->ShootTheTarget = true;
    tutorial->OnlyOnceTrue();
  } else if (tutorial->MoveTheJoystickAndDragTheFinger && moved && looked) {
    tutorial->MoveTheJoystickAndDragTheFinger = false;
    tutorial->ShootTheTarget = true;
    tutorial->OnlyOnceTrue();
  }
  // A side step outside the main chain: it leads to Setting, not to another step tested here.
  if (tutorial->ChangeGun && mouseWheel != 0) {
    tutorial->ChangeGun = false;
    tutorial->Setting = true;
    tutorial->OnlyOnceTrue();
  }
  if (tutorial->ShootTheTarget && firePress) {
    if (tutorial->ScareBirdsObj) {
      if (auto* birds = tutorial->ScareBirdsObj->GetComponent<ScareBirds>()) birds->ScareAllAfterTime();
    }
    tutorial->ShootTheTarget = false;
    tutorial->ZoomButton = true;
    tutorial->OnlyOnceTrue();
  }
  if (tutorial->ZoomButton && zoomPress) {
    tutorial->ZoomButton = false;
    tutorial->DogAttackButton = true;
    tutorial->OnlyOnceTrue();
  }
  // A held jump counts too, so a player already holding the button when this step begins is not
  // stuck waiting for a new press.
  if (tutorial->Jump && (jumpPress || jumpHold)) {
    tutorial->DeactiveAllButtons();
    tutorial->Jump = false;
    tutorial->WalkRun = false;
    tutorial->DogAttackButton = true;
    tutorial->OnlyOnceTrue();
    // Only a request: MovePlayerAndCamera carries out the move in its own Tick and then clears the
    // flag.
    if (MovePlayerAndCamera::Instance) MovePlayerAndCamera::Instance->MovePlayer1 = true;
    if (engine::GameObject* hint = tutorial->TutorialObjs.at(12).get()) hint->SetActive(false);
    if (engine::GameObject* jumpButton = tutorial->TutorialObjs.at(11).get()) {
      if (auto* button = jumpButton->GetComponent<engine::Button>()) {
        // Alpha 0 and the lost interaction remain set on the button after its object is hidden
        // below, so activating the object again does not by itself restore them.
        button->colors.normalColor = engine::Color(1, 1, 1, 0);
        button->interactable = false;
      }
      jumpButton->SetActive(false);
    }
    if (DogSigth::Instance) DogSigth::Instance->DogSlowMoo = true;
  }
}

// Ends zoom from outside the tick. The player's state is reset before the HUD check, so zoom ends
// even in a scene without a ButtonController. Clearing zoomPress keeps components that read it
// later in the frame from zooming straight back in, and clearing isZoomedBeforeReload leaves no
// earlier zoom on record.
void InputControl::Unzoom() {
  zoomPress = false;
  if (FPSPlayer* player = FPSPlayerComponent.get()) {
    player->zoomed = false;
    player->isZoomedBeforeReload = false;
  }
  if (OptimizeCodeForPlayer::instance) OptimizeCodeForPlayer::instance->Zoom = false;
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud) return;
  // During a tutorial the second fire button is left as it is.
  if (!TutorialHandling::Instance) ShowIfPresent(hud->SecondFireButtonObj, true);
  ShowIfPresent(hud->AimToRunButtonObj, false);
  SetZoomButtonColour(engine::Color(1, 1, 1, 1));
}

// Turns on the crosshair flag only. It goes through the player's own Instance, so it does not
// depend on Init having run here.
void InputControl::ActiveCursor() {
  if (FPSPlayer::Instance) FPSPlayer::Instance->crosshairEnabled = true;
}

// Lists the state under its member names for reflection; of the methods, only Unzoom and
// ActiveCursor can be found by name.
KESTREL_COMPONENT(InputControl, Behaviour) {
  t.Field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
  t.Field("fireHold", &InputControl::fireHold);
  t.Field("firePress", &InputControl::firePress);
  t.Field("reloadPress", &InputControl::reloadPress);
  t.Field("fireModePress", &InputControl::fireModePress);
  t.Field("jumpHold", &InputControl::jumpHold);
  t.Field("jumpPress", &InputControl::jumpPress);
  t.Field("sprintHold", &InputControl::sprintHold);
  t.Field("zoomHold", &InputControl::zoomHold);
  t.Field("zoomPress", &InputControl::zoomPress);
  t.Field("useHold", &InputControl::useHold);
  t.Field("usePress", &InputControl::usePress);
  t.Field("usePressUp", &InputControl::usePressUp);
  t.Field("grenadeHold", &InputControl::grenadeHold);
  t.Field("mouseWheel", &InputControl::mouseWheel);
  t.Field("leftHold", &InputControl::leftHold);
  t.Field("rightHold", &InputControl::rightHold);
  t.Field("forwardHold", &InputControl::forwardHold);
  t.Field("backHold", &InputControl::backHold);
  t.Field("moveXButton", &InputControl::moveXButton);
  t.Field("moveYButton", &InputControl::moveYButton);
  t.Field("deadzone", &InputControl::deadzone);
  t.Field("moveInput", &InputControl::moveInput);
  t.Field("lookInput", &InputControl::lookInput);
  t.Field("moveX", &InputControl::moveX);
  t.Field("moveY", &InputControl::moveY);
  t.Field("lookX", &InputControl::lookX);
  t.Field("lookY", &InputControl::lookY);
  t.Field("ActiveInput", &InputControl::ActiveInput);
  t.Field("CustomZoomPressed", &InputControl::CustomZoomPressed);
  t.Field("lessSensitivity_WhenEnemyDetect", &InputControl::lessSensitivity_WhenEnemyDetect);
  t.Field("crouchHold", &InputControl::crouchHold);
  t.Field("proneHold", &InputControl::proneHold);
  t.Field("leanLeftHold", &InputControl::leanLeftHold);
  t.Field("leanRightHold", &InputControl::leanRightHold);
  t.Field("toggleCameraHold", &InputControl::toggleCameraHold);
  t.Field("toggleCameraDown", &InputControl::toggleCameraDown);
  t.Field("deadzonePress", &InputControl::deadzonePress);
  t.Field("meleePress", &InputControl::meleePress);
  t.Field("flashlightPress", &InputControl::flashlightPress);
  t.Field("holsterPress", &InputControl::holsterPress);
  t.Field("dropPress", &InputControl::dropPress);
  t.Field("bulletTimePress", &InputControl::bulletTimePress);
  t.Field("moveHold", &InputControl::moveHold);
  t.Field("movePress", &InputControl::movePress);
  t.Field("throwHold", &InputControl::throwHold);
  t.Field("helpPress", &InputControl::helpPress);
  t.Field("menuPress", &InputControl::menuPress);
  t.Field("pausePress", &InputControl::pausePress);
  t.Field("selectNextPress", &InputControl::selectNextPress);
  t.Field("selectPrevPress", &InputControl::selectPrevPress);
  t.Field("selectGrenPress", &InputControl::selectGrenPress);
  t.Field("selectWeap1Press", &InputControl::selectWeap1Press);
  t.Field("selectWeap2Press", &InputControl::selectWeap2Press);
  t.Field("selectWeap3Press", &InputControl::selectWeap3Press);
  t.Field("selectWeap4Press", &InputControl::selectWeap4Press);
  t.Field("selectWeap5Press", &InputControl::selectWeap5Press);
  t.Field("selectWeap6Press", &InputControl::selectWeap6Press);
  t.Field("selectWeap7Press", &InputControl::selectWeap7Press);
  t.Field("selectWeap8Press", &InputControl::selectWeap8Press);
  t.Field("selectWeap9Press", &InputControl::selectWeap9Press);
  t.Field("selectWeap0Press", &InputControl::selectWeap0Press);
  t.Field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold);
  t.Field("xboxDpadRightHold", &InputControl::xboxDpadRightHold);
  t.Field("xboxDpadUpHold", &InputControl::xboxDpadUpHold);
  t.Field("xboxDpadDownHold", &InputControl::xboxDpadDownHold);
  t.Field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress);
  t.Field("xboxDpadRightPress", &InputControl::xboxDpadRightPress);
  t.Field("xboxDpadUpPress", &InputControl::xboxDpadUpPress);
  t.Field("xboxDpadDownPress", &InputControl::xboxDpadDownPress);
  t.Field("xboxDpadLeftState", &InputControl::xboxDpadLeftState);
  t.Field("xboxDpadRightState", &InputControl::xboxDpadRightState);
  t.Field("xboxDpadUpState", &InputControl::xboxDpadUpState);
  t.Field("xboxDpadDownState", &InputControl::xboxDpadDownState);
  t.Method("Unzoom", &InputControl::Unzoom);
  t.Method("ActiveCursor", &InputControl::ActiveCursor);
}

}  // namespace game
