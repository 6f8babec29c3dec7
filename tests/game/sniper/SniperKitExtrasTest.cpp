// The sniper kit's mouse look and patrol walker.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "game/sniper/SniperKitExtras.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace sniper_kit_extras_test {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// Pitch follows the mouse within straight up and down; the body turns with the sideways mouse.
TEST(SniperKitMouseLook, PitchIsClampedAndTheBodyTurns) {
  testing_support::TestWorld w(0.25f);
  w.world().CreateScene("1");
  GameObject* body = Obj("Body").Children({Obj("Head").With<CameraMovement>()}).Build();
  auto* look = body->transform()->Find("Head")->gameObject()->GetComponent<CameraMovement>();
  look->player = body->transform();
  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.SetAxis("Mouse Y", -1);
  input.SetAxis("Mouse X", 1);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(look->rotationOnX, 22.5f);
  EXPECT_NEAR(engine::EulerAngles(body->transform()->rotation()).y, 22.5f, 1e-3f);
  w.StepFrames(8);
  EXPECT_FLOAT_EQ(look->rotationOnX, 90);
}

// A walker with nothing under it falls ever faster and keeps within its patrol square.
TEST(SniperKitWalker, WandersWithinItsPatrolAndFallsWithNothingBelow) {
  testing_support::TestWorld w;
  w.world().CreateScene("1");
  GameObject* walker = Obj("Walker").With<engine::CharacterController>().With<Enemy>([](Enemy& e) {
                                        e.PatolDistance = 5;
                                      }).Build();
  auto* enemy = walker->GetComponent<Enemy>();
  w.StepFrames(1);
  EXPECT_EQ(enemy->characterController.get(), walker->GetComponent<engine::CharacterController>());
  float lastFall = 0;
  for (int i = 0; i < 30; ++i) {
    w.StepFrames(1);
    EXPECT_LT(enemy->fallvelocity, lastFall);
    lastFall = enemy->fallvelocity;
    EXPECT_LE(std::abs(enemy->targetPosition.x), 5);
    EXPECT_LE(std::abs(enemy->targetPosition.z), 5);
    EXPECT_TRUE(enemy->state == 0 || enemy->state == 1);
    EXPECT_GE(enemy->timethink, 0 - w.dt());
  }
  EXPECT_LT(walker->transform()->position().y, -1);
}

}  // namespace sniper_kit_extras_test
}  // namespace game
