// What the sights tell the player: the bob animator's state bools and the sights-up and
// sights-down sounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/anim/Animator.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/Ironsights.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"
#include "view_model_rig.h"

namespace game {
namespace {

using view_model_rig::BuildRig;
using view_model_rig::Rig;
using view_model_rig::SettleLevel;

// Checks the three bools together, so a bool left on from an earlier pose fails as surely as the
// wanted one being off. With "Walking" the helper expects Idle false, Walking true and Sprinting
// false, and the streamed name tells which one broke.
void ExpectOnlyBool(engine::Animator& bob, const char* on) {
  for (const char* name : {"Idle", "Walking", "Sprinting"}) {
    EXPECT_EQ(bob.GetBool(name), std::string(name) == on) << name;
  }
}

TEST(IronsightsFeedback, ExactlyOneBobBoolPerPose) {
  // The shipped rig's view-bob animator, the pose made by the real walker from the input.
  struct Case {
    const char* name;
    bool moving, airborne, runMode;
    const char* on;
  };
  // In the air the expected bool is Idle even with forward held and run mode on, so airborne
  // outranks both moving and sprinting.
  for (const Case& c : {Case{"standing", false, false, false, "Idle"}, Case{"walking", true, false, false, "Walking"},
                        Case{"sprinting", true, false, true, "Sprinting"},
                        Case{"walking in the air", true, true, false, "Idle"},
                        Case{"sprinting in the air", true, true, true, "Idle"}}) {
    SCOPED_TRACE(c.name);
    // Prefs, world and rig are built anew for each case, so no pose or key state carries over from
    // the case before.
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    engine::GameObject* rig = PlaceRigOnFloor(w);
    ASSERT_NE(rig, nullptr);
    engine::GameObject* body = rig->transform()->Find("FPS Player")->gameObject();
    engine::Animator& bob = *rig->transform()->Find("Look Pivot")->gameObject()->GetComponent<engine::Animator>();
    Ironsights& sights = *body->GetComponent<Ironsights>();
    FPSRigidBodyWalker& walker = *body->GetComponent<FPSRigidBodyWalker>();
    InputControl& input = *body->GetComponent<InputControl>();
    w.StepSeconds(2.5f);
    auto& keys = w.world().GetSystem<engine::InputSystem>();
    input.sprintHold = c.runMode;
    keys.SetButton("Forward", c.moving);
    // Sprinting is polled for at most 120 frames and the loop ends on the first frame it is
    // active. The assert after the loop turns a timeout into a failure here instead of a puzzling
    // bool mismatch later.
    if (c.runMode) {
      for (int i = 0; i < 120 && !walker.sprintActive; ++i) w.StepFrames(1);
      ASSERT_TRUE(walker.sprintActive);
    } else {
      w.StepSeconds(0.5f);
      ASSERT_EQ(walker.moving, c.moving);
    }
    // Jump comes after the ground pose has been reached, because the airborne cases need the
    // walker moving or sprinting at take-off.
    if (c.airborne) {
      keys.SetButton("Jump", true);
      for (int i = 0; i < 30 && walker.grounded; ++i) w.StepFrames(1);
      ASSERT_FALSE(walker.grounded);
    }
    // Start from another pose so every bool has to change.
    if (std::string(c.on) == "Idle") sights.PlaySprintingAnim(); else sights.PlayIdleAnim();
    // One frame is enough for the sights to replace the pose forced above with the one that
    // follows from the walker's state.
    w.StepFrames(1);
    ExpectOnlyBool(bob, c.on);
  }
}

// No frame runs between a call and its check, so the bools read are those the method itself set
// and not a pose the sights picked in an update.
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
  // Plays are counted by clip name, so the two clips must have different names for the counts
  // below to be told apart.
  const std::string up = sights.sightsUpSnd->GetName(), down = sights.sightsDownSnd->GetName();
  engine::AudioSource& source = *sights.aSource;
  EXPECT_EQ(source.PlayCount(up) + source.PlayCount(down), 0);  // the hip pose at start is silent

  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.SetButton("Zoom", true);
  // The button stays down for many frames here. A count of exactly one shows the sound belongs to
  // the change of pose and is not repeated while the pose is held.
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
  // Counts add up over the whole test, so the second raise reads 2 while the single lowering in
  // between left the other clip at 1.
  EXPECT_EQ(source.PlayCount(up), 2);
  EXPECT_EQ(source.spatialBlend, 0);
}

// A swing delay above zero or the unarmed flag alone must be enough to silence the sights; each
// case sets just one of them.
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
    // The flag goes up and down again with 0.3 s after each change, so both the raising and the
    // lowering sound get their chance to play before the sum is checked.
    r.player->zoomed = true;
    w.StepSeconds(0.3f);
    r.player->zoomed = false;
    w.StepSeconds(0.3f);
    EXPECT_EQ(r.Plays(*r.upSnd) + r.Plays(*r.downSnd), 0);
  }
}

}  // namespace
}  // namespace game
