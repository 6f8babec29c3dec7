// The sniper rig's look: smoothing toward the target angles, pitch limits, the decaying recoil
// kick, and the move input reshaped and turned by the rig's yaw.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "game/sniper/CharacterMotor.h"
#include "game/sniper/FPSController.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace fps_controller_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::Obj;

// A rig with the motor, the look controller and two cameras. The main camera comes first among the
// children, which decides which one becomes FPSCamera.
class SniperLook : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    engine::Time::fixedDeltaTime = 0.02f;  // smoothing share 30 x 0.02 = 0.6
    rig_ = Obj("Rig").With<CharacterMotor>().With<FPSController>().Children({
        Obj("Main Camera").With<engine::Camera>(), Obj("GunCamera").With<engine::Camera>()}).Build();
    look_ = rig_->GetComponent<FPSController>();
    gunView_ = rig_->transform()->Find("GunCamera")->gameObject()->GetComponent<engine::Camera>();
    // Assigned by hand before the first frame, so the rifle view is known when the controller
    // starts.
    look_->GunView = gunView_;
    w_.StepFrames(1);
  }

  testing_support::TestWorld w_;
  GameObject* rig_ = nullptr;
  FPSController* look_ = nullptr;
  engine::Camera* gunView_ = nullptr;
};

TEST_F(SniperLook, FirstFrameWiring) {
  EXPECT_EQ(FPSController::Instance.get(), look_);
  EXPECT_EQ(look_->motor.get(), rig_->GetComponent<CharacterMotor>());
  EXPECT_EQ(look_->FPSCamera->GetName(), "Main Camera") << "the first camera among the children";
}

TEST_F(SniperLook, YawFollowsItsTargetWithSmoothing) {
  // One unit of sideways aim moves the target by 15. The first frame closes 0.4 of that gap and
  // gives 6. With no further aim the gap of 9 shrinks to 5.4, which gives 9.6.
  look_->Aim(Vector2(1, 0));
  w_.StepFrames(1);
  EXPECT_FLOAT_EQ(look_->rotationXtemp, 15);
  EXPECT_NEAR(look_->rotationX, 6, 1e-4f) << "keeps 0.6 of the old difference";
  look_->Aim(Vector2(0, 0));
  w_.StepFrames(1);
  EXPECT_NEAR(look_->rotationX, 9.6f, 1e-4f);
  w_.StepFrames(60);
  EXPECT_NEAR(look_->rotationX, 15, 1e-3f);
  EXPECT_NEAR(engine::EulerAngles(rig_->transform()->localRotation()).y, 15, 1e-2f);
}

TEST_F(SniperLook, PitchStaysWithinItsLimits) {
  struct Case {
    float input;
    float limit;
  } cases[] = {{10, 60}, {-10, -60}};
  // The second case begins at the 60 degrees left by the first, so the pitch has to cross the
  // whole range to reach -60.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    look_->Aim(Vector2(0, c.input));
    w_.StepFrames(30);
    EXPECT_FLOAT_EQ(look_->rotationYtemp, c.limit) << "the target never runs past the limit";
    EXPECT_NEAR(look_->rotationY, c.limit, 1e-3f);
  }
}

TEST_F(SniperLook, ARecoilKickDecays) {
  look_->Stun(10);
  w_.StepFrames(20);
  // The kick keeps 0.95 of itself per frame: 10 x 0.95 to the power of 20 is about 3.585.
  EXPECT_NEAR(look_->stunY, 3.585f, 1e-3f);
}

TEST(SniperLookClamp, ClampAngleWrapsOnceThenClamps) {
  // One full turn is added or taken off before the limits apply. So -370 becomes -10 and passes
  // within 60 either way, whereas clamping alone would give -60; 70 needs no turn and is cut to
  // 60.
  struct Case {
    float angle, min, max, out;
  } cases[] = {{-400, -360, 360, -40}, {400, -360, 360, 40}, {70, -60, 60, 60}, {-370, -60, 60, -10}, {30, -60, 60, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.out);
  }
}

TEST_F(SniperLook, MoveIsReshapedAndTurnedByTheYaw) {
  rig_->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
  auto* motor = rig_->GetComponent<CharacterMotor>();
  look_->Move(Vector3(0.5f, 0, 0));
  EXPECT_EQ(look_->direction, Vector3(0.5f, 0, 0)) << "the raw input is kept for the sway";
  // The length of the input is squared, so 0.5 becomes 0.25, and the result is then turned by the
  // rig's rotation.
  const Vector3 expected = rig_->transform()->rotation() * Vector3(0.25f, 0, 0);
  EXPECT_NEAR(engine::Distance(motor->inputMoveDirection, expected), 0, 1e-5f);
  look_->Move(Vector3(0, 0, 3));
  EXPECT_NEAR(engine::Magnitude(motor->inputMoveDirection), 1, 1e-5f) << "full deflection caps at 1";
  // A zero input has no direction to normalise, so the result must be exactly zero; a NaN would
  // fail this comparison.
  look_->Move(Vector3(0, 0, 0));
  EXPECT_EQ(motor->inputMoveDirection, Vector3(0, 0, 0));
}

TEST_F(SniperLook, RifleViewBoostAndJump) {
  // The argument says whether the rifle view is on: false switches the gun camera off and true
  // switches it back on, the reverse of what the method's name suggests.
  look_->HideGun(false);
  EXPECT_FALSE(gunView_->enabled());
  look_->HideGun(true);
  EXPECT_TRUE(gunView_->enabled());
  look_->Boost(1.7f);
  look_->Jump(true);
  EXPECT_FLOAT_EQ(look_->motor->boostMults, 1.7f);
  EXPECT_TRUE(look_->motor->inputJump);
}

}  // namespace fps_controller_test
}  // namespace game
