// The tank levels' orbit camera: the start angles per level, the orbit from touch look with its
// pitch limit, the automatic turn around a wreck, the frozen orbit, the blocked view easing toward
// the turret and back, and the angle helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/vehicles/KrellCamera.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::KrellCamera;

class TankCamera : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* tank = nullptr;
  GameObject* camera = nullptr;

  // The rig wakes once its fields are set, as a scene file gives them.
  KrellCamera* Rig(int level, const Vector3& cameraEuler = {10, 20, 0},
                   const std::function<void(KrellCamera&)>& init = {}) {
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    w.world().CreateScene("TankMode");
    tank = GameObject::Create("Tank");
    GameObject::Create("Turret")->transform()->SetParent(tank->transform(), false);
    tank->transform()->GetChild(0)->SetLocalPosition({0, 2, 0});
    camera = GameObject::Create("Main Camera");
    camera->transform()->SetLocalRotation(engine::Euler(cameraEuler));
    GameObject* rig = GameObject::Create("Tank Camera Rig");
    rig->SetActive(false);
    auto* orbit = rig->AddComponent<KrellCamera>();
    orbit->CameraObj = camera;
    if (init) init(*orbit);
    rig->SetActive(true);
    return orbit;
  }
  engine::InputSystem& input() { return w.world().GetSystem<engine::InputSystem>(); }
};

// Levels 1, 3, 5, 6, 7, 9 and 10 start from their own pair, taken as (yaw, pitch); levels 2, 4 and
// 8 keep the camera's own angles (its x angle as yaw, its y angle as pitch).
TEST_F(TankCamera, StartAnglesByLevel) {
  struct Case {
    int level;
    float x, y;
    bool applied;
  };
  const Case cases[] = {{1, 1, 2, true},    {2, 10, 20, false}, {3, 3, 4, true},   {4, 10, 20, false},
                        {5, 5, 6, true},    {6, 13, 14, true},  {7, 7, 8, true},   {8, 10, 20, false},
                        {9, 9, 10, true},   {10, 15, 16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    KrellCamera* orbit = Rig(c.level, {10, 20, 0}, [](KrellCamera& k) {
      k.xv = 1, k.yv = 2, k.xv2 = 3, k.yv2 = 4, k.xv3 = 5, k.yv3 = 6, k.xv4 = 7, k.yv4 = 8;
      k.xv5 = 9, k.yv5 = 10, k.xv6 = 11, k.yv6 = 12, k.xv7 = 13, k.yv7 = 14, k.xv8 = 15, k.yv8 = 16;
    });
    EXPECT_EQ(KrellCamera::Instance.get(), orbit);
    EXPECT_NEAR(orbit->x, c.x, 1e-3f);
    EXPECT_NEAR(orbit->y, c.y, 1e-3f);
    EXPECT_EQ(orbit->OnlyOnceXV, !c.applied);
  }
}

// A level-1 start at the defaults is yaw 2.27 and pitch 75.45, which the first orbit frame clamps to
// 40; the rig then sits behind and above the tank along the orbit, the camera glued to it.
TEST_F(TankCamera, DefaultLevelOneStartIsClampedOnTheFirstFrame) {
  KrellCamera* orbit = Rig(1);
  EXPECT_FLOAT_EQ(orbit->x, 2.27f);
  EXPECT_FLOAT_EQ(orbit->y, 75.45f);
  orbit->tank = tank->transform();
  tank->transform()->SetPosition({5, 0, 5});
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(orbit->y, 40);
  const engine::Quaternion q = engine::Euler(40, 2.27f, 0);
  const Vector3 want = Vector3{5, 0, 5} + q * Vector3{0, 3.5f, -15};
  EXPECT_NEAR(glm::length(orbit->transform()->position() - want), 0, 1e-4f);
  EXPECT_NEAR(glm::length(camera->transform()->position() - want), 0, 1e-4f);
  EXPECT_GT(std::fabs(glm::dot(camera->transform()->rotation(), q)), 0.99999f);
}

// Touch look turns the orbit; the pitch never leaves the limits; a destroyed tank is circled a
// degree a frame, past 360 without wrapping; a frozen orbit keeps its angles; no tank, no camera.
TEST_F(TankCamera, OrbitFollowsLookWithinThePitchLimits) {
  KrellCamera* orbit = Rig(2, {0, 0, 0});
  w.StepFrames(3);
  EXPECT_EQ(camera->transform()->position(), (Vector3{0, 0, 0})) << "without a tank nothing moves";
  orbit->tank = tank->transform();
  input().SetAxis("Mouse X", 3);
  input().SetAxis("Mouse Y", -4);
  w.StepFrames(5);
  EXPECT_FLOAT_EQ(orbit->x, 15);
  EXPECT_FLOAT_EQ(orbit->y, 20);
  w.StepFrames(20);
  EXPECT_FLOAT_EQ(orbit->y, 40);
  input().SetAxis("Mouse Y", 10);
  w.StepFrames(20);
  EXPECT_FLOAT_EQ(orbit->y, -20);

  orbit->RunUpdate = false;
  w.StepFrames(5);
  EXPECT_FLOAT_EQ(orbit->x, 15 + 3 * 20 + 3 * 20);
  EXPECT_FLOAT_EQ(orbit->y, -20);

  orbit->RunUpdate = true;
  orbit->Destroyed = true;
  const float yaw = orbit->x;
  w.StepFrames(400);
  EXPECT_FLOAT_EQ(orbit->x, yaw + 400) << "input ignored, no wrap";
  EXPECT_FLOAT_EQ(orbit->y, -20);
}

// A blocked view (with occlusion handling on) marks the camera and eases it toward the turret point;
// once clear it eases back to the rig instead of jumping, until the mark is reset.
TEST_F(TankCamera, BlockedViewEasesTowardTheTurretAndBack) {
  KrellCamera* orbit = Rig(2, {0, 0, 0}, [](KrellCamera& k) {
    k.CheckCamCollision = true;
    k.CamOcclusion = 1 << 9;
    k.camera_offset = {0, 0.5f, 0};
  });
  orbit->tank = tank->transform();
  w.StepFrames(1);
  EXPECT_FALSE(orbit->Inside_CheckCamCollision);
  const Vector3 rigAt = orbit->transform()->position();
  EXPECT_EQ(camera->transform()->position(), rigAt);

  // A wall between the rig and the tank, on an occluding layer.
  GameObject* wall = GameObject::Create("Wall");
  wall->layer = 9;
  wall->transform()->SetPosition({0, 3.5f, -7});
  wall->AddComponent<engine::BoxCollider>()->size = {6, 6, 0.5f};
  engine::Physics::SyncTransforms();
  w.StepFrames(1);
  EXPECT_TRUE(orbit->Inside_CheckCamCollision);
  const Vector3 turretPoint = Vector3{0, 2, 0} - Vector3{0, 0.5f, 0};
  const float t = w.dt();
  EXPECT_NEAR(glm::length(camera->transform()->position() - (rigAt + (turretPoint - rigAt) * t)), 0, 1e-4f);
  w.StepFrames(120);
  EXPECT_LT(glm::length(camera->transform()->position() - turretPoint), 2.5f);

  wall->SetActive(false);
  const Vector3 before = camera->transform()->position();
  w.StepFrames(1);
  EXPECT_NEAR(glm::length(camera->transform()->position() - (before + (rigAt - before) * t)), 0, 1e-4f)
      << "eases back, not glued";
  orbit->Inside_CheckCamCollision = false;  // as the HUD freeze resets it
  w.StepFrames(1);
  EXPECT_EQ(camera->transform()->position(), rigAt);
}

TEST_F(TankCamera, AngleHelpers) {
  struct Case {
    float angle, min, max, want;
  };
  const Case cases[] = {{-370, -20, 40, -10}, {370, -20, 40, 10},  {-400, -180, 180, -40},
                        {50, -20, 40, 40},    {-30, -20, 40, -20}, {725, 0, 720, 365}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(KrellCamera::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;

  KrellCamera* orbit = Rig(2);
  orbit->CameraRotationAccordingToTankPosition(12, 190);
  EXPECT_FLOAT_EQ(orbit->y, 12) << "the first argument is the pitch";
  EXPECT_FLOAT_EQ(orbit->x, 190);
}

}  // namespace
