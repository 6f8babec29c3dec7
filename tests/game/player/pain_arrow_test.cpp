// The pain arrow: its roll toward the last attacker as seen from the player, and its hiding two
// seconds after each hit.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Mathf.h"
#include "game/player/PainDirectionIndicator.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::Obj;

// The arrow starts inactive so that a hit can be seen to show it. The indicator gets its arrow and
// player first and is then initialised by hand.
class PainArrow : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    player_ = Obj("Player").At({10, 0, -4}).Build();
    GameObject* hud = Obj("Pain Arrow").With<PainDirectionIndicator>().Children({Obj("Arrow").Inactive()}).Build();
    arrow_ = hud->transform()->GetChild(0)->gameObject();
    indicator_ = hud->GetComponent<PainDirectionIndicator>();
    indicator_->arrow = arrow_->transform();
    indicator_->Player = player_->transform();
    indicator_->Init();
    shooter_ = Obj("Shooter").Build();
    w_.StepFrames(1);
  }

  testing_support::TestWorld w_;
  GameObject* player_ = nullptr;
  GameObject* arrow_ = nullptr;
  GameObject* shooter_ = nullptr;
  PainDirectionIndicator* indicator_ = nullptr;
};

TEST_F(PainArrow, RollsTowardTheAttackerAroundTheScreenCentre) {
  struct Case {
    const char* name;
    float playerYaw;
    engine::Vector3 offset;  // attacker from the player, in the world
    float roll;
  };
  // The expected roll is 180 plus the attacker's bearing, clockwise from where the player faces:
  // ahead 0 gives 180, right 90 gives 270, right and behind 135 gives 315. A player turned by 90
  // has an attacker at +X straight ahead. Height doesn't count: 8 m up and behind rolls as plain
  // behind.
  const Case cases[] = {
      {"behind", 0, {0, 0, -5}, 360},   {"right", 0, {5, 0, 0}, 270},      {"ahead", 0, {0, 0, 5}, 180},
      {"left", 0, {-5, 0, 0}, 90},      {"ahead, turned", 90, {5, 0, 0}, 180}, {"above, behind", 0, {0, 8, -5}, 360},
      {"right and behind", 0, {5, 0, -5}, 315},
  };
  EXPECT_EQ(PainDirectionIndicator::Instance.get(), indicator_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_->transform()->SetEulerAngles({0, c.playerYaw, 0});
    // The player stands away from the origin, so a bearing taken from the attacker's world
    // position alone would be wrong.
    shooter_->transform()->SetPosition(player_->transform()->position() + c.offset);
    indicator_->PointArrow(shooter_);
    // Ticked by hand, so no time passes and none of the pending hides comes due between cases.
    indicator_->Tick();
    EXPECT_TRUE(arrow_->activeSelf());
    const engine::Vector3 angles = arrow_->transform()->localEulerAngles();
    // Compared as an angle difference, so 360 and 0 count as the same roll.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.z, c.roll), 0, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.y, 180), 0, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.x, 0), 0, 1e-3f);
  }
}

TEST_F(PainArrow, EachHitHidesTheArrowTwoSecondsLater) {
  indicator_->PointArrow(shooter_);
  w_.StepSeconds(1.5f);
  indicator_->PointArrow(shooter_);
  // The second hit came at 1.5 s; this is 1.95 s, just before the first hit's hide at 2 s.
  w_.StepSeconds(0.45f);
  EXPECT_TRUE(arrow_->activeSelf());
  w_.StepSeconds(0.1f);
  EXPECT_FALSE(arrow_->activeSelf()) << "the first hit's hide, 2 s after it";
  EXPECT_TRUE(indicator_->IsInvoking("deactiveArrow"));
  // Reaches 3.55 s, past the second hide at 3.5 s.
  w_.StepSeconds(1.5f);
  EXPECT_FALSE(arrow_->activeSelf()) << "the second hide finds it hidden";
  EXPECT_FALSE(indicator_->IsInvoking("deactiveArrow"));

  indicator_->PointArrow(shooter_);
  indicator_->PointArrow(shooter_);
  // One call drops the hides of both hits; 2.5 s later either would have run.
  indicator_->CancelInvokeArrow();
  w_.StepSeconds(2.5f);
  EXPECT_TRUE(arrow_->activeSelf()) << "every pending hide was cancelled";
}

TEST_F(PainArrow, TurnsOnlyWithATargetThePlayerAndTheArrow) {
  // An angle the test can recognise: as long as it stays at 45, Tick has not turned the arrow.
  arrow_->transform()->SetLocalEulerAngles({0, 0, 45});
  indicator_->Tick();
  EXPECT_NEAR(arrow_->transform()->localEulerAngles().z, 45, 1e-3f) << "no target yet";

  indicator_->Target = shooter_;
  indicator_->Player = nullptr;
  indicator_->Tick();
  EXPECT_NEAR(arrow_->transform()->localEulerAngles().z, 45, 1e-3f);

  indicator_->arrow = nullptr;
  indicator_->PointArrow(shooter_);  // an arrow-less HUD still takes the hit
  EXPECT_EQ(indicator_->Target.get(), shooter_);
  // Long enough for the hide to run while there is no arrow, which must log no error.
  w_.StepSeconds(2.1f);
  EXPECT_TRUE(w_.Errors().empty());

  engine::Destroy(shooter_);
  w_.StepFrames(1);
  // Arrow and player are put back, so the destroyed attacker is the one thing still lacking.
  indicator_->arrow = arrow_->transform();
  indicator_->Player = player_->transform();
  indicator_->Tick();  // the attacker is gone
  EXPECT_NEAR(arrow_->transform()->localEulerAngles().z, 45, 1e-3f);
}

}  // namespace
}  // namespace game
