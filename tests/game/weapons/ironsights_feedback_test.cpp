// What the sights tell the player: the bob animator's state bools and the sights-up and
// sights-down sounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"
#include "view_model_rig.h"

namespace game {
namespace {

using view_model_rig::BuildRig;
using view_model_rig::Rig;
using view_model_rig::SettleLevel;

void ExpectOnlyBool(engine::Animator& bob, const char* on) {
  for (const char* name : {"Idle", "Walking", "Sprinting"}) {
    EXPECT_EQ(bob.GetBool(name), std::string(name) == on) << name;
  }
}

TEST(IronsightsFeedback, ExactlyOneBobBoolPerPose) {
  struct Case {
    const char* name;
    bool moving, grounded, sprinting;
    const char* on;
  };
  for (const Case& c : {Case{"standing", false, true, false, "Idle"}, Case{"walking", true, true, false, "Walking"},
                        Case{"sprinting", true, true, true, "Sprinting"},
                        Case{"walking in the air", true, false, false, "Idle"},
                        Case{"sprinting in the air", true, false, true, "Idle"}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.walker->proneRisen = true;
    SettleLevel(w);
    // Start from another pose so every bool has to change.
    if (std::string(c.on) == "Idle") r.sights->PlaySprintingAnim(); else r.sights->PlayIdleAnim();
    r.walker->moving = c.moving;
    r.walker->grounded = c.grounded;
    r.walker->sprintActive = c.sprinting;
    r.input->moveY = c.moving ? 1.0f : 0.0f;
    w.StepFrames(1);
    ExpectOnlyBool(*r.bob, c.on);
  }
}

TEST(IronsightsFeedback, PlayAnimMethodsSetExactlyTheNamedBool) {
  testing_support::TestWorld w;
  Rig r = BuildRig();
  w.StepFrames(1);
  ExpectOnlyBool(*r.bob, "Idle");  // Init starts idle
  r.sights->PlayWalkingAnim();
  ExpectOnlyBool(*r.bob, "Walking");
  r.sights->PlaySprintingAnim();
  ExpectOnlyBool(*r.bob, "Sprinting");
  r.sights->PlayIdleAnim();
  ExpectOnlyBool(*r.bob, "Idle");
}

TEST(IronsightsFeedback, SightsSoundsPlayOnceOnEachChangeOfPose) {
  // The shipped rig with its own sights clips, zoomed by holding the zoom button.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  engine::GameObject* rig = PlaceRigOnFloor(w);
  ASSERT_NE(rig, nullptr);
  Ironsights& sights = *rig->transform()->Find("FPS Player")->gameObject()->GetComponent<Ironsights>();
  sights.zoomMode = Ironsights::zoomType::hold;
  w.StepSeconds(2.5f);  // the weapon in hand once the level's switch waits are over
  ASSERT_TRUE(sights.aSource && sights.sightsUpSnd && sights.sightsDownSnd);
  const std::string up = sights.sightsUpSnd->GetName(), down = sights.sightsDownSnd->GetName();
  engine::AudioSource& source = *sights.aSource;
  EXPECT_EQ(source.PlayCount(up) + source.PlayCount(down), 0);  // the hip pose at start is silent

  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.SetButton("Zoom", true);
  w.StepSeconds(0.5f);
  ASSERT_TRUE(FPSPlayer::Instance->zoomed);
  EXPECT_EQ(source.PlayCount(up), 1);
  EXPECT_EQ(source.PlayCount(down), 0);
  EXPECT_FLOAT_EQ(source.lastPlayed()->pitch, 1);

  input.SetButton("Zoom", false);
  w.StepSeconds(0.5f);
  EXPECT_EQ(source.PlayCount(up), 1);
  EXPECT_EQ(source.PlayCount(down), 1);

  input.SetButton("Zoom", true);
  w.StepSeconds(0.5f);
  EXPECT_EQ(source.PlayCount(up), 2);
  EXPECT_EQ(source.spatialBlend, 0);
}

TEST(IronsightsFeedback, MeleeAndUnarmedWeaponsAimSilently) {
  struct Case {
    const char* name;
    float meleeSwingDelay;
    bool unarmed;
  };
  for (const Case& c : {Case{"melee", 0.3f, false}, Case{"unarmed", 0, true}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    Rig r = BuildRig();
    r.weapon->meleeSwingDelay = c.meleeSwingDelay;
    r.weapon->unarmed = c.unarmed;
    SettleLevel(w);
    r.player->zoomed = true;
    w.StepSeconds(0.3f);
    r.player->zoomed = false;
    w.StepSeconds(0.3f);
    EXPECT_EQ(r.Plays(*r.upSnd) + r.Plays(*r.downSnd), 0);
  }
}

}  // namespace
}  // namespace game
