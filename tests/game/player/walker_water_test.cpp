// The walker in water and on ladders: the water volume's flags by the camera's depth, swimming
// down and back up, the breath and drowning timers with the gasp, and climbing a ladder onto a
// ledge with the ladder's writes on leaving it.
#include "game/player/Ladder.h"
#include "game/player/WaterVolume.h"
#include "walker_world.h"

namespace game {
namespace {

class WalkerWaterTest : public WalkerTest {
 protected:
  // Water from the floor up to `surface`, `across` metres wide round the start.
  WaterVolume* Water(float surface, float across = 10) {
    GameObject* water = Obj("Water").Tag("Water").At({0, surface / 2, 0})
                            .With<engine::BoxCollider>([&](engine::BoxCollider& b) {
                              b.isTrigger = true;
                              b.size = {across, surface, across};
                            })
                            .With<WaterVolume>()
                            .Build();
    return water->GetComponent<WaterVolume>();
  }
  float Now() const { return engine::Time::time; }
};

TEST_F(WalkerWaterTest, TheVolumeSetsTheFlagsByHowDeepTheCameraIs) {
  struct Case {
    const char* name;
    float surface;  // the camera stays 1.9 above the floor
    bool swimming, below;
  };
  const Case cases[] = {{"wading", 0.8f, false, false}, {"chest deep", 1.5f, true, false}, {"over the head", 2.5f, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build();
    Water(c.surface);
    Run(0.5f);
    EXPECT_TRUE(walker_->inWater);
    EXPECT_EQ(walker_->swimming, c.swimming);
    EXPECT_EQ(walker_->belowWater, c.below);
    EXPECT_EQ(walker_->holdingBreath, c.below);
    if (c.swimming) {
      EXPECT_GT(walker_->swimStartTime, 0);
      EXPECT_LT(walker_->swimStartTime, 0.1f);
    }
    if (c.below) {
      EXPECT_GT(walker_->diveStartTime, 0);
    }
    // Walking out of the water clears everything.
    input_->sprintHold = false;
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return Pos().z > 6; }, 6));
    Run(0.1f);
    EXPECT_FALSE(walker_->inWater);
    EXPECT_FALSE(walker_->swimming);
    EXPECT_FALSE(walker_->belowWater);
    EXPECT_FALSE(walker_->holdingBreath);
  }
}

TEST_F(WalkerWaterTest, SwimmingFloatsAtTheSurfaceDivesOnCrouchAndRisesOnJump) {
  Build({0, 5.5f, 0});
  Water(6, 60);
  ASSERT_TRUE(RunUntil([&] { return walker_->swimming; }, 1));
  Run(1);
  const float floating = Pos().y;
  Run(1);
  EXPECT_NEAR(Pos().y, floating, 0.01f);  // no gravity and no sinking at the surface
  EXPECT_FALSE(walker_->belowWater);
  EXPECT_FALSE(rb_->useGravity);

  input_->crouchHold = true;
  ASSERT_TRUE(RunUntil([&] { return walker_->belowWater; }, 2));
  const float dived = Now();
  EXPECT_TRUE(walker_->holdingBreath);
  EXPECT_NEAR(walker_->diveStartTime, dived, 0.03f);
  EXPECT_FALSE(walker_->crouched);  // crouching is for dry land
  Run(0.5f);
  input_->crouchHold = false;
  EXPECT_LT(walker_->swimmingVerticalSpeed, -1);

  In().SetButton("Jump", true);
  ASSERT_TRUE(RunUntil([&] { return !walker_->belowWater; }, 4));
  EXPECT_FALSE(walker_->canWaterJump);  // pushing up with the breath held
  Run(0.5f);
  EXPECT_FLOAT_EQ(walker_->swimmingVerticalSpeed, 0);
  In().SetButton("Jump", false);
  Run(0.1f);
  EXPECT_TRUE(walker_->canWaterJump);
  EXPECT_FALSE(walker_->holdingBreath);
  // The view just out of the water: the camera's follow lag carries the body a little past the
  // point where the view clears the surface.
  EXPECT_GT(camera_->transform()->position().y, 6);
  EXPECT_LT(camera_->transform()->position().y, 6.35f);

  Walk(0, 1);
  Run(3);
  EXPECT_NEAR(MeanFlatSpeed(0.5f), walker_->swimSpeed, 0.15f);
  EXPECT_FALSE(walker_->canRun);
}

TEST_F(WalkerWaterTest, HeldBreathDrownsFromTenSecondsHurtsFromFifteenAndGaspsOnceOnSurfacing) {
  Build();
  Run(0.5f);
  const float dived = Now();
  walker_->holdingBreath = true;
  walker_->diveStartTime = dived;

  // The clock moves in frames and physics steps: each time is met within a frame or two.
  ASSERT_TRUE(RunUntil([&] { return walker_->drowning; }, 11));
  EXPECT_NEAR(Now() - dived, 10, 0.05f);
  EXPECT_FLOAT_EQ(player_->hitPoints, 100);
  // The first hurt 15 s after the dive, then each 1.75 s after the one before.
  float last = dived;
  for (float wait : {15.0f, 1.75f, 1.75f}) {
    const float before = player_->hitPoints;
    ASSERT_TRUE(RunUntil([&] { return player_->hitPoints < before; }, 16)) << wait;
    EXPECT_NEAR(Now() - last, wait, 0.05f);
    EXPECT_FLOAT_EQ(before - player_->hitPoints, 7);
    last = Now();
  }
  EXPECT_EQ(Plays("gasp"), 0);

  walker_->holdingBreath = false;
  Run(1);
  EXPECT_FALSE(walker_->drowning);
  EXPECT_EQ(Plays("gasp"), 1);
  EXPECT_FLOAT_EQ(player_->hitPoints, 100 - 21);
}

TEST_F(WalkerWaterTest, AnInvulnerablePlayerNeitherDrownsNorHurts) {
  Build();
  Run(0.5f);
  player_->invulnerable = true;
  walker_->holdingBreath = true;
  walker_->diveStartTime = Now();
  Run(17);
  EXPECT_FALSE(walker_->drowning);
  EXPECT_FLOAT_EQ(player_->hitPoints, 100);
}

TEST_F(WalkerWaterTest, ALadderClimbsOntoTheLedgeAndLeavingItEndsTheClimb) {
  Build();
  // A 3 m ledge whose face is 2 m ahead, the ladder's volume before it reaching 0.6 m above.
  Block("Ledge", {0, 1.5f, 4}, {4, 3, 4}, "Stone");
  Obj("Ladder").At({0, 1.8f, 1.6f})
      .With<engine::BoxCollider>([](engine::BoxCollider& b) {
        b.isTrigger = true;
        b.size = {1.2f, 3.6f, 0.8f};
      })
      .With<Ladder>()
      .Build();
  Run(0.5f);
  input_->sprintHold = false;
  Walk(0, 1);
  ASSERT_TRUE(RunUntil([&] { return walker_->climbing; }, 2));
  const float start = Pos().y;
  Run(1);
  EXPECT_GT(Pos().y, start + 0.2f);  // looking level, pushing on climbs slowly
  EXPECT_FALSE(rb_->useGravity);

  // The jump button climbs fast and never jumps off the ladder.
  Walk(0, 0);
  In().SetButton("Jump", true);
  ASSERT_TRUE(RunUntil([&] { return Pos().y > 4.2f; }, 3));
  EXPECT_TRUE(walker_->climbing);
  EXPECT_FALSE(walker_->jumping);
  In().SetButton("Jump", false);
  walker_->noClimbingSfx = true;
  walker_->jumpBtn = true;

  Walk(0, 1);
  ASSERT_TRUE(RunUntil([&] { return !walker_->climbing; }, 3));
  const float left = Now();
  EXPECT_FALSE(walker_->jumpBtn);
  EXPECT_FALSE(walker_->noClimbingSfx);
  EXPECT_NEAR(walker_->landStartTime, left, 0.03f);
  Walk(0, 0);
  Run(1);
  EXPECT_NEAR(Pos().y, 4, 0.05f);  // standing on the ledge
  EXPECT_GT(Pos().z, 2);
  EXPECT_TRUE(rb_->useGravity);
}

}  // namespace
}  // namespace game
