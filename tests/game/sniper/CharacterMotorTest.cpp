// The sniper rig's walker on a floor: walking at its speed, the run boost, a jump that lands.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/sniper/CharacterMotor.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace character_motor_test {

using engine::Vector3;
using testing_support::Obj;

class SniperWalker : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0.
    Obj("Floor").At(Vector3(0, -0.5f, 0)).With<engine::BoxCollider>([](engine::BoxCollider& b) {
      b.size = Vector3(200, 1, 200);
    }).Build();
    // Starts slightly above the height of about 1 at which the walker rests, so it has to drop
    // onto the floor first.
    rig_ = Obj("Rig").At(Vector3(0, 1.1f, 0)).With<engine::CharacterController>().With<CharacterMotor>().Build();
    motor_ = rig_->GetComponent<CharacterMotor>();
    w_.StepSeconds(0.5f);  // settles on the floor
  }

  testing_support::TestWorld w_;
  engine::GameObject* rig_ = nullptr;
  CharacterMotor* motor_ = nullptr;
};

TEST_F(SniperWalker, WalksAtItsSpeedAndFasterWithTheBoost) {
  ASSERT_TRUE(motor_->grounded);
  struct Case {
    const char* label;
    float boost;
    float speed;
  } cases[] = {{"Walk", 1, 6}, {"Run", 1.7f, 6 * 1.7f}};
  // The cases run on the same walker without a stop between them, so each gets half a second to
  // reach its own speed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    motor_->boostMults = c.boost;
    motor_->inputMoveDirection = Vector3(1, 0, 0);
    w_.StepSeconds(0.5f);  // up to speed
    // Taken once the speed is steady, so the distance covered in the next second equals the speed:
    // 6 units walking, 10.2 with the boost of 1.7.
    const float from = rig_->transform()->position().x;
    w_.StepSeconds(1);
    EXPECT_NEAR(rig_->transform()->position().x - from, c.speed, 0.3f);
    EXPECT_NEAR(rig_->transform()->position().y, 1, 0.15f) << "stays on the floor";
  }
  motor_->inputMoveDirection = Vector3(0, 0, 0);
  // Time to come to a halt; after it the walker may not drift at all.
  w_.StepSeconds(0.5f);
  const float stopped = rig_->transform()->position().x;
  w_.StepSeconds(0.5f);
  EXPECT_NEAR(rig_->transform()->position().x, stopped, 1e-3f);
}

TEST_F(SniperWalker, AJumpRisesAndLands) {
  // The fixture has already let the rig settle, so this is the resting height that the landing is
  // compared with.
  const float floorY = rig_->transform()->position().y;
  motor_->inputJump = true;
  w_.StepFrames(10);
  // Released before the landing, so no jump input is held when grounded is checked.
  motor_->inputJump = false;
  EXPECT_GT(rig_->transform()->position().y, floorY + 0.3f);
  w_.StepSeconds(1.5f);
  EXPECT_TRUE(motor_->grounded);
  EXPECT_NEAR(rig_->transform()->position().y, floorY, 0.05f);
}

}  // namespace character_motor_test
}  // namespace game
