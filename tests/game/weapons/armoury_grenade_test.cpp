// The HUD grenade button: press, switch to the frag grenade, throw a second later, switch back
// 0.8 s after that and re-arm the button another second later; too few grenades show the
// earn-grenade button instead. Also the rewarded refill, the grenade cycling and the tutorial step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TutorialHandling.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "tests/game/weapons/armoury_rig.h"
#include "tests/game/weapons/placed_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_armoury::ArmouryLevel;
using testing_support::Obj;

// The shipped rig ticked by its dispatchers, its HUD's grenade button and reward buttons, and the
// M1Grand (slot 4) in hand; the frag grenades are thrown, not carried as a weapon to select.
class GrenadeButton : public ::testing::Test {
 protected:
  // Steps past the level's first 2 s before any test presses, because an earlier switch skips its
  // wait and draw animation and the timings below would not hold. The function must return void
  // for the ASSERT checks; when one fails, GoogleTest skips the test body, so the tests can use
  // the pointers without checking them.
  void SetUp() override {
    GameObject* rig = PlaceRigOnFloor(w_);
    ASSERT_NE(rig, nullptr);
    hud_ = rig->transform()->Find("Canvas")->gameObject()->GetComponent<ButtonController>();
    hud_->EarnGernade_ButtonShow = true;
    w_.StepSeconds(2.5f);  // past the level's first switch waits
    armoury_ = PlayerWeapons::Instance.get();
    ASSERT_NE(armoury_, nullptr);
    ASSERT_EQ(armoury_->currentWeapon, 4);
    input_ = armoury_->InputComponent.get();
    ASSERT_NE(input_, nullptr);
    ASSERT_TRUE(armoury_->GernadeButton);
    button_ = armoury_->GernadeButton->GetComponent<engine::Button>();
    ASSERT_NE(button_, nullptr);
    // Hidden here so that a test which later finds it active knows the press under test has shown
    // it.
    hud_->EarnGrenadeButtonObj->SetActive(false);
    grenades().haveWeapon = false;
  }
  // Slot 0 holds the frag grenade. Both helpers look the weapon up on each call and need the
  // armoury pointer from SetUp; at() throws for an index outside the table.
  WeaponBehavior& grenades() { return Slot(0); }
  WeaponBehavior& Slot(int i) { return *armoury_->weaponOrder.at(i)->GetComponent<WeaponBehavior>(); }
  // Runs the level until `t` seconds after `from`.
  void RunTo(float from, float t) {
    while (engine::Time::time < from + t) w_.StepFrames(1);
  }

  // Declared before the world so that it is built first and destroyed last: the level starts and
  // ends with the in-memory preferences in place.
  testing_support::MemoryPrefs prefs_;
  testing_support::TestWorld w_;
  // These four point at objects inside the world and own nothing. GoogleTest builds a new fixture
  // for each test, so SetUp fills them anew each time.
  PlayerWeapons* armoury_ = nullptr;
  InputControl* input_ = nullptr;
  ButtonController* hud_ = nullptr;
  engine::Button* button_ = nullptr;
};

// Counted from the press, the throw comes at 1 s, the switch back starts at 1.8 s and is done at
// 2.0 s, and the button re-arms at 2.8 s. The checks sit about 0.05 s to either side of these
// moments, so a delay that moves by a tenth of a second fails here.
TEST_F(GrenadeButton, WithTwoGrenadesItSwitchesThrowsSwitchesBackAndReArms) {
  // Two is the lowest count that throws; with one the press only offers the earn button.
  grenades().ammo = 2;
  input_->sprintHold = true;
  // Taken once, before the press. Each RunTo measures from this moment and not from the last stop,
  // so frames that overshoot do not add up over the sequence.
  const float pressed = engine::Time::time;
  armoury_->GernadeThrow();
  EXPECT_FALSE(button_->interactable);
  EXPECT_FALSE(input_->sprintHold) << "the run stops for the throw";
  EXPECT_TRUE(armoury_->RunningDefault);

  RunTo(pressed, 0.3f);
  EXPECT_EQ(armoury_->currentWeapon, 0);
  // The switch to the grenade alone must not press fire; that belongs to the delayed throw.
  EXPECT_FALSE(input_->firePress);
  RunTo(pressed, 0.95f);
  EXPECT_EQ(grenades().ammo, 2) << "not yet";
  RunTo(pressed, 1.05f);
  // The throw presses fire for the grenade in hand: its ammunition is what shows it went.
  EXPECT_EQ(grenades().ammo, 1) << "thrown 1 s after the switch";
  EXPECT_TRUE(armoury_->GernadeIsThrowing);
  RunTo(pressed, 1.75f);
  EXPECT_EQ(armoury_->currentWeapon, 0);
  RunTo(pressed, 2.05f);
  EXPECT_EQ(armoury_->currentWeapon, 4) << "back 0.8 s after the throw, once the switch's 0.2 s are over";
  EXPECT_FALSE(armoury_->GernadeIsThrowing);
  EXPECT_FALSE(button_->interactable);
  RunTo(pressed, 2.75f);
  EXPECT_FALSE(button_->interactable);
  RunTo(pressed, 2.85f);
  EXPECT_TRUE(button_->interactable) << "1 s after the switch back";
  EXPECT_TRUE(input_->sprintHold) << "the run resumes";
  // One grenade is left now, fewer than a throw needs, yet the earn button stays hidden until a
  // press asks for it.
  EXPECT_FALSE(hud_->EarnGrenadeButtonObj->activeSelf());
}

TEST_F(GrenadeButton, PressesWhileItCoolsDownDoNothing) {
  // Five are plenty for a second throw, so a refused press can only come from the cool-down and
  // not from the count.
  grenades().ammo = 5;
  const float pressed = engine::Time::time;
  armoury_->GernadeThrow();
  RunTo(pressed, 0.5f);
  // An accepted switch stamps switchTime, so an unchanged value proves that the second press
  // started none. At 0.5 s the first switch's 0.2 s wait is over and the throw at 1 s is still to
  // come.
  const float switched = armoury_->switchTime;
  armoury_->GernadeThrow();
  EXPECT_EQ(armoury_->switchTime, switched) << "no second switch";
  RunTo(pressed, 2.85f);
  EXPECT_EQ(armoury_->currentWeapon, 4);
  EXPECT_TRUE(button_->interactable);
  armoury_->GernadeThrow();
  EXPECT_FALSE(button_->interactable) << "armed again";
}

// The press needs two grenades. Below that it leaves the weapon and the button alone, and
// EarnGernade_ButtonShow decides whether the earn button appears: one grenade with the flag off
// shows nothing.
TEST_F(GrenadeButton, FewerThanTwoGrenadesShowTheEarnButtonAndThrowNothing) {
  struct Case {
    int ammo;
    bool showFlag;
    bool earnShown;
  };
  for (const Case& c : {Case{1, true, true}, Case{0, true, true}, Case{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ammo << " grenades, show flag " << c.showFlag);
    // The cases share one level, so each sets the count, the flag and the button again. Without
    // hiding the button, the last case would still see it active from the case before.
    grenades().ammo = c.ammo;
    hud_->EarnGernade_ButtonShow = c.showFlag;
    hud_->EarnGrenadeButtonObj->SetActive(false);
    armoury_->GernadeThrow();
    // Runs past the 1 s mark at which a throw would have fired, so a late throw or switch would
    // show in the checks below.
    RunTo(engine::Time::time, 1.5f);
    EXPECT_EQ(hud_->EarnGrenadeButtonObj->activeSelf(), c.earnShown);
    EXPECT_TRUE(button_->interactable);
    EXPECT_EQ(armoury_->currentWeapon, 4);
    EXPECT_FALSE(input_->firePress);
  }
}

TEST_F(GrenadeButton, ARefusedSwitchLeavesTheButtonArmed) {
  grenades().ammo = 3;
  input_->sprintHold = true;
  // A hidden weapon makes the switch refuse its target. Three grenades get the press past the
  // count check, so the refusal comes from the switch itself.
  armoury_->FPSWalkerComponent->hideWeapon = true;
  armoury_->GernadeThrow();
  EXPECT_TRUE(button_->interactable);
  // The run is stopped only for a switch that goes ahead; a refused one must leave the held sprint
  // as it was.
  EXPECT_TRUE(input_->sprintHold);
  RunTo(engine::Time::time, 1.5f);
  EXPECT_EQ(armoury_->currentWeapon, 4);
  EXPECT_FALSE(armoury_->IsInvoking("ThrowGernade"));
}

TEST_F(GrenadeButton, ThrowingTheLastGrenadeHidesTheRewardButtonsAndTheEarnButtonTenSecondsLater) {
  grenades().ammo = 2;
  hud_->EarnGrenadeButtonObj->SetActive(true);
  const float pressed = engine::Time::time;
  armoury_->GernadeThrow();
  RunTo(pressed, 0.5f);
  // Set by hand between the switch and the throw: the press needs two grenades, so a single throw
  // could not bring the count to zero.
  grenades().ammo = 0;  // the throw used the last one
  RunTo(pressed, 1.05f);
  EXPECT_FALSE(hud_->WatchAddButtonObj->activeSelf());
  EXPECT_FALSE(hud_->EarnHealthButtonObj->activeSelf());
  EXPECT_TRUE(hud_->EarnGrenadeButtonObj->activeSelf());
  RunTo(pressed, 10.95f);
  EXPECT_TRUE(hud_->EarnGrenadeButtonObj->activeSelf());
  RunTo(pressed, 11.1f);
  EXPECT_FALSE(hud_->EarnGrenadeButtonObj->activeSelf());
}

// The armoury keeps the fire mode of the weapon put away and writes it back to that slot. The test
// clears the slot's flag each time before a write is due, so a true value afterwards can only come
// from the armoury's copy.
TEST_F(GrenadeButton, TheSwitchBackRestoresTheFireModeOfTheWeaponBefore) {
  Slot(4).semiAuto = true;
  grenades().ammo = 2;
  const float pressed = engine::Time::time;
  armoury_->GernadeThrow();
  RunTo(pressed, 0.3f);
  EXPECT_TRUE(armoury_->semiAuto) << "taken from the weapon put away";
  Slot(4).semiAuto = false;
  RunTo(pressed, 2.05f);
  EXPECT_EQ(armoury_->currentWeapon, 4);
  EXPECT_TRUE(Slot(4).semiAuto);
  EXPECT_FALSE(armoury_->ChangeWeaponAfterGrenade);
  // Cleared a second time to catch the later copy. The switch back ended at about 2.0 s, so the
  // copy falls at about 2.5 s and is seen at 2.6 s.
  Slot(4).semiAuto = false;
  RunTo(pressed, 2.6f);
  EXPECT_TRUE(Slot(4).semiAuto) << "copied again half a second later";
}

TEST_F(GrenadeButton, TheRefillAddsThreeAndWritesThree) {
  // Starting from one keeps the two results apart: the count becomes 1 + 3 = 4 while the label
  // reads 3. From zero both would be 3 and the test could not tell the amount from the total.
  grenades().ammo = 1;
  armoury_->Add3Gernade();
  EXPECT_EQ(grenades().ammo, 4);
  EXPECT_EQ(button_->GetComponentInChildren<engine::Text>()->text, "3");
}

TEST_F(GrenadeButton, TheTutorialsGrenadeStepEndsInTheDogAttackStep) {
  std::vector<Obj> objs;
  // The step touches objects 8, 11 and 12, so the list must reach index 12. Only object 11 gets a
  // button, the one the step disables and makes transparent.
  for (int i = 0; i < 13; ++i) {
    Obj o("Tutorial " + std::to_string(i));
    if (i == 11) o.With<engine::Button>();
    objs.push_back(o);
  }
  GameObject* root = Obj("Tutorial").With<TutorialHandling>().Children(objs).Build();
  auto* tutorial = root->GetComponent<TutorialHandling>();
  TutorialHandling::Instance = tutorial;
  // Filled in child order, so index i is the object named "Tutorial i".
  for (int i = 0; i < 13; ++i) tutorial->TutorialObjs.push_back(root->transform()->GetChild(i)->gameObject());
  // All four start true so that finding them false later proves the step cleared them.
  tutorial->Gernade = tutorial->Jump = tutorial->WalkRun = tutorial->ZoomButton = true;
  grenades().ammo = 2;

  armoury_->GernadeThrow();
  // The step has two parts: object 8 goes off within the press itself, while objects 11 and 12 and
  // the flags change only in the next frame.
  EXPECT_FALSE(tutorial->TutorialObjs[8]->activeSelf());
  EXPECT_TRUE(tutorial->TutorialObjs[11]->activeSelf()) << "the step runs in a later frame";
  w_.StepFrames(1);
  EXPECT_FALSE(tutorial->Gernade || tutorial->Jump || tutorial->WalkRun || tutorial->ZoomButton);
  EXPECT_TRUE(tutorial->GameComplete);
  EXPECT_FALSE(tutorial->TutorialObjs[12]->activeSelf());
  GameObject* dog = tutorial->TutorialObjs[11].get();
  EXPECT_FALSE(dog->activeSelf());
  auto* dogButton = dog->GetComponent<engine::Button>();
  EXPECT_FALSE(dogButton->interactable);
  // An alpha of zero makes the disabled button invisible as well.
  EXPECT_EQ(dogButton->colors.normalColor.a, 0);
}

// Counted from the press, the smoke grenade is in hand after 0.2 s, the return starts at 1 s and
// the display flag falls at 2 s. The ticks below stop at 0.3, 1.3 and 2.3 s, each just past one of
// these.
TEST(ArmouryGrenadeCycling, TheNextReadyGrenadeComesUpAndThePreviousWeaponReturnsASecondLater) {
  ArmouryLevel level;
  // Needs its own animator, because the level's constructor has already given one to the slots it
  // built. The table has slots 0 to 21, so this one becomes slot 22 and the second entry, index 1,
  // in the grenade order.
  GameObject* smoke = Obj("Smoke Grenade").With<WeaponBehavior>().With<engine::Animator>().Build(level.r.weapons->transform());
  level.r.armoury->weaponOrder.push_back(smoke);
  level.r.armoury->grenadeOrder.push_back(smoke);
  auto* smokeWeapon = smoke->GetComponent<WeaponBehavior>();
  smokeWeapon->ammo = 2;
  // Normal cycling would refuse this slot; the grenade key must reach it all the same.
  smokeWeapon->cycleSelect = false;
  smokeWeapon->haveWeapon = true;
  level.Start({4}, 4);

  level.Press(&InputControl::selectGrenPress);
  EXPECT_EQ(level.r.armoury->currentGrenade, 1);
  EXPECT_EQ(level.r.armoury->grenadeWeapon, 22);
  EXPECT_TRUE(level.r.armoury->displayingGrenade);
  level.RunTicking(0.3f);
  EXPECT_EQ(level.r.armoury->currentWeapon, 22) << "an off-hand switch ignores cycling";
  level.Press(&InputControl::selectGrenPress);
  EXPECT_EQ(level.r.armoury->currentGrenade, 1) << "no second cycle while the grenade shows";
  level.RunTicking(1.0f);
  EXPECT_EQ(level.r.armoury->currentWeapon, 4);
  level.RunTicking(1.0f);
  EXPECT_FALSE(level.r.armoury->displayingGrenade) << "2 s after the press";

  smokeWeapon->ammo = 0;
  level.Press(&InputControl::selectGrenPress);
  EXPECT_EQ(level.r.armoury->currentGrenade, 1) << "the frag grenade is not carried: no wrap to it";
  EXPECT_FALSE(level.r.armoury->displayingGrenade) << "an empty grenade is not shown";
}

}  // namespace
}  // namespace game
