// The player's tank hull on real wheel colliders over a ground box: the brake and direction
// latches, the throttle snap, steering toward the camera, the speed cap, the recoil hinge hand-off,
// the wheel table per model, wheel and bone placement, the track scroll axis, dust and exhaust.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/missions/TempGameManager.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankTurret.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::WheelCollider;
using game::TankController;

struct TankRig {
  GameObject* hull = nullptr;
  TankController* drive = nullptr;
  engine::Rigidbody* body = nullptr;
  game::FireScript* gun = nullptr;
  GameObject* camera = nullptr;
  std::vector<WheelCollider*> left, right;
  std::vector<engine::Transform*> leftWheels, rightWheels, leftBones, rightBones;
  GameObject* dust[2] = {nullptr, nullptr};
  GameObject* exhaust = nullptr;
  engine::Renderer* leftTrack = nullptr;
  engine::Renderer* rightTrack = nullptr;
};

struct RigOptions {
  std::string name = "Tank";
  std::string tag = "Untagged";
  int leftCount = 7;
  int rightCount = 7;
  float height = 1.0f;  // hull centre above the ground's top
  bool ground = true;
  bool wheelDust = false;
};

class TankDrive : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;

  engine::InputSystem& input() { return w.world().GetSystem<engine::InputSystem>(); }
  void Stick(float vertical, float horizontal) {
    input().SetAxis("Vertical", vertical);
    input().SetAxis("Horizontal", horizontal);
  }

  GameObject* Child(GameObject* parent, const std::string& name, const Vector3& local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
  }

  TankRig Build(const RigOptions& o = {}) {
    w.world().CreateScene("TankMode");
    auto* level = GameObject::Create("Level")->AddComponent<game::TempGameManager>();
    level->WheelDust = o.wheelDust;
    if (o.ground) {
      GameObject* ground = GameObject::Create("Ground");
      ground->transform()->SetPosition({0, -0.5f, 0});
      ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    }
    TankRig r;
    r.camera = GameObject::Create("Tank Camera");
    r.hull = GameObject::Create(o.name);
    r.hull->tag = o.tag;
    r.hull->transform()->SetPosition({0, o.height, 0});
    r.hull->AddComponent<engine::BoxCollider>()->size = {2.6f, 1, 4.5f};
    r.body = r.hull->AddComponent<engine::Rigidbody>();
    r.body->mass = 2000;
    if (!o.ground) r.body->isKinematic = true;
    r.hull->AddComponent<game::PainDirectionIndicator>();
    r.camera->AddComponent<engine::Camera>();
    // The drive reads the turret's camera and yaw part; the turret's own aiming stays out of these tests.
    auto* turret = r.hull->AddComponent<game::TankTurret>();
    turret->SetEnabled(false);
    turret->CameraObj = r.camera;
    turret->rotator = Child(r.hull, "Turret", {0, 0.8f, 0})->transform();
    r.gun = r.hull->AddComponent<game::FireScript>();
    r.gun->RecoilForce = r.gun->TempRecoilForce = 7;  // as the gun keeps it when it wakes
    r.gun->Turret = turret->rotator->gameObject();
    r.drive = r.hull->AddComponent<TankController>();
    TankController& d = *r.drive;
    d.maxAccel = 400;
    d.AccelerationSpeed = 2;
    d.MaxSpeed = 100;
    d.trackTextureSpeed = 1;
    d.COM = Child(r.hull, "COM", {0, -0.3f, 0})->transform();
    auto wheelRow = [&](const char* side, float x, int count, std::vector<WheelCollider*>& cols,
                        std::vector<engine::Transform*>& meshes, std::vector<engine::Transform*>& bones) {
      for (int i = 0; i < count; ++i) {
        const float z = 0.5f * (static_cast<float>(i) - 3.0f);
        auto* col = Child(r.hull, std::string(side) + "Col" + std::to_string(i), {x, -0.5f, z})
                        ->AddComponent<WheelCollider>();
        col->radius = 0.3f;
        col->suspensionDistance = 0.3f;
        col->suspensionSpring = {60000, 6000, 0.5f};
        cols.push_back(col);
        meshes.push_back(Child(r.hull, std::string(side) + "Wheel" + std::to_string(i), {x, -0.6f, z})->transform());
        bones.push_back(Child(r.hull, std::string(side) + "Bone" + std::to_string(i), {x, -0.9f, z})->transform());
      }
    };
    wheelRow("L", -1.3f, o.leftCount, r.left, r.leftWheels, r.leftBones);
    wheelRow("R", 1.3f, o.rightCount, r.right, r.rightWheels, r.rightBones);
    for (size_t i = 0; i < r.left.size(); ++i) {
      d.LeftChainCollider.emplace_back(r.left[i]);
      d.LeftChainWheel.emplace_back(r.leftWheels[i]);
      d.leftTrackBones.emplace_back(r.leftBones[i]);
    }
    for (size_t i = 0; i < r.right.size(); ++i) {
      d.rightChainCollider.emplace_back(r.right[i]);
      d.RightChainWheel.emplace_back(r.rightWheels[i]);
      d.rightTrackBones.emplace_back(r.rightBones[i]);
    }
    for (int i = 0; i < 2; ++i) {
      r.dust[i] = Child(r.hull, "Dust" + std::to_string(i), {0, 0, -2});
      r.dust[i]->AddComponent<engine::ParticleSystem>();
      d.WheelDustParticles.emplace_back(r.dust[i]);
    }
    r.exhaust = Child(r.hull, "Exhaust", {0, 1, -2});
    r.exhaust->AddComponent<engine::ParticleSystem>();
    d.exhaustSmoke.emplace_back(r.exhaust);
    GameObject* lt = Child(r.hull, "LeftTrack", {-1.3f, -0.5f, 0});
    GameObject* rt = Child(r.hull, "RightTrack", {1.3f, -0.5f, 0});
    r.leftTrack = lt->AddComponent<engine::MeshRenderer>();
    r.rightTrack = rt->AddComponent<engine::MeshRenderer>();
    d.leftTrack = lt;
    d.rightTrack = rt;
    return r;
  }

  static float Yaw(const GameObject* go) {
    const Vector3 f = go->transform()->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
  void StepUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0; t < maxSeconds && !done(); t += w.dt()) w.StepFrames(1);
  }
  // The stick is sampled in physics steps: frames until the hull has read it.
  void StickAndSample(TankRig& r, float vertical, float horizontal) {
    Stick(vertical, horizontal);
    for (int i = 0; i < 10 && !(r.drive->steer == horizontal && SampledVertical(r, vertical)); ++i) w.StepFrames(1);
  }
  static bool SampledVertical(TankRig& r, float vertical) {
    const float a = r.drive->accel;
    return a == vertical || (vertical > 0 && a == 1) || (vertical < 0 && a == -1);
  }
};

// Pushing from standing takes one braking frame to set the forward latch, then the torque ramps
// toward maxAccel and drives the tank; letting go brakes at twice maxAccel, and a second after the
// tank stands the torque is reset so the next start ramps from zero.
TEST_F(TankDrive, StartDriveReleaseAndTheTorqueResetAfterStanding) {
  TankRig r = Build();
  w.StepSeconds(1);  // settle on the springs
  EXPECT_EQ(TankController::instance.get(), r.drive);
  EXPECT_TRUE(r.drive->Brake) << "standing without input";
  for (auto* c : r.left) EXPECT_FLOAT_EQ(c->brakeTorque, 800);

  StickAndSample(r, 1, 0);
  EXPECT_TRUE(r.drive->Forword);
  EXPECT_TRUE(r.drive->Brake) << "the direction change brakes for a frame";
  for (auto* c : r.right) EXPECT_FLOAT_EQ(c->brakeTorque, 400);

  w.StepSeconds(2);
  EXPECT_FALSE(r.drive->Brake);
  EXPECT_GT(r.drive->torque, 0.9f * 400);
  EXPECT_LT(r.drive->torque, 400);
  for (auto* c : r.left) {
    EXPECT_FLOAT_EQ(c->brakeTorque, 0);
    EXPECT_NEAR(c->motorTorque, r.drive->torque, 0.05f * 400);
  }
  EXPECT_GT(r.hull->transform()->position().z, 1.0f);
  EXPECT_GT(r.drive->Speed, 5);

  StickAndSample(r, 0, 0);
  EXPECT_TRUE(r.drive->Brake);
  for (auto* c : r.left) EXPECT_FLOAT_EQ(c->brakeTorque, 800);
  EXPECT_GT(r.drive->torque, 0) << "the torque holds while rolling";
  StepUntil([&] { return r.drive->Speed < 1; }, 10);
  ASSERT_LT(r.drive->Speed, 1);
  w.StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(r.drive->torque, 0);
  EXPECT_TRUE(r.drive->Forword) << "the latch keeps its value";

  StickAndSample(r, 1, 0);
  EXPECT_FALSE(r.drive->Brake);
  EXPECT_LT(r.drive->torque, 0.1f * 400) << "the next start ramps from zero";
}

// Pulling back while rolling forward clears the forward latch at once and brakes with maxAccel; the
// frame of the switch still drives with the pulled-back stick, and from then on no motor torque is
// written until the reverse latch takes below 1 km/h.
TEST_F(TankDrive, PullingBackWhileRollingBrakesUntilSlowThenReverses) {
  TankRig r = Build();
  w.StepSeconds(0.5f);
  Stick(1, 0);
  w.StepSeconds(2);
  ASSERT_GT(r.drive->Speed, 5);
  ASSERT_GT(r.left[0]->motorTorque, 0);

  StickAndSample(r, -1, 0);
  EXPECT_FALSE(r.drive->Forword);
  EXPECT_FALSE(r.drive->Reverse) << "too fast for the reverse latch";
  EXPECT_TRUE(r.drive->Brake);
  const float held = r.left[0]->motorTorque;
  EXPECT_FLOAT_EQ(held, -r.drive->torque);
  w.StepFrames(5);
  ASSERT_FALSE(r.drive->Reverse);
  for (auto* c : r.left) {
    EXPECT_FLOAT_EQ(c->brakeTorque, 400);
    EXPECT_FLOAT_EQ(c->motorTorque, held) << "no motor torque is written while braking";
  }
  StepUntil([&] { return r.drive->Reverse; }, 20);
  ASSERT_TRUE(r.drive->Reverse);
  EXPECT_LT(r.drive->Speed, 1.5f);
  const float zAtTurn = r.hull->transform()->position().z;
  w.StepSeconds(2);
  EXPECT_FALSE(r.drive->Brake);
  for (auto* c : r.right) EXPECT_LT(c->motorTorque, 0);
  EXPECT_LT(r.hull->transform()->position().z, zAtTurn - 0.5f) << "backing up";
  EXPECT_NEAR(Yaw(r.hull), 0, 1) << "reversing keeps facing along the camera";
}

// The throttle snaps to full whenever the stick is at least 0.02 sideways.
TEST_F(TankDrive, ThrottleSnapsWhileSteering) {
  struct Case {
    float vertical, horizontal, accel;
  };
  const Case cases[] = {
      {0.5f, 0.0f, 0.5f},  {0.5f, 0.019f, 0.5f}, {0.5f, 0.02f, 1.0f},  {0.3f, -1.0f, 1.0f},
      {-0.3f, 0.5f, -1.0f}, {0.0f, 0.5f, 0.0f},   {-0.4f, -0.01f, -0.4f},
  };
  TankRig r = Build();
  w.StepSeconds(0.2f);
  for (const Case& c : cases) {
    Stick(c.vertical, c.horizontal);
    w.StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(r.drive->accel, c.accel) << c.vertical << ", " << c.horizontal;
    EXPECT_FLOAT_EQ(r.drive->steer, c.horizontal);
  }
}

// A purely sideways stick turns the hull toward the camera's right. From standing the brake is still
// set and no torque is written; while driving (brake clear) it writes a motor torque of 0.
TEST_F(TankDrive, SidewaysStickTurnsTowardTheCameraRight) {
  TankRig r = Build();
  w.StepSeconds(0.5f);
  Stick(0, 1);
  w.StepSeconds(1);
  EXPECT_TRUE(r.drive->Brake);
  for (auto* c : r.left) {
    EXPECT_FLOAT_EQ(c->motorTorque, 0);
    EXPECT_FLOAT_EQ(c->brakeTorque, 800) << "left as standing set it";
  }
  const float yaw = Yaw(r.hull);
  EXPECT_GT(yaw, 5);

  Stick(1, 0);
  w.StepSeconds(1);
  ASSERT_FALSE(r.drive->Brake);
  ASSERT_GT(r.left[0]->motorTorque, 0);
  Stick(0, 1);
  w.StepFrames(3);
  for (auto* c : r.left) EXPECT_FLOAT_EQ(c->motorTorque, 0);
  w.StepSeconds(2);
  EXPECT_GT(Yaw(r.hull), 45) << "turning on toward +x";
  EXPECT_LT(Yaw(r.hull), 90);

  // The camera turned round: the same stick now turns the hull the other way.
  r.camera->transform()->SetRotation(engine::Euler(0, 180, 0));
  const float before = Yaw(r.hull);
  w.StepSeconds(1);
  EXPECT_LT(Yaw(r.hull), before);
}

// At or above MaxSpeed the motor torque is 0, while steering still turns the hull.
TEST_F(TankDrive, NoMotorTorqueAtTheSpeedCapButSteeringStillTurns) {
  TankRig r = Build();
  r.drive->MaxSpeed = 0;
  w.StepSeconds(0.5f);
  Stick(1, 0.5f);
  w.StepSeconds(2);
  EXPECT_FALSE(r.drive->Brake);
  EXPECT_GT(r.drive->torque, 100);
  for (auto* c : r.right) EXPECT_FLOAT_EQ(c->motorTorque, 0);
  EXPECT_GT(Yaw(r.hull), 5);
}

// The turret's recoil hinge belongs to standing still: the first input zeroes the recoil force,
// letting go restores it.
TEST_F(TankDrive, RecoilForceFollowsStandingStill) {
  TankRig r = Build();
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(r.gun->RecoilForce, 7);
  Stick(0, -0.3f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(r.gun->RecoilForce, 0);
  Stick(0, 0);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(r.gun->RecoilForce, 7);
}

struct ModelCase {
  const char* name;
  const char* tag;
  int left, right, base;  // base -1: no right wheels stored
  float airBone, airWheel;
};

class TankModelTable : public TankDrive, public ::testing::WithParamInterface<ModelCase> {};

// Each model stores its right wheels from its own index and hangs its wheels and bones by its own
// constants; a hull of no listed model stores no right wheels and places nothing. A left track
// shorter than the base leaves out the right wheels that would fall past the table, instead of
// writing beyond it.
TEST_P(TankModelTable, RegistersAndHangsTheWheelsByModel) {
  const ModelCase& c = GetParam();
  RigOptions o;
  o.name = c.name;
  o.tag = c.tag;
  o.leftCount = c.left;
  o.rightCount = c.right;
  o.ground = false;
  o.height = 20;
  TankRig r = Build(o);
  w.StepFrames(2);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  const auto& wheels = r.drive->wheels;
  ASSERT_EQ(wheels.size(), static_cast<size_t>(c.left + c.right));
  for (int i = 0; i < c.left; ++i) {
    EXPECT_EQ(wheels.at(i).col.get(), r.left.at(i));
    EXPECT_EQ(wheels.at(i).wheelTransform.get(), r.leftWheels.at(i));
    EXPECT_EQ(wheels.at(i).bones.get(), r.leftBones.at(i));
  }
  for (int i = c.left; i < c.left + c.right; ++i) {
    const int fromRight = i - c.base;
    if (c.base >= 0 && fromRight >= 0 && fromRight < c.right)
      EXPECT_EQ(wheels.at(i).col.get(), r.right.at(fromRight)) << "slot " << i;
    else
      EXPECT_FALSE(wheels.at(i).col) << "slot " << i;
  }
  for (auto* wheel : r.leftWheels) {
    EXPECT_FLOAT_EQ(wheel->localPosition().y, c.base < 0 ? -0.6f : -0.6f - 0.1f + c.airWheel);
    EXPECT_FLOAT_EQ(wheel->localPosition().x, -1.3f);
  }
  for (auto* bone : r.leftBones) EXPECT_FLOAT_EQ(bone->localPosition().y, c.base < 0 ? -0.9f : -0.6f - 0.1f + c.airBone);
  EXPECT_EQ(TankController::instance.get(), r.drive);
}

INSTANTIATE_TEST_SUITE_P(
    Models, TankModelTable,
    ::testing::Values(ModelCase{"Tank", "Untagged", 7, 7, 7, -0.8f, 0.03f},
                      ModelCase{"Hull", "RussianTank", 5, 5, 5, -0.25f, 0.04f},
                      ModelCase{"Hull", "RussianTank2", 5, 6, 5, -0.35f, 0.03f},
                      ModelCase{"Hull", "AmericanTank2", 6, 6, 6, -0.25f, -0.02f},
                      ModelCase{"Hull", "AmericanTank", 6, 4, 6, -0.21f, 0.01f},
                      ModelCase{"Hull", "Untagged", 6, 6, -1, 0, 0},
                      ModelCase{"Tank", "Untagged", 5, 7, 7, -0.8f, 0.03f}));

// On the ground the wheel and bone follow the contact: the wheel's height over the contact less
// the radius is taken off the wheel's current local height.
TEST_F(TankDrive, GroundedWheelsFollowTheContact) {
  TankRig r = Build();
  w.StepSeconds(1);
  const float before = r.leftWheels[2]->localPosition().y;
  w.StepFrames(1);
  engine::WheelHit hit;
  ASSERT_TRUE(r.left[2]->GetGroundHit(hit));
  const float height = engine::Dot(r.left[2]->transform()->position() - hit.point, r.hull->transform()->up()) -
                       r.drive->wheelRadius;
  EXPECT_NEAR(r.leftBones[2]->localPosition().y, before - height - 0.3f, 1e-4f);
  EXPECT_NEAR(r.leftWheels[2]->localPosition().y, before - height + 0.6f, 1e-4f);
}

// Hulls tagged RussianTank or AmericanTank scroll their tracks along the first texture axis, every
// other hull along the second; the wheels spin with the rpm and the dummy wheels copy the spin.
TEST_F(TankDrive, TrackScrollAxisAndWheelSpin) {
  RigOptions o;
  o.name = "Hull";
  o.tag = "RussianTank";
  o.leftCount = o.rightCount = 5;
  TankRig r = Build(o);
  engine::Transform* dummy = Child(r.hull, "Dummy", {0, 0, 0})->transform();
  r.drive->DummyWheels.emplace_back(dummy);
  w.StepSeconds(0.5f);
  Stick(1, 0);
  w.StepSeconds(1.5f);
  ASSERT_GT(r.drive->rpm, 1);
  const engine::Vector2 left = r.leftTrack->material()->GetTextureOffset("_MainTex");
  const engine::Vector2 right = r.rightTrack->material()->GetTextureOffset("_MainTex");
  EXPECT_GT(left.x, 0);
  EXPECT_FLOAT_EQ(left.y, 0);
  EXPECT_FLOAT_EQ(left.x, r.drive->leftTrackTextureOffset);
  EXPECT_FLOAT_EQ(right.x, r.drive->rightTrackTextureOffset);
  EXPECT_GE(r.drive->leftTrackTextureOffset, 0);
  EXPECT_LE(r.drive->leftTrackTextureOffset, 1);
  const auto& last = r.drive->wheels.back();
  EXPECT_GT(last.rotation, 0);
  EXPECT_LT(last.rotation, 360);
  const engine::Quaternion spin = engine::Euler(last.rotation, 0, 90);
  EXPECT_GT(std::fabs(glm::dot(last.wheelTransform->localRotation(), spin)), 0.9999f);
  EXPECT_GT(std::fabs(glm::dot(dummy->localRotation(), spin)), 0.9999f);
}

TEST_F(TankDrive, OtherHullsScrollAlongTheSecondAxis) {
  RigOptions o;
  o.name = "Hull";
  o.tag = "AmericanTank2";
  o.leftCount = o.rightCount = 6;
  TankRig r = Build(o);
  w.StepSeconds(0.5f);
  Stick(1, 0);
  w.StepSeconds(1.5f);
  const engine::Vector2 left = r.leftTrack->material()->GetTextureOffset("_MainTex");
  EXPECT_FLOAT_EQ(left.x, 0);
  EXPECT_GT(left.y, 0);
}

class TankDust : public TankDrive, public ::testing::WithParamInterface<bool> {};

// Without wheel dust in the level set-up the dust systems are left alone; the exhaust follows the rpm.
// With it, the dust emits while the tank moves on the ground faster than 1 km/h.
TEST_P(TankDust, DustOnlyWithTheLevelsWheelDustAndExhaustByRpm) {
  const bool wheelDust = GetParam();
  RigOptions o;
  o.wheelDust = wheelDust;
  TankRig r = Build(o);
  auto* dust = r.dust[0]->GetComponent<engine::ParticleSystem>();
  auto* exhaust = r.exhaust->GetComponent<engine::ParticleSystem>();
  w.StepSeconds(0.5f);
  EXPECT_EQ(dust->emission.enabled, !wheelDust) << "standing: off only when the level has dust";
  Stick(1, 0);
  w.StepSeconds(2);
  const float rate = engine::Mathf::Clamp01(r.drive->rpm / 1000);
  EXPECT_GT(rate, 0);
  EXPECT_FLOAT_EQ(exhaust->emission.rateOverTime.constant, 10 * rate);
  EXPECT_FLOAT_EQ(exhaust->main.startSpeed.constant, 3 * rate);
  EXPECT_FLOAT_EQ(exhaust->main.startSize.constant, 0.1f + 0.9f * rate);
  if (wheelDust) {
    EXPECT_TRUE(dust->emission.enabled);
    EXPECT_GT(dust->totalEmitted(), 10);
    EXPECT_FLOAT_EQ(dust->emission.rateOverTime.constant, 20 * engine::Mathf::Clamp01(r.drive->Speed / 25));
  } else {
    EXPECT_EQ(dust->totalEmitted(), 0);
    EXPECT_FLOAT_EQ(dust->emission.rateOverTime.constant, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(WheelDust, TankDust, ::testing::Bool());

}  // namespace
