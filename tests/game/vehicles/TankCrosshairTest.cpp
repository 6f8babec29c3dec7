// The extra view rigs of the tank scenes: the dynamic crosshair's spread ease, wiggle hold and
// spin, its per-kind image switches, the touch-drag look, the pinned camera, the follow camera
// and the averaged mouse look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicles/CameraLookAt.h"
#include "game/vehicles/CameraRotation.h"
#include "game/vehicles/Crosshair.h"
#include "game/vehicles/ShakeCamera.h"
#include "game/vehicles/SmoothMouseLook1.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::Crosshair2;
using testing_support::Obj;

float CrosshairSignedDegrees(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

class TankCrosshairTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w{0.01f};

  // A crosshair with four parts, up, down, left and right.
  template <class C = Crosshair2>
  C* MakeCrosshair(const std::string& name = "Crosshair") {
    GameObject* obj = Obj(name).Children({Obj("Up").With<engine::RectTransform>().With<engine::Image>(),
                                          Obj("Down").With<engine::RectTransform>().With<engine::Image>(),
                                          Obj("Left").With<engine::RectTransform>().With<engine::Image>(),
                                          Obj("Right").With<engine::RectTransform>().With<engine::Image>(),
                                          Obj("Label").Children({Obj("Dot").With<engine::Image>()})})
                          .Build();
    C* c = obj->AddComponent<C>();
    const std::vector<Vector2> dirs = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) c->parts.push_back({obj->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>(), dirs[i]});
    return c;
  }
  static Vector2 PartAt(Crosshair2* c, int i) {
    return c->parts[i].image->gameObject()->template GetComponent<engine::RectTransform>()->anchoredPosition;
  }
};

// A spread change eases from rest to its target within spreadSpeed, rising all the way, places
// every part at spread x its direction, and then holds.
TEST_F(TankCrosshairTest, SpreadEasesToItsTargetAndHolds) {
  Crosshair2* c = MakeCrosshair();
  w.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(c->currentSpread, 15);
  EXPECT_FALSE(c->isSpreadWorking);
  c->ChangeCursorSpread(40);
  float last = c->currentSpread;
  for (int i = 0; i < 20; ++i) {
    w.StepFrames(1);
    EXPECT_GE(c->currentSpread, last);
    last = c->currentSpread;
  }
  EXPECT_NEAR(c->currentSpread, 40, 0.01f);
  w.StepSeconds(2);
  EXPECT_FLOAT_EQ(c->currentSpread, 40);
  EXPECT_FALSE(c->isSpreadWorking);
  EXPECT_FLOAT_EQ(PartAt(c, 0).y, 40);
  EXPECT_FLOAT_EQ(PartAt(c, 1).y, -40);
  EXPECT_FLOAT_EQ(PartAt(c, 2).x, -40);
  EXPECT_FLOAT_EQ(PartAt(c, 3).x, 40);
}

// A wiggle holds the wide spread while its timer, which grows by one frame time per finished
// ease, stays below the limit; then it eases back to the resting spread and stops.
TEST_F(TankCrosshairTest, WiggleHoldsUntilItsTimerReachesTheLimit) {
  Crosshair2* c = MakeCrosshair();
  c->wiggleSpreadMaxTimer = 0.05f;  // five eases of 0.21 s at 100 frames a second
  w.StepSeconds(0.5f);
  c->WiggleCrosshair();
  w.StepSeconds(0.8f);
  EXPECT_TRUE(c->wiggle);
  EXPECT_NEAR(c->currentSpread, 50, 0.01f);
  EXPECT_LT(c->wiggleTimer, 0.05f);  // 0.8 s on, the timer has seen only a few frame times
  w.StepSeconds(1.7f);
  EXPECT_FALSE(c->wiggle);
  EXPECT_FALSE(c->isSpreadWorking);
  EXPECT_FLOAT_EQ(c->currentSpread, 15);
  EXPECT_FLOAT_EQ(c->wiggleTimer, 0);
}

TEST_F(TankCrosshairTest, NoSpreadChangeWhenSpreadIsNotAllowed) {
  Crosshair2* c = MakeCrosshair();
  c->spreadWhileRotating = true;
  c->rotationSpread = 30;
  w.StepSeconds(0.5f);
  c->allowSpread = false;
  c->ChangeCursorSpread(40);
  c->WiggleCrosshair();
  c->rotateCursor(0.3f);
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(c->currentSpread, 15);
  EXPECT_FALSE(c->wiggle);
  EXPECT_FALSE(c->isSpreadWorking);
}

// One second of spin at half a turn a second rolls the crosshair through about 180 degrees, then
// it snaps back to its starting rotation; a spread-while-spinning goes out and back.
TEST_F(TankCrosshairTest, SpinRollsThenSnapsBack) {
  Crosshair2* c = MakeCrosshair();
  c->transform()->SetEulerAngles({0, 0, 10});
  c->spreadWhileRotating = true;
  c->rotationSpread = 30;
  w.StepFrames(1);
  c->rotateCursor(1);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(CrosshairSignedDegrees(c->transform()->eulerAngles().z), 10 + 90, 2);
  EXPECT_NEAR(c->currentSpread, 30, 0.01f);
  w.StepSeconds(0.49f);
  EXPECT_NEAR(CrosshairSignedDegrees(c->transform()->eulerAngles().z), 10 + 180 - 360, 2);
  w.StepSeconds(0.05f);
  EXPECT_FALSE(c->isRotating);
  EXPECT_NEAR(engine::Angle(c->transform()->rotation(), c->defaultRotation), 0, 1e-3f);
  w.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(c->currentSpread, 15);
  // Not allowed: no spin at all.
  c->allowRotating = false;
  c->rotateCursor(1);
  EXPECT_FALSE(c->isRotating);
}

// The image switches act on the direct children of the crosshair of that kind that started last.
TEST_F(TankCrosshairTest, ImageSwitchesActOnTheLastCrosshairOfTheirKind) {
  Crosshair2* first = MakeCrosshair("First");
  w.StepFrames(1);
  Crosshair2* second = MakeCrosshair("Second");
  game::Crosshair3* other = MakeCrosshair<game::Crosshair3>("Other");
  w.StepFrames(1);
  EXPECT_EQ(Crosshair2::ThisRef.get(), second->gameObject());
  EXPECT_EQ(game::Crosshair3::ThisRef.get(), other->gameObject());
  auto images = [](engine::Component* c) {
    std::vector<bool> on;
    for (int i = 0; i < 4; ++i) on.push_back(c->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>()->enabled());
    return on;
  };
  const std::vector<bool> allOn(4, true), allOff(4, false);
  Crosshair2::DisableCursorImage();
  EXPECT_EQ(images(second), allOff);
  EXPECT_EQ(images(first), allOn);
  EXPECT_EQ(images(other), allOn);
  EXPECT_TRUE(second->transform()->Find("Label/Dot")->gameObject()->GetComponent<engine::Image>()->enabled());
  Crosshair2::EnableCursorImage();
  EXPECT_EQ(images(second), allOn);
}

// Finger 0 dragged across the screen: 180 degrees of yaw per width, -90 of pitch per height,
// carried on from the angles the drag began with; a second finger does nothing.
TEST_F(TankCrosshairTest, TouchDragTurnsTheView) {
  engine::Screen::width = 800;
  engine::Screen::height = 400;
  GameObject* cam = Obj("Camera").With<game::CameraRotation>().Build();
  auto* look = cam->GetComponent<game::CameraRotation>();
  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.BeginTouch(0, {100, 100});
  w.StepFrames(1);
  input.MoveTouch(0, {500, 300});
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(look->xAngle, 90);
  EXPECT_FLOAT_EQ(look->yAngle, -45);
  EXPECT_NEAR(engine::Angle(cam->transform()->rotation(), engine::Euler(-45, 90, 0)), 0, 1e-3f);
  input.BeginTouch(1, {0, 0});
  w.StepFrames(1);
  input.MoveTouch(1, {800, 400});
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(look->xAngle, 90);
  input.EndTouch(1);
  input.EndTouch(0);
  w.StepFrames(2);
  input.BeginTouch(0, {400, 200});
  w.StepFrames(1);
  input.MoveTouch(0, {0, 200});
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(look->xAngle, 0);
  EXPECT_FLOAT_EQ(look->yAngle, -45);
}

TEST_F(TankCrosshairTest, ShakeCameraHoldsItsStartingLocalPosition) {
  GameObject* rig = Obj("Rig").At({3, 0, 0}).Children({Obj("Cam").At({0, 2, -4}).With<game::ShakeCamera>()}).Build();
  engine::Transform* cam = rig->transform()->GetChild(0);
  w.StepFrames(1);
  cam->SetLocalPosition({1, 1, 1});
  rig->transform()->SetPosition({10, 0, 0});
  w.StepFrames(1);
  EXPECT_EQ(cam->localPosition(), Vector3(0, 2, -4));
  EXPECT_EQ(cam->position(), Vector3(10, 2, -4));
}

// The follow camera turns toward the target's yaw by rotationDamping x frame time of the short
// way each frame, and rises by heightDamping of the gap; in the end it sits behind and above.
TEST_F(TankCrosshairTest, FollowCameraSettlesBehindAndAbove) {
  GameObject* target = Obj("Tank").Build();
  target->transform()->SetEulerAngles({0, 90, 0});
  GameObject* cam = Obj("Camera").At({0, 0, -10}).With<game::CameraLookAt>().Build();
  cam->GetComponent<game::CameraLookAt>()->target = target->transform();
  w.StepFrames(1);
  // One frame: 3% of the 90 degrees and 2% of the 5 up.
  EXPECT_NEAR(cam->transform()->position().y, 0.1f, 1e-4f);
  const float yaw = 90 * 0.03f;
  const Vector3 expect = -Vector3(std::sin(yaw * engine::Mathf::Deg2Rad), 0, std::cos(yaw * engine::Mathf::Deg2Rad)) * 10.0f;
  EXPECT_NEAR(cam->transform()->position().x, expect.x, 1e-3f);
  EXPECT_NEAR(cam->transform()->position().z, expect.z, 1e-3f);
  w.StepSeconds(10);
  EXPECT_NEAR(cam->transform()->position().x, -10, 1e-2f);
  EXPECT_NEAR(cam->transform()->position().y, 5, 1e-2f);
  EXPECT_NEAR(cam->transform()->position().z, 0, 1e-2f);
  const Vector3 toTarget = engine::Normalized(target->transform()->position() - cam->transform()->position());
  EXPECT_NEAR(engine::Dot(cam->transform()->forward(), toTarget), 1, 1e-4f);
}

TEST_F(TankCrosshairTest, ClampAngleKeepsTheSignedRemainder) {
  struct Row {
    float angle, min, max, expect;
  };
  for (const Row& r : {Row{370, -360, 360, 10}, Row{-370, -360, 360, -10}, Row{720, -360, 360, 0}, Row{100, -60, 60, 60},
                       Row{-420, -60, 60, -60}, Row{45, -60, 60, 45}}) {
    EXPECT_FLOAT_EQ(game::SmoothMouseLook1::ClampAngle(r.angle, r.min, r.max), r.expect) << r.angle;
  }
}

// A steady mouse input: once the window is full the average trails the accumulated angle by 9
// frames of input; pitch stops at its limit; a yaw-only look ignores the vertical axis.
TEST_F(TankCrosshairTest, MouseLookAveragesTheRecentAngles) {
  GameObject* head = Obj("Head").With<game::SmoothMouseLook1>().Build();
  head->transform()->SetLocalRotation(engine::Euler(0, 30, 0));
  auto* look = head->GetComponent<game::SmoothMouseLook1>();
  auto& input = w.world().GetSystem<engine::InputSystem>();
  w.StepFrames(1);
  input.SetAxis("Mouse X", 0.1f);  // 1.5 degrees a frame
  input.SetAxis("Mouse Y", 1);     // 15 degrees a frame
  w.StepFrames(30);
  EXPECT_EQ(look->rotArrayX.size(), 19u);
  EXPECT_NEAR(look->rotationX, 30 * 1.5f, 1e-3f);
  EXPECT_NEAR(look->rotAverageX, (30 - 9) * 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(look->rotAverageY, 60);
  const engine::Quaternion expect = engine::Euler(0, 30, 0) * engine::AngleAxis(look->rotAverageX, {0, 1, 0}) *
                                    engine::AngleAxis(60, {-1, 0, 0});
  EXPECT_NEAR(engine::Angle(head->transform()->localRotation(), expect), 0, 1e-2f);

  look->axes = game::SmoothMouseLook1::RotationAxes::MouseX;
  const float pitchBefore = look->rotationY;
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(look->rotationY, pitchBefore);
  const engine::Quaternion yawOnly = engine::Euler(0, 30, 0) * engine::AngleAxis(look->rotAverageX, {0, 1, 0});
  EXPECT_NEAR(engine::Angle(head->transform()->localRotation(), yawOnly), 0, 1e-2f);
}

}  // namespace
