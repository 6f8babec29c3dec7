// The player's input state: dead zone, direction buttons against the stick, the HUD-frozen gate,
// look sensitivity, zoom resets and the tutorial steps that input advances.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/packages/touch_controls/TouchButtonSprites.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/story/ScareBirds.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// Ticks the input once per frame, as the player's second dispatcher does.
struct InputDriver : engine::Behaviour {
  // Update uses this without a check, so it has to be set before the first frame; SetUp does so
  // right after adding the component.
  engine::Ref<InputControl> input;
  void Update() override { input->Tick(); }
};

// Replaces the real reaction with a counter and does not call the base method, so a test can see
// how often the birds were set off.
struct CountingBirds : ScareBirds {
  int scared = 0;
  void ScareAllAfterTime() override { ++scared; }
};

// Drives InputControl through the engine's input system: a test sets axes and buttons, runs a
// frame so that the driver ticks the component, and reads the resulting fields. Set values stay
// until changed, so a later frame sees a held control, not a new press. The HUD is left out unless
// a test calls MakeHud(), since part of the behaviour is coping without one.
class InputControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    GameObject* player = GameObject::Create("FPS Player");
    player_ = player->AddComponent<FPSPlayer>();
    input_ = player->AddComponent<InputControl>();
    // Only its shared zoom flag is used here; its own frame calls stay off.
    dispatcher_ = player->AddComponent<OptimizeCodeForPlayer>();
    dispatcher_->SetEnabled(false);
    OptimizeCodeForPlayer::instance = dispatcher_;
    // Init is called by hand before the driver exists, so no Tick can come ahead of it.
    input_->Init();
    GameObject::Create("Driver")->AddComponent<InputDriver>()->input = input_;
    // A preference of 1 leaves look values unscaled, so tests can compare them directly with the
    // axis they set.
    engine::PlayerPrefs::SetFloat("Aim", 1);
  }

  engine::InputSystem& In() { return w_.world().GetSystem<engine::InputSystem>(); }
  void Stick(float x, float y) {
    In().SetAxis("Joystick Move X", x);
    In().SetAxis("Joystick Move Y", y);
  }
  void Frame() { w_.StepFrames(1); }

  // Creates only the HUD parts these tests look at, in the state opposite to the one Unzoom should
  // leave: the second fire button hidden, the aim-to-run button shown and the zoom sprite red. A
  // change is then visible in each of them.
  ButtonController* MakeHud() {
    hud_ = GameObject::Create("Canvas")->AddComponent<ButtonController>();
    hud_->SecondFireButtonObj = GameObject::Create("SecondFire");
    hud_->SecondFireButtonObj->SetActive(false);
    hud_->AimToRunButtonObj = GameObject::Create("AimToRun");
    hud_->ZoomButtonObj = GameObject::Create("Zoom");
    zoomSprites_ = hud_->ZoomButtonObj->AddComponent<engine::touch::TouchButtonSprites>();
    zoomSprites_->neutralColor = engine::Color(1, 0, 0, 1);
    return hud_;
  }

  // Declared before the world, so the preferences exist before it is built and are still there
  // while it is torn down.
  testing_support::MemoryPrefs prefs_;
  testing_support::TestWorld w_;
  FPSPlayer* player_ = nullptr;
  InputControl* input_ = nullptr;
  OptimizeCodeForPlayer* dispatcher_ = nullptr;
  ButtonController* hud_ = nullptr;
  engine::touch::TouchButtonSprites* zoomSprites_ = nullptr;
};

// Lengths from 0.2 to 1 are stretched to 0 to 1 by (length - 0.2) / 0.8, so 0.6 gives 0.4 / 0.8 =
// 0.5. The direction (0.6, 0.8) has length 1, so each case's length is the stick's true length.
// The dead zone applies to that length and not to each axis: at 0.2 both axes are small yet
// non-zero, and both must read 0.
TEST_F(InputControlTest, RadialDeadZoneKeepsTheDirectionAndRescalesTheLength) {
  struct Case {
    float length, expected;
  };
  const Vector2 dir(0.6f, 0.8f);
  for (Case c : {Case{0.1f, 0}, Case{0.19f, 0}, Case{0.2f, 0}, Case{0.6f, 0.5f}, Case{1, 1}}) {
    Stick(dir.x * c.length, dir.y * c.length);
    Frame();
    EXPECT_NEAR(input_->moveX, dir.x * c.expected, 1e-5f) << "length " << c.length;
    EXPECT_NEAR(input_->moveY, dir.y * c.expected, 1e-5f) << "length " << c.length;
  }
}

TEST_F(InputControlTest, LookStickIsAcceleratedThenPassesTheSameDeadZone) {
  // At 60 frames a second the acceleration is input * |input|: 0.4 -> 0.16 (inside the dead
  // zone), 0.5 -> 0.25 -> 0.0625 after the dead zone, full tilt stays 1.
  struct Case {
    float axis, expected;
  };
  w_.StepFrames(30);  // let the smoothed frame time settle at 1/60
  // The last case shows that the sign survives the squaring: -1 * |-1| = -1.
  for (Case c : {Case{0.4f, 0}, Case{0.5f, 0.0625f}, Case{1, 1}, Case{-1, -1}}) {
    In().SetAxis("Horizontal", c.axis);
    Frame();
    EXPECT_NEAR(input_->lookInput.x, c.expected, 1e-4f) << c.axis;
    EXPECT_NEAR(input_->lookX, c.expected, 1e-4f) << c.axis;
  }
}

// Each held button adds a full 1 in its direction to the stick's value after the dead zone, and
// the sum is clamped. Forward against a stick pulled fully back gives 1 - 1 = 0. Right with the
// stick at 0.6 gives 1 + 0.5 = 1.5, clamped to 1.
TEST_F(InputControlTest, DirectionButtonsAddToTheStickAndOppositesCancel) {
  struct Case {
    const char* buttons;  // L, R, F, B
    float stickX, stickY, moveX, moveY;
  };
  const Case cases[] = {
      {"F", 0, -1, 0, 0},      // forward held, stick fully back
      {"LR", 0, 0, 0, 0},      // both sides held
      {"L", 0, 0, -1, 0},
      {"B", 0, 0, 0, -1},
      {"FB", 0, 0.6f, 0, 0.5f},  // buttons cancel, the stick still counts
      {"R", 0.6f, 0, 1, 0},    // clamped to 1
  };
  for (const Case& c : cases) {
    const std::string held = c.buttons;
    // All four buttons are written in every case, so one held for the previous case is released
    // here.
    In().SetButton("Left", held.find('L') != std::string::npos);
    In().SetButton("Right", held.find('R') != std::string::npos);
    In().SetButton("Forward", held.find('F') != std::string::npos);
    In().SetButton("Back", held.find('B') != std::string::npos);
    Stick(c.stickX, c.stickY);
    Frame();
    Frame();  // a release and a press of one control take a frame each
    EXPECT_NEAR(input_->moveX, c.moveX, 1e-5f) << held;
    EXPECT_NEAR(input_->moveY, c.moveY, 1e-5f) << held;
  }
}

// Walks through the gate in three frames: closed with the fire button held, closed with the
// trigger axis pulled, then open with the trigger released. The controls that are not gated are
// set along with the gated ones, so the test also catches a gate that blocks too much.
TEST_F(InputControlTest, FrozenInputDropsTheMoveStickAndTheFireHoldOnly) {
  input_->ActiveInput = false;
  Stick(0, 1);
  In().SetButton("Forward", true);
  In().SetButton("Fire", true);
  In().SetAxis("Mouse X", 3);
  Frame();
  // moveInput holds the stick's part alone, which the gate empties, while moveY also includes the
  // direction buttons.
  EXPECT_EQ(input_->moveInput, Vector2(0, 0));
  EXPECT_FLOAT_EQ(input_->moveY, 1);  // the direction button still works
  EXPECT_FALSE(input_->fireHold);
  EXPECT_TRUE(input_->firePress);  // the press is still reported
  EXPECT_FLOAT_EQ(input_->lookX, 3);

  In().SetAxis("Xbox R Trigger", 0.5f);  // the trigger axis is not gated
  Frame();
  EXPECT_TRUE(input_->fireHold);
  // The fire button has been down since the previous frame, so there is no new press to report.
  EXPECT_FALSE(input_->firePress);

  In().SetAxis("Xbox R Trigger", 0);
  input_->ActiveInput = true;
  Frame();
  // The button was never released, so opening the gate turns it into a hold again without a fresh
  // press.
  EXPECT_TRUE(input_->fireHold);
  EXPECT_FLOAT_EQ(input_->moveY, 1);  // button + stick, clamped
}

// The look value is the mouse axis times the preference: 10 * 0.5 = 5 and -4 * 0.5 = -2. With
// lessSensitivity_WhenEnemyDetect at 0 the same movement yields 2 and -0.8, two fifths of that.
TEST_F(InputControlTest, SensitivityComesFromTheAimPreferenceAndDropsOnAnEnemy) {
  engine::PlayerPrefs::SetFloat("Aim", 0.5f);
  In().SetAxis("Mouse X", 10);
  In().SetAxis("Mouse Y", -4);
  Frame();
  EXPECT_FLOAT_EQ(input_->lookX, 5);
  EXPECT_FLOAT_EQ(input_->lookY, -2);

  input_->lessSensitivity_WhenEnemyDetect = 0;
  Frame();
  EXPECT_FLOAT_EQ(input_->lookX, 2);
  EXPECT_FLOAT_EQ(input_->lookY, -0.8f);

  engine::PlayerPrefs::DeleteKey("Aim");  // never written: the drag does nothing
  // Put back to 1 so that the zero below comes from the missing preference and not from the enemy
  // slowdown.
  input_->lessSensitivity_WhenEnemyDetect = 1;
  Frame();
  EXPECT_FLOAT_EQ(input_->lookX, 0);
}

// A press lasts for the one frame in which the button goes down, a hold for as long as it stays
// down, and usePressUp shows in the frame of the release. The middle frame changes no input, which
// is what separates press from hold.
TEST_F(InputControlTest, ButtonsReportHoldPressAndRelease) {
  In().SetButton("Use", true);
  In().SetButton("Jump", true);
  In().SetButton("Throw Grenade", true);
  // Zoom is held through the trigger axis alone here; a pull of 0.2 is already enough.
  In().SetAxis("Xbox L Trigger", 0.2f);
  In().SetAxis("Mouse Scroll Wheel", -1);
  Frame();
  EXPECT_TRUE(input_->usePress && input_->useHold && input_->jumpPress && input_->jumpHold && input_->grenadeHold);
  EXPECT_TRUE(input_->zoomHold);
  EXPECT_FLOAT_EQ(input_->mouseWheel, -1);
  Frame();
  EXPECT_FALSE(input_->usePress || input_->jumpPress);
  EXPECT_TRUE(input_->useHold && input_->jumpHold);
  In().SetButton("Use", false);
  In().SetButton("Reload", true);
  Frame();
  EXPECT_TRUE(input_->usePressUp);
  EXPECT_FALSE(input_->useHold);
  EXPECT_TRUE(input_->reloadPress);
}

// Fire has to be held before the restart, otherwise its being off afterwards would prove nothing.
// The stick is pushed fully forward in the same frame, and moveY still has to read 0.
TEST_F(InputControlTest, RestartingPlayerReadsNothingAndDropsFire) {
  In().SetButton("Fire", true);
  Frame();
  ASSERT_TRUE(input_->fireHold);
  player_->restarting = true;
  Stick(0, 1);
  Frame();
  EXPECT_FALSE(input_->fireHold);
  EXPECT_FLOAT_EQ(input_->moveY, 0);
}

// Compares the two ways out of a zoom. Setting CustomZoomPressed is a request that the next Tick
// carries out and clears, while Unzoom acts at once, without a frame. Both reset the player's flag
// and the dispatcher's shared one, but only Unzoom also switches the HUD's buttons.
TEST_F(InputControlTest, ZoomResetRequestAndUnzoomClearEveryZoomFlag) {
  MakeHud();
  player_->zoomed = player_->isZoomedBeforeReload = true;
  player_->crosshairEnabled = false;
  dispatcher_->Zoom = true;
  input_->CustomZoomPressed = true;
  In().SetButton("Zoom", true);
  Frame();
  EXPECT_FALSE(input_->zoomPress);  // the request swallows this frame's press
  EXPECT_FALSE(player_->zoomed || player_->isZoomedBeforeReload || dispatcher_->Zoom || input_->CustomZoomPressed);
  EXPECT_TRUE(player_->crosshairEnabled);
  EXPECT_FALSE(hud_->SecondFireButtonObj->activeSelf());  // the request leaves the HUD alone

  player_->zoomed = true;
  dispatcher_->Zoom = true;
  input_->Unzoom();
  EXPECT_FALSE(player_->zoomed || dispatcher_->Zoom);
  EXPECT_TRUE(hud_->SecondFireButtonObj->activeSelf());
  EXPECT_FALSE(hud_->AimToRunButtonObj->activeSelf());
  // MakeHud made this sprite red, so white shows that Unzoom reset it.
  EXPECT_EQ(zoomSprites_->neutralColor, engine::Color(1, 1, 1, 1));
}

TEST_F(InputControlTest, UnzoomInTheTutorialKeepsTheSecondFireButtonHidden) {
  MakeHud();
  GameObject::Create("Tutorial")->AddComponent<TutorialHandling>();
  // Lets the tutorial start up; Unzoom's choice depends on its Instance, which the next line makes
  // sure of.
  Frame();
  ASSERT_TRUE(TutorialHandling::Instance);
  input_->Unzoom();
  EXPECT_FALSE(hud_->SecondFireButtonObj->activeSelf());
  EXPECT_FALSE(hud_->AimToRunButtonObj->activeSelf());
}

// MakeHud is not called, so Unzoom has no HUD to update and must neither stop early nor log an
// error.
TEST_F(InputControlTest, UnzoomWithoutAHudStillClearsTheZoom) {
  player_->zoomed = true;
  input_->Unzoom();
  EXPECT_FALSE(player_->zoomed);
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(InputControlTest, WeaponWheelClosesTheChangeGunHint) {
  MakeHud();
  hud_->UnderstandingChangeGun = GameObject::Create("ChangeGunHint");
  hud_->Hand_ChangeGun = GameObject::Create("ChangeGunHand");
  // A frame without wheel movement comes first, to show that the hint does not close by itself.
  Frame();
  EXPECT_TRUE(hud_->UnderstandingChangeGun->activeSelf());
  In().SetAxis("Mouse Scroll Wheel", 1);
  Frame();
  EXPECT_FALSE(hud_->UnderstandingChangeGun->activeSelf());
  EXPECT_FALSE(hud_->Hand_ChangeGun->activeSelf());
}

// Adds the objects that tutorial steps act on. A step is a flag on TutorialHandling: a test raises
// one, feeds input for a frame and checks which flags have fallen and which have risen in their
// place.
class TutorialInputTest : public InputControlTest {
 protected:
  void SetUp() override {
    InputControlTest::SetUp();
    GameObject* obj = GameObject::Create("Tutorial");
    tutorial_ = obj->AddComponent<TutorialHandling>();
    birds_ = GameObject::Create("Birds")->AddComponent<CountingBirds>();
    tutorial_->ScareBirdsObj = birds_->gameObject();
    // Thirteen objects give indices 0 to 12, enough for the jump lesson, which uses 11 and 12.
    for (int i = 0; i < 13; ++i) tutorial_->TutorialObjs.push_back(GameObject::Create("Tutorial " + std::to_string(i)));
    jumpButton_ = tutorial_->TutorialObjs.at(11)->AddComponent<engine::Button>();
    dogSigth_ = GameObject::Create("Dog")->AddComponent<DogSigth>();
    DogSigth::Instance = dogSigth_;
    mover_ = GameObject::Create("Mover")->AddComponent<MovePlayerAndCamera>();
    MovePlayerAndCamera::Instance = mover_;
    Frame();
    // Assigned after the start-up frame, so nothing that runs in that frame can alter the list or
    // the flag set below.
    tutorial_->AllButtons = {GameObject::Create("Fire Button"), GameObject::Create("Jump Button")};
    // A static outlives the test that changed it, so it is reset for each one.
    TutorialHandling::OnlyOnce = false;
  }

  TutorialHandling* tutorial_ = nullptr;
  CountingBirds* birds_ = nullptr;
  engine::Button* jumpButton_ = nullptr;
  DogSigth* dogSigth_ = nullptr;
  MovePlayerAndCamera* mover_ = nullptr;
};

// The stick and the mouse would satisfy both raised steps in the first frame. The drag step
// advances to ShootTheTarget and keeps the combined step up for that frame; the same input, still
// held, clears it in the next.
TEST_F(TutorialInputTest, DragStepThatAdvancesHoldsTheCombinedStepForAFrame) {
  tutorial_->DragTheFinger = true;
  tutorial_->MoveTheJoystickAndDragTheFinger = true;
  Stick(0, 1);
  In().SetAxis("Mouse X", 2);
  Frame();
  EXPECT_FALSE(tutorial_->DragTheFinger);
  EXPECT_TRUE(tutorial_->MoveTheJoystickAndDragTheFinger);
  EXPECT_TRUE(tutorial_->ShootTheTarget);
  Frame();
  EXPECT_FALSE(tutorial_->MoveTheJoystickAndDragTheFinger);
}

// The steps are handled in order within one Tick, and each sees the flags the earlier ones just
// set. MoveTheJoystick raises DragTheFinger, which raises ShootTheTarget, which raises ZoomButton,
// so the order of the rows matters. Zoom is not pressed, so the chain stops there.
TEST_F(TutorialInputTest, LaterRowsSeeStepsSetEarlierInTheSameFrame) {
  tutorial_->MoveTheJoystick = true;
  Stick(0, 1);
  In().SetAxis("Mouse X", 2);
  In().SetButton("Fire", true);
  Frame();
  // Moving, looking and firing in one frame walk three steps on.
  EXPECT_FALSE(tutorial_->MoveTheJoystick || tutorial_->DragTheFinger || tutorial_->ShootTheTarget);
  EXPECT_TRUE(tutorial_->ZoomButton);
  EXPECT_EQ(birds_->scared, 1);

  // Each advance re-opens the presentation gate a second later.
  EXPECT_FALSE(TutorialHandling::OnlyOnce);
  // Slightly more than the one-second delay, so the check does not fall right on the moment of the
  // change.
  w_.StepSeconds(1.1f);
  EXPECT_TRUE(TutorialHandling::OnlyOnce);
}

// Two steps are up at once and looking around must move neither. The wheel then takes ChangeGun on
// to Setting, and the zoom button takes ZoomButton on to DogAttackButton.
TEST_F(TutorialInputTest, StepsWaitForTheirOwnInput) {
  tutorial_->ChangeGun = true;
  tutorial_->ZoomButton = true;
  In().SetAxis("Mouse X", 2);
  Frame();
  EXPECT_TRUE(tutorial_->ChangeGun && tutorial_->ZoomButton);
  In().SetAxis("Mouse Scroll Wheel", 1);
  In().SetButton("Zoom", true);
  Frame();
  EXPECT_FALSE(tutorial_->ChangeGun || tutorial_->ZoomButton);
  EXPECT_TRUE(tutorial_->Setting && tutorial_->DogAttackButton);
}

TEST_F(TutorialInputTest, JumpStepHidesTheJumpLessonAndArmsTheDogsSlowMotion) {
  tutorial_->Jump = true;
  tutorial_->WalkRun = true;
  In().SetButton("Jump", true);
  Frame();
  EXPECT_FALSE(tutorial_->Jump || tutorial_->WalkRun);
  EXPECT_TRUE(tutorial_->DogAttackButton);
  for (auto& button : tutorial_->AllButtons) EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(tutorial_->TutorialObjs.at(12)->activeSelf());
  EXPECT_FALSE(tutorial_->TutorialObjs.at(11)->activeSelf());
  // The colour is white with zero alpha, so the button is invisible; interactable has to be off as
  // well, because transparency alone does not stop clicks.
  EXPECT_EQ(jumpButton_->colors.normalColor, engine::Color(1, 1, 1, 0));
  EXPECT_FALSE(jumpButton_->interactable);
  EXPECT_TRUE(dogSigth_->DogSlowMoo);
  EXPECT_TRUE(mover_->MovePlayer1);  // the player is carried to the dog lesson
}

TEST_F(TutorialInputTest, JumpStepWithoutADogOrTeleportStillAdvances) {
  // The fixture sets both instances, so they are removed here to show that the dog and the
  // teleport are optional to the step.
  DogSigth::Instance = nullptr;
  MovePlayerAndCamera::Instance = nullptr;
  tutorial_->Jump = true;
  In().SetButton("Jump", true);
  Frame();
  EXPECT_TRUE(tutorial_->DogAttackButton);
  EXPECT_TRUE(w_.Errors().empty());
}

}  // namespace
}  // namespace game
