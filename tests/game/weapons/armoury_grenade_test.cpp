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
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_armoury::ArmouryLevel;
using testing_support::Obj;

class GrenadeButton : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* hudObj = Obj("HUD").With<ButtonController>()
                             .Children({Obj("Watch Advert"), Obj("Earn Grenade").Inactive(), Obj("Earn Health")})
                             .Build();
    hud_ = hudObj->GetComponent<ButtonController>();
    hud_->WatchAddButtonObj = hudObj->transform()->GetChild(0)->gameObject();
    hud_->EarnGrenadeButtonObj = hudObj->transform()->GetChild(1)->gameObject();
    hud_->EarnHealthButtonObj = hudObj->transform()->GetChild(2)->gameObject();
    hud_->EarnGernade_ButtonShow = true;
    GameObject* buttonObj = Obj("Grenade Button").With<engine::Button>().Children({Obj("Count").With<engine::Text>()}).Build();
    button_ = buttonObj->GetComponent<engine::Button>();
    l_.r.armoury->GernadeButton = buttonObj;
    l_.Start({4}, 4);
    grenades().haveWeapon = false;
  }
  WeaponBehavior& grenades() { return *l_.r.Slot(0); }
  // Runs the level with the armoury ticked until `t` seconds after `from`.
  void RunTo(float from, float t) {
    while (engine::Time::time < from + t) {
      l_.w.StepFrames(1);
      l_.Tick();
    }
  }

  ArmouryLevel l_;
  ButtonController* hud_ = nullptr;
  engine::Button* button_ = nullptr;
};

TEST_F(GrenadeButton, WithTwoGrenadesItSwitchesThrowsSwitchesBackAndReArms) {
  grenades().ammo = 2;
  l_.input().sprintHold = true;
  const float pressed = engine::Time::time;
  l_.r.armoury->GernadeThrow();
  EXPECT_FALSE(button_->interactable);
  EXPECT_FALSE(l_.input().sprintHold) << "the run stops for the throw";
  EXPECT_TRUE(l_.r.armoury->RunningDefault);

  RunTo(pressed, 0.3f);
  EXPECT_EQ(l_.r.armoury->currentWeapon, 0);
  EXPECT_FALSE(l_.input().firePress);
  RunTo(pressed, 1.05f);
  EXPECT_TRUE(l_.input().firePress && l_.input().fireHold && l_.input().fireModePress) << "thrown 1 s after the switch";
  EXPECT_TRUE(l_.r.armoury->GernadeIsThrowing);
  RunTo(pressed, 1.75f);
  EXPECT_EQ(l_.r.armoury->currentWeapon, 0);
  RunTo(pressed, 2.05f);
  EXPECT_EQ(l_.r.armoury->currentWeapon, 4) << "back 0.8 s after the throw, once the switch's 0.2 s are over";
  EXPECT_FALSE(l_.r.armoury->GernadeIsThrowing);
  EXPECT_FALSE(button_->interactable);
  RunTo(pressed, 2.75f);
  EXPECT_FALSE(button_->interactable);
  RunTo(pressed, 2.85f);
  EXPECT_TRUE(button_->interactable) << "1 s after the switch back";
  EXPECT_TRUE(l_.input().sprintHold) << "the run resumes";
  EXPECT_FALSE(hud_->EarnGrenadeButtonObj->activeSelf());
}

TEST_F(GrenadeButton, PressesWhileItCoolsDownDoNothing) {
  grenades().ammo = 5;
  const float pressed = engine::Time::time;
  l_.r.armoury->GernadeThrow();
  RunTo(pressed, 0.5f);
  const float switched = l_.r.armoury->switchTime;
  l_.r.armoury->GernadeThrow();
  EXPECT_EQ(l_.r.armoury->switchTime, switched) << "no second switch";
  RunTo(pressed, 2.85f);
  EXPECT_EQ(l_.r.armoury->currentWeapon, 4);
  EXPECT_TRUE(button_->interactable);
  l_.r.armoury->GernadeThrow();
  EXPECT_FALSE(button_->interactable) << "armed again";
}

TEST_F(GrenadeButton, FewerThanTwoGrenadesShowTheEarnButtonAndThrowNothing) {
  struct Case {
    int ammo;
    bool showFlag;
    bool earnShown;
  };
  for (const Case& c : {Case{1, true, true}, Case{0, true, true}, Case{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ammo << " grenades, show flag " << c.showFlag);
    grenades().ammo = c.ammo;
    hud_->EarnGernade_ButtonShow = c.showFlag;
    hud_->EarnGrenadeButtonObj->SetActive(false);
    l_.r.armoury->GernadeThrow();
    RunTo(engine::Time::time, 1.5f);
    EXPECT_EQ(hud_->EarnGrenadeButtonObj->activeSelf(), c.earnShown);
    EXPECT_TRUE(button_->interactable);
    EXPECT_EQ(l_.r.armoury->currentWeapon, 4);
    EXPECT_FALSE(l_.input().firePress);
  }
}

TEST_F(GrenadeButton, ARefusedSwitchLeavesTheButtonArmed) {
  grenades().ammo = 3;
  l_.input().sprintHold = true;
  l_.r.walker->hideWeapon = true;
  l_.r.armoury->GernadeThrow();
  EXPECT_TRUE(button_->interactable);
  EXPECT_TRUE(l_.input().sprintHold);
  RunTo(engine::Time::time, 1.5f);
  EXPECT_EQ(l_.r.armoury->currentWeapon, 4);
  EXPECT_FALSE(l_.r.armoury->IsInvoking("ThrowGernade"));
}

TEST_F(GrenadeButton, ThrowingTheLastGrenadeHidesTheRewardButtonsAndTheEarnButtonTenSecondsLater) {
  grenades().ammo = 2;
  hud_->EarnGrenadeButtonObj->SetActive(true);
  const float pressed = engine::Time::time;
  l_.r.armoury->GernadeThrow();
  RunTo(pressed, 0.5f);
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

TEST_F(GrenadeButton, TheSwitchBackRestoresTheFireModeOfTheWeaponBefore) {
  l_.r.Slot(4)->semiAuto = true;
  grenades().ammo = 2;
  const float pressed = engine::Time::time;
  l_.r.armoury->GernadeThrow();
  RunTo(pressed, 0.3f);
  EXPECT_TRUE(l_.r.armoury->semiAuto) << "taken from the weapon put away";
  l_.r.Slot(4)->semiAuto = false;
  RunTo(pressed, 2.05f);
  EXPECT_EQ(l_.r.armoury->currentWeapon, 4);
  EXPECT_TRUE(l_.r.Slot(4)->semiAuto);
  EXPECT_FALSE(l_.r.armoury->ChangeWeaponAfterGrenade);
  l_.r.Slot(4)->semiAuto = false;
  RunTo(pressed, 2.6f);
  EXPECT_TRUE(l_.r.Slot(4)->semiAuto) << "copied again half a second later";
}

TEST_F(GrenadeButton, TheRefillAddsThreeAndWritesThree) {
  grenades().ammo = 1;
  l_.r.armoury->Add3Gernade();
  EXPECT_EQ(grenades().ammo, 4);
  EXPECT_EQ(button_->GetComponentInChildren<engine::Text>()->text, "3");
}

TEST_F(GrenadeButton, TheTutorialsGrenadeStepEndsInTheDogAttackStep) {
  std::vector<Obj> objs;
  for (int i = 0; i < 13; ++i) {
    Obj o("Tutorial " + std::to_string(i));
    if (i == 11) o.With<engine::Button>();
    objs.push_back(o);
  }
  GameObject* root = Obj("Tutorial").With<TutorialHandling>().Children(objs).Build();
  auto* tutorial = root->GetComponent<TutorialHandling>();
  TutorialHandling::Instance = tutorial;
  for (int i = 0; i < 13; ++i) tutorial->TutorialObjs.push_back(root->transform()->GetChild(i)->gameObject());
  tutorial->Gernade = tutorial->Jump = tutorial->WalkRun = tutorial->ZoomButton = true;
  grenades().ammo = 2;

  l_.r.armoury->GernadeThrow();
  EXPECT_FALSE(tutorial->TutorialObjs[8]->activeSelf());
  EXPECT_TRUE(tutorial->TutorialObjs[11]->activeSelf()) << "the step runs in a later frame";
  l_.w.StepFrames(1);
  EXPECT_FALSE(tutorial->Gernade || tutorial->Jump || tutorial->WalkRun || tutorial->ZoomButton);
  EXPECT_TRUE(tutorial->GameComplete);
  EXPECT_FALSE(tutorial->TutorialObjs[12]->activeSelf());
  GameObject* dog = tutorial->TutorialObjs[11].get();
  EXPECT_FALSE(dog->activeSelf());
  auto* dogButton = dog->GetComponent<engine::Button>();
  EXPECT_FALSE(dogButton->interactable);
  EXPECT_EQ(dogButton->colors.normalColor.a, 0);
}

TEST(ArmouryGrenadeCycling, TheNextReadyGrenadeComesUpAndThePreviousWeaponReturnsASecondLater) {
  ArmouryLevel level;
  GameObject* smoke = Obj("Smoke Grenade").With<WeaponBehavior>().With<engine::Animator>().Build(level.r.weapons->transform());
  level.r.armoury->weaponOrder.push_back(smoke);
  level.r.armoury->grenadeOrder.push_back(smoke);
  auto* smokeWeapon = smoke->GetComponent<WeaponBehavior>();
  smokeWeapon->ammo = 2;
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
