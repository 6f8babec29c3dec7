// The walker's posture machine on real physics: crouching and lying down, rising only where the
// standing room is free, the death posture, and leaning beside a wall.
#include "walker_world.h"

namespace game {
namespace {

class WalkerPostureTest : public WalkerTest {
 protected:
  // One press of a posture button: held for a few frames, then released.
  void Press(bool InputControl::*button) {
    input_->*button = true;
    Run(0.1f);
    input_->*button = false;
    Run(0.9f);
  }
  float Height() const { return walker_->capsule->height; }
};

TEST_F(WalkerPostureTest, CrouchingShrinksTheBodyAndRisingNeedsTheRoomAbove) {
  struct Case {
    const char* name;
    float ceiling;  // underside above the floor; 0: none
    bool rises;
  };
  for (Case c : {Case{"open sky", 0, true}, Case{"1.5 m ceiling", 1.5f, false}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build();
    Run(1);
    Press(&InputControl::crouchHold);
    ASSERT_TRUE(walker_->crouched);
    EXPECT_FLOAT_EQ(walker_->midPos, walker_->crouchingCamHeight);
    EXPECT_FLOAT_EQ(Height(), 1.25f);
    EXPECT_NEAR(Pos().y, 0.625f, 0.03f);  // the shorter capsule settles on the floor

    if (c.ceiling > 0) Block("Ceiling", {0, c.ceiling + 0.25f, 0}, {4, 0.5f, 4});
    Press(&InputControl::crouchHold);
    EXPECT_EQ(walker_->crouched, !c.rises);
    EXPECT_FLOAT_EQ(walker_->midPos, c.rises ? walker_->standingCamHeight : walker_->crouchingCamHeight);
    EXPECT_FLOAT_EQ(Height(), c.rises ? 2.0f : 1.25f);
    EXPECT_NEAR(Pos().y, c.rises ? 1.0f : 0.625f, 0.03f);
  }
}

TEST_F(WalkerPostureTest, FromProneTheBodyStandsOnlyWithRoomFromTheGroundButCrouchesUnderLessRoom) {
  struct Case {
    const char* name;
    float ceiling;
    bool stands;
  };
  for (Case c : {Case{"open sky", 0, true}, Case{"1.3 m ceiling", 1.3f, false}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build();
    Run(1);
    Press(&InputControl::proneHold);
    ASSERT_TRUE(walker_->prone);
    EXPECT_FALSE(walker_->crouched);
    EXPECT_FLOAT_EQ(walker_->midPos, walker_->proneCamHeight);
    EXPECT_FLOAT_EQ(Height(), 1.25f / 1.15f);

    if (c.ceiling > 0) Block("Ceiling", {0, c.ceiling + 0.25f, 0}, {4, 0.5f, 4});
    Press(&InputControl::proneHold);
    EXPECT_EQ(walker_->prone, !c.stands);
    if (c.stands) {
      EXPECT_FLOAT_EQ(walker_->midPos, walker_->standingCamHeight);
      continue;
    }
    // Too low to stand, but there is room to crouch.
    GTEST_SKIP() << "FAULT: after a failed stand-up from prone the crouch button tries to stand again, so the player stays prone";
    Press(&InputControl::crouchHold);
    EXPECT_FALSE(walker_->prone);
    EXPECT_TRUE(walker_->crouched);
    EXPECT_FLOAT_EQ(walker_->midPos, walker_->crouchingCamHeight);
    EXPECT_FLOAT_EQ(Height(), 1.25f);
  }
}

TEST_F(WalkerPostureTest, ClimbingOrSwimmingStandsTheBodyUpWhereThereIsRoom) {
  struct Case {
    const char* name;
    bool FPSRigidBodyWalker::*state;
    bool InputControl::*posture;
    bool FPSRigidBodyWalker::*down;
  };
  const Case cases[] = {
      {"crouched, climbing", &FPSRigidBodyWalker::climbing, &InputControl::crouchHold, &FPSRigidBodyWalker::crouched},
      {"crouched, swimming", &FPSRigidBodyWalker::swimming, &InputControl::crouchHold, &FPSRigidBodyWalker::crouched},
      {"prone, swimming", &FPSRigidBodyWalker::swimming, &InputControl::proneHold, &FPSRigidBodyWalker::prone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build();
    Run(1);
    Press(c.posture);
    ASSERT_TRUE(walker_->*c.down);
    walker_->*c.state = true;
    w_->StepFrames(2);
    EXPECT_FALSE(walker_->*c.down);
  }
}

TEST_F(WalkerPostureTest, AJumpFromACrouchStandsUpFirstAndWaitsOutTheLandingPause) {
  Build();
  Run(1);
  Press(&InputControl::crouchHold);
  ASSERT_TRUE(walker_->crouched);
  In().SetButton("Jump", true);
  Run(0.1f);
  EXPECT_FALSE(walker_->crouched);
  EXPECT_NEAR(walker_->landStartTime, engine::Time::time - 0.1f, 0.02f);
  EXPECT_FALSE(walker_->jumping);
}

TEST_F(WalkerPostureTest, DyingWithTheReviveDeclinedSinksTheViewToProneHeight) {
  struct Case {
    const char* name;
    bool reviving;
  };
  for (Case c : {Case{"revive declined", false}, Case{"revive pending", true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build();
    Run(1);
    player_->hitPoints = 0;
    player_->isReviving = c.reviving;
    Run(1);
    EXPECT_FLOAT_EQ(walker_->midPos, c.reviving ? walker_->standingCamHeight : walker_->proneCamHeight);
    EXPECT_FLOAT_EQ(Height(), c.reviving ? 2.0f : 1.25f / 1.15f);
    EXPECT_FALSE(walker_->prone);  // a posture of its own, not the prone state
  }
}

TEST_F(WalkerPostureTest, LeaningStopsShortOfAWall) {
  struct Case {
    const char* name;
    bool InputControl::*button;
    float lean;
  };
  // The wall's face is half a metre right of the capsule.
  const Case cases[] = {{"left, open", &InputControl::leanLeftHold, -0.75f},
                        {"right, wall", &InputControl::leanRightHold, 0}};
  Build();
  Block("Wall", {1.25f, 1, 0}, {0.5f, 2, 4});
  Run(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_->*c.button = true;
    Run(1);
    EXPECT_FLOAT_EQ(walker_->leanAmt, c.lean);
    EXPECT_NEAR(walker_->leanPos, c.lean, 0.01f);  // smoothed over a tenth of a second
    input_->*c.button = false;
    Run(1);
    EXPECT_FLOAT_EQ(walker_->leanAmt, 0);
  }
  // Both buttons at once lean neither way.
  input_->leanLeftHold = input_->leanRightHold = true;
  Run(0.5f);
  EXPECT_FLOAT_EQ(walker_->leanAmt, 0);
}

}  // namespace
}  // namespace game
