// The sandbox scene as the runner's script plays it: the player walks forward, jumps and looks
// round, and the camera rig follows the walker, dips on landing and turns with the look.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/player/CameraControl.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST(SandboxWalk, ThePlayerWalksJumpsAndLooksAndTheCameraFollows) {
  testing_support::TestWorld w;
  w.world().LoadSceneNow("Sandbox");
  w.StepSeconds(1);
  engine::InputSystem& in = w.world().GetSystem<engine::InputSystem>();
  GameObject* body = GameObject::Find("FPS Player");
  GameObject* pivot = GameObject::Find("Look Pivot");
  GameObject* camera = GameObject::Find("Look Pivot/Main Camera");
  ASSERT_TRUE(body && pivot && camera);
  CameraControl* rig = camera->GetComponent<CameraControl>();

  // Walking forward (the view faces +Z at the start).
  const Vector3 start = body->transform()->position();
  in.SetAxis("Joystick Move Y", 1);
  w.StepSeconds(1);
  in.SetAxis("Joystick Move Y", 0);
  w.StepSeconds(0.5f);
  const Vector3 walked = body->transform()->position();
  EXPECT_GT(walked.z - start.z, 2.0f);
  EXPECT_NEAR(walked.x, start.x, 0.1f);
  EXPECT_NEAR(camera->transform()->position().z, walked.z, 0.05f);
  EXPECT_GT(camera->transform()->position().y, walked.y + 0.5f);

  // A jump: up, back down, and the landing dips the view.
  const float groundY = walked.y;
  in.SetButton("Jump", true);
  w.StepFrames(2);
  in.SetButton("Jump", false);
  float highest = groundY;
  float deepestDip = 0;
  for (int i = 0; i < 120; ++i) {
    w.StepFrames(1);
    highest = std::max(highest, body->transform()->position().y);
    deepestDip = std::min(deepestDip, rig->landValue);
  }
  EXPECT_GT(highest, groundY + 0.3f);
  EXPECT_NEAR(body->transform()->position().y, groundY, 0.05f);
  EXPECT_LT(deepestDip, -0.05f);

  // Looking right turns the view, and the body turns with it.
  in.SetAxis("Horizontal", 1);
  w.StepSeconds(0.5f);
  in.SetAxis("Horizontal", 0);
  w.StepSeconds(0.5f);
  const float yaw = pivot->transform()->eulerAngles().y;
  EXPECT_GT(yaw, 30.0f);
  EXPECT_LT(yaw, 180.0f);
  EXPECT_NEAR(body->transform()->eulerAngles().y, yaw, 1.0f);

  for (const auto& line : w.logs()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace game
