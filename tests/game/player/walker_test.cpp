// The rigid-body walker on real physics: walk and run speeds with their factors, run mode with
// its cancels and stamina, jumping with the landing pause, step-ups, fall damage, walls, friction
// and the dead player.
#include "walker_world.h"

namespace game {
namespace {

TEST_F(WalkerTest, InitTakesTheCapsuleAndRescalesTheJump) {
  Build();
  w_->StepFrames(1);
  EXPECT_FLOAT_EQ(walker_->capsule->height, 2);
  EXPECT_NEAR(walker_->playerHeightMod, -0.24f, 1e-6f);
  EXPECT_NEAR(walker_->jumpSpeed, 4 / 1.12f, 1e-5f);
  EXPECT_FLOAT_EQ(walker_->capsule->radius, 0.4f);
  EXPECT_FLOAT_EQ(walker_->capsuleCheckRadius, 0.9f * 0.4f);
  EXPECT_FLOAT_EQ(walker_->capsuleCastHeight, 0.9f);
  EXPECT_FLOAT_EQ(walker_->rayCastHeight, 2.6f);
  EXPECT_FLOAT_EQ(walker_->staminaForSprintAmt, 5);
  EXPECT_FLOAT_EQ(walker_->sprintDelay, 0.4f);
  EXPECT_TRUE(rb_->freezeRotation());
  EXPECT_TRUE(input_->sprintHold);  // the player starts in run mode
  EXPECT_TRUE(w_->Errors().empty()) << w_->Errors().front();
}

TEST_F(WalkerTest, FlatGroundSpeedsWithTheirDirectionFactors) {
  struct Case {
    const char* name;
    float x, y;
    bool runMode;
    float speed;
  };
  const Case cases[] = {
      {"walk forward", 0, 1, false, 4},
      {"walk back", 0, -1, false, 4 * 0.6f},
      {"strafe", 1, 0, false, 4 * 0.8f},
      {"diagonal", 1, 1, false, 4},  // each axis 0.7071 of the speed
      {"run forward", 0, 1, true, 9},
      {"run back", 0, -1, true, 4 * 0.6f},  // only forward runs
  };
  Build();
  Run(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_->sprintHold = c.runMode;
    Walk(c.x, c.y);
    Run(2);
    EXPECT_NEAR(MeanFlatSpeed(1), c.speed, 0.1f);
    EXPECT_EQ(walker_->canRun, c.runMode && c.y > 0);
    EXPECT_NEAR(Pos().y, 1, 0.05f);
    Walk(0, 0);
    Run(0.5f);
    EXPECT_LT(FlatSpeed(), 0.05f);
  }
}

TEST_F(WalkerTest, BodyTurnsToTheCameraYawAndWalksThatWay) {
  Build();
  Run(0.5f);
  look_->rotationX = 90;   // the look's yaw
  look_->rotationY = -20;  // and a downward pitch, which stays with the camera
  input_->sprintHold = false;
  Walk(0, 1);
  Run(1);
  EXPECT_NEAR(body_->transform()->eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(body_->transform()->eulerAngles().x, 0, 0.01f);
  EXPECT_GT(rb_->velocity.x, 3.5f);
  EXPECT_NEAR(rb_->velocity.z, 0, 0.05f);
}

TEST_F(WalkerTest, FrictionDropsWhileMovingAndReturnsWhenStanding) {
  Build();
  Run(0.2f);
  engine::PhysicMaterial* material = walker_->playerPhysicMaterial.get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(walker_->capsule->sharedMaterial.get(), material);
  EXPECT_EQ(material->frictionCombine, engine::PhysicMaterialCombine::Maximum);
  EXPECT_FLOAT_EQ(material->staticFriction, 1);
  Walk(0, 1);
  Run(0.3f);
  EXPECT_TRUE(walker_->moving);
  EXPECT_EQ(material->frictionCombine, engine::PhysicMaterialCombine::Minimum);
  EXPECT_FLOAT_EQ(material->dynamicFriction, 0.01f);
  EXPECT_FLOAT_EQ(material->staticFriction, 0.01f);
  Walk(0, 0);
  Run(0.5f);
  EXPECT_FALSE(walker_->moving);
  EXPECT_EQ(material->frictionCombine, engine::PhysicMaterialCombine::Maximum);
  EXPECT_FLOAT_EQ(material->dynamicFriction, 1);
}

TEST_F(WalkerTest, FiringStopsTheRunUntilTwoSecondsLaterAndAimingWhileHeld) {
  Build();
  Run(0.5f);
  Walk(0, 1);
  ASSERT_TRUE(RunUntil([&] { return walker_->canRun; }, 1));
  In().SetButton("Fire", true);
  w_->StepFrames(1);
  In().SetButton("Fire", false);
  Run(0.2f);
  EXPECT_FALSE(walker_->canRun);
  EXPECT_FALSE(walker_->sprintActive);
  Run(1.6f);
  EXPECT_FALSE(walker_->canRun);
  Run(0.4f);
  EXPECT_TRUE(walker_->canRun);

  In().SetButton("Zoom", true);  // the pistol can aim
  Run(1);
  EXPECT_FALSE(walker_->canRun);
  EXPECT_TRUE(walker_->cancelSprint);
  In().SetButton("Zoom", false);
  Run(0.2f);
  EXPECT_TRUE(walker_->canRun);

  weapon_->canZoom = false;  // holding zoom on a weapon without sights does not stop the run
  In().SetButton("Zoom", true);
  Run(0.5f);
  EXPECT_TRUE(walker_->canRun);
}

TEST_F(WalkerTest, StaminaRunsOutAfterFiveSecondsAndRefillsThreeSecondsAfterTheRun) {
  Build();
  Run(0.5f);
  Walk(0, 1);
  ASSERT_TRUE(RunUntil([&] { return walker_->canRun; }, 1));
  const float started = engine::Time::time;
  ASSERT_TRUE(RunUntil([&] { return !walker_->canRun; }, 6));
  const float stopped = engine::Time::time;
  EXPECT_NEAR(stopped - started, 5, 0.1f);
  EXPECT_TRUE(walker_->staminaDepleted);
  EXPECT_EQ(Plays("breath"), 1);
  Run(0.5f);
  EXPECT_NEAR(MeanFlatSpeed(0.5f), 4, 0.1f);  // walking on

  ASSERT_TRUE(RunUntil([&] { return walker_->canRun; }, 4));
  EXPECT_NEAR(engine::Time::time - stopped, 3, 0.1f);
  EXPECT_FALSE(walker_->staminaDepleted);
  EXPECT_EQ(Plays("breath"), 1);
}

TEST_F(WalkerTest, JumpRisesByTheJumpSpeedUnderDoubleGravityAndLands) {
  Build();
  Run(1);
  const float ground = Pos().y;
  In().SetButton("Jump", true);
  float top = ground;
  bool sawJumping = false;
  for (int i = 0; i < 90; ++i) {
    w_->StepFrames(1);
    top = std::max(top, Pos().y);
    sawJumping = sawJumping || walker_->jumping;
    if (i == 3) {
      EXPECT_TRUE(CameraCued("CamJump"));
    }
  }
  // v = sqrt(2 * 4 / 1.12 * 9.81), risen against twice 9.81.
  const float v = std::sqrt(2 * (4 / 1.12f) * 9.81f);
  EXPECT_NEAR(top - ground, v * v / (2 * 2 * 9.81f), 0.12f);
  EXPECT_TRUE(sawJumping);
  EXPECT_FALSE(walker_->jumping);
  EXPECT_TRUE(walker_->grounded);
  EXPECT_NEAR(Pos().y, ground, 0.02f);
  EXPECT_EQ(Plays("jump"), 1);
  EXPECT_EQ(Plays(Land()), 1);

  // Holding the button through the landing does not jump again.
  Run(1);
  EXPECT_NEAR(Pos().y, ground, 0.02f);
  EXPECT_FALSE(walker_->jumpBtn);
}

TEST_F(WalkerTest, JumpIsRefusedForTheLandingPauseAndUntilTheButtonIsReleased) {
  Build();
  Run(1);
  const float ground = Pos().y;
  auto tap = [&] {
    In().SetButton("Jump", true);
    w_->StepFrames(1);
    In().SetButton("Jump", false);
    w_->StepFrames(1);
  };
  auto rises = [&] { return RunUntil([&] { return Pos().y > ground + 0.3f; }, 0.5f); };

  tap();
  ASSERT_TRUE(rises());
  // The jump ends in the frame, the fall record in the physics step after.
  ASSERT_TRUE(RunUntil([&] { return !walker_->jumping && !walker_->falling; }, 2));
  const float landed = walker_->landStartTime;
  EXPECT_LT(engine::Time::time - landed, 0.1f);
  tap();  // inside the pause
  EXPECT_FALSE(rises());
  EXPECT_EQ(Plays("jump"), 1);

  Run(0.2f);  // released and past the pause
  ASSERT_GT(engine::Time::time, landed + 0.35f);
  tap();
  EXPECT_TRUE(rises());
  EXPECT_EQ(Plays("jump"), 2);
}

TEST_F(WalkerTest, StepsUpALowLedgeButNotATallOne) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.6f, true}, Case{1.2f, false}}) {
    SCOPED_TRACE(c.height);
    Fresh();
    Build();
    Obj("Ledge").At({0, c.height / 2, 11.5f}).With<engine::BoxCollider>([&](engine::BoxCollider& b) {
      b.size = {6, c.height, 20};
    }).Build();
    Run(0.5f);
    input_->sprintHold = false;
    Walk(0, 1);
    Run(2);
    if (c.climbs) {
      EXPECT_NEAR(Pos().y, 1 + c.height, 0.05f);
      EXPECT_GT(Pos().z, 2);
    } else {
      EXPECT_NEAR(Pos().y, 1, 0.05f);
      EXPECT_LT(Pos().z, 1.05f);  // the face of the ledge is at 1.5
      EXPECT_FLOAT_EQ(walker_->inputY, 0);  // the wall zeroes forward input
      Walk(0, -1);  // backing away still works
      Run(0.5f);
      EXPECT_FLOAT_EQ(walker_->inputY, -1);
      EXPECT_LT(Pos().z, 0.5f);
    }
  }
}

TEST_F(WalkerTest, FallsAboveTheThresholdHurtByTwicePerMetre) {
  struct Case {
    float drop;
    float minDamage, maxDamage;
  };
  // The ground cast finds the floor up to half a metre before the body touches it, and the fall
  // is measured one physics step later: 8 m read as 7.5 to 8.2.
  for (Case c : {Case{8, 15, 16.4f}, Case{5, 0, 0}, Case{1.5f, 0, 0}}) {
    SCOPED_TRACE(c.drop);
    Fresh();
    Build({0, 1 + c.drop, 0});
    Run(3);
    const float damage = 100 - player_->hitPoints;
    EXPECT_GE(damage, c.minDamage);
    EXPECT_LE(damage, c.maxDamage);
    EXPECT_EQ(Plays(Land()), c.drop > 2 ? 1 : 0);
    EXPECT_TRUE(walker_->grounded);
    EXPECT_FALSE(walker_->falling);
    EXPECT_FLOAT_EQ(walker_->fallingDistance, 0);
  }
}

TEST_F(WalkerTest, ALandingFromHighUpPlaysTheCameraLanding) {
  Build({0, 6, 0});
  ASSERT_TRUE(RunUntil([&] { return walker_->grounded; }, 3));
  w_->StepFrames(2);
  EXPECT_TRUE(CameraCued("CamLand"));
}

TEST_F(WalkerTest, DeadOrRestartingPlayerGetsNoForceAndLosesTheLook) {
  for (int state = 0; state < 2; ++state) {
    SCOPED_TRACE(state == 0 ? "dead" : "restarting");
    Fresh();
    Build();
    Run(0.5f);
    if (state == 0) {
      player_->hitPoints = 0;
      player_->isReviving = false;
    } else {
      player_->restarting = true;
    }
    input_->sprintHold = false;
    Walk(0, 1);
    const Vector3 start = Pos();
    Run(1);
    EXPECT_LT(std::hypot(Pos().x - start.x, Pos().z - start.z), 0.01f);
    EXPECT_FALSE(look_->enabled());
  }
}

TEST_F(WalkerTest, DownWithTheRevivePendingStandsStillButKeepsTheLook) {
  Build();
  Run(0.5f);
  player_->hitPoints = 0.5f;  // isReviving still true
  Walk(0, 1);
  const Vector3 start = Pos();
  Run(1);
  EXPECT_LT(std::hypot(Pos().x - start.x, Pos().z - start.z), 0.01f);
  EXPECT_TRUE(look_->enabled());
}

TEST_F(WalkerTest, FrozenInputStopsTheBodyAtOnce) {
  Build();
  Run(0.5f);
  input_->sprintHold = false;
  Walk(0, 1);
  Run(1);
  ASSERT_GT(FlatSpeed(), 3.5f);
  input_->ActiveInput = false;  // direction buttons still reach moveY, the walker drops them
  Run(0.5f);
  EXPECT_FLOAT_EQ(walker_->inputY, 0);
  EXPECT_LT(FlatSpeed(), 0.1f);
}

}  // namespace
}  // namespace game
