// An enemy tank's hull on real wheel colliders: which wheel lands in which slot per model, where
// the visible wheels and bones sit, the brake start-up and the torque reset, the recoil hand-off,
// the track scroll, the sound switches, and the path follower.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "game/vehicles/AudioHandlingScript.h"
#include "game/vehicles/EnemyFireScript.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankMovement.h"
#include "game/vehicles/EnemyTankTurret.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::WheelCollider;
using game::AudioHandlingScript;
using game::EnemyTankController;
using game::EnemyTankMovement;
using testing_support::Obj;

constexpr float kEnemyHullY = 1.0f;  // wheel tops 0.5 above the ground, so a wheel of radius 0.3 touches it

struct EnemyRig {
  GameObject* obj = nullptr;
  EnemyTankController* c = nullptr;
  AudioHandlingScript* audio = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<Transform*> leftWheels, rightWheels, leftBones, rightBones;
};

class EnemyTankTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  std::unique_ptr<engine::AudioClip> shot = std::make_unique<engine::AudioClip>("shot", 1.5f);

  void SetUp() override {
    Obj("Ground").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {400, 1, 400}; }).Build();
  }

  static engine::AudioSource* Source(GameObject* tank, const std::string& name) {
    GameObject* go = Obj(name).With<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; }).Build(tank->transform());
    return go->GetComponent<engine::AudioSource>();
  }

  // A hull of 2000 kg with `left` and `right` wheels at x = -+1.3, visible wheels and bones as
  // children of the hull, the sources, tracks and a centre of mass.
  EnemyRig Build(const std::string& name, const std::string& tag, int left, int right, float y = kEnemyHullY, bool kinematic = false) {
    EnemyRig t;
    t.obj = Obj(name).Tag(tag).At({0, y, 0}).Build();
    t.obj->AddComponent<engine::BoxCollider>()->size = {2.6f, 1, 4.5f};
    t.body = t.obj->AddComponent<engine::Rigidbody>();
    t.body->mass = 2000;
    t.body->isKinematic = kinematic;
    t.audio = t.obj->AddComponent<AudioHandlingScript>();
    t.audio->IdleEngine = Source(t.obj, "Idle");
    t.audio->RunningEngine = Source(t.obj, "Running");
    t.audio->Shoot = Source(t.obj, "Shoot");
    t.audio->Shoot->clip = shot.get();
    t.audio->Brakes = Source(t.obj, "Brakes");
    t.c = t.obj->AddComponent<EnemyTankController>();
    t.c->COM = Obj("COM").At({0, -0.4f, 0}).Build(t.obj->transform())->transform();
    t.c->MaxSpeed = 30;
    t.c->AccelerationSpeed = 2;
    t.c->trackTextureSpeed = 1;
    t.c->maxAccel = 2500;
    auto side = [&](const char* prefix, float x, int count, auto& colliders, auto& wheels, auto& bones,
                    std::vector<Transform*>& outWheels, std::vector<Transform*>& outBones) {
      for (int i = 0; i < count; ++i) {
        const float z = 0.5f * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1));
        const std::string n = prefix + std::to_string(i);
        GameObject* colObj = Obj(n + " col").At({x, -0.5f, z}).Build(t.obj->transform());
        auto* col = colObj->AddComponent<WheelCollider>();
        col->radius = 0.3f;
        col->suspensionDistance = 0.3f;
        col->suspensionSpring = {60000, 6000, 0.5f};
        Transform* wheel = Obj(n + " wheel").At({x, -0.5f, z}).Build(t.obj->transform())->transform();
        Transform* bone = Obj(n + " bone").At({x, 0.2f, z}).Build(t.obj->transform())->transform();
        colliders.emplace_back(col);
        wheels.emplace_back(wheel);
        bones.emplace_back(bone);
        outWheels.push_back(wheel);
        outBones.push_back(bone);
      }
    };
    side("L", -1.3f, left, t.c->LeftChainCollider, t.c->LeftChainWheel, t.c->leftTrackBones, t.leftWheels, t.leftBones);
    side("R", 1.3f, right, t.c->rightChainCollider, t.c->RightChainWheel, t.c->rightTrackBones, t.rightWheels, t.rightBones);
    engine::Physics::SyncTransforms();
    return t;
  }

  static void AddTracks(EnemyRig& t) {
    t.c->leftTrack = Obj("Left track").With<engine::MeshRenderer>().Build(t.obj->transform());
    t.c->rightTrack = Obj("Right track").With<engine::MeshRenderer>().Build(t.obj->transform());
  }

  static engine::Vector2 TrackOffset(GameObject* track) {
    return track->GetComponent<engine::Renderer>()->material()->GetTextureOffset("_MainTex");
  }
};

// Seven left wheels and three right ones: the model decides where the right wheels go; slots past
// the array stay unregistered, and a model outside the table keeps only the left wheels.
TEST_F(EnemyTankTest, ModelDecidesTheSlotsOfTheRightWheels) {
  struct Row {
    const char* name;
    const char* tag;
    int left;
    std::vector<std::string> slots;  // the visible wheel in each slot, "" for an empty one
  };
  const std::vector<Row> rows = {
      {"Tank", "EnemyRussianTank", 7, {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "R0", "R1", "R2"}},
      {"Enemy", "Fire", 7, {"L0", "L1", "L2", "L3", "R0", "R1", "R2", "", "", ""}},
      {"Enemy", "Panzer4", 7, {"L0", "L1", "L2", "L3", "L4", "R0", "R1", "R2", "", ""}},
      {"Enemy", "EnemyRussianTank2", 7, {"L0", "L1", "L2", "L3", "L4", "R0", "R1", "R2", "", ""}},
      {"Enemy", "EnemyAmericanTank", 7, {"L0", "L1", "L2", "L3", "L4", "L5", "R0", "R1", "R2", ""}},
      {"Enemy", "EnemyAmericanTank2", 7, {"L0", "L1", "L2", "L3", "L4", "L5", "R0", "R1", "R2", ""}},
      {"Enemy", "Untagged", 7, {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "", "", ""}},
      // Fewer left wheels than the model's slot: R1 and R2 would fall past the array.
      {"Tank", "Untagged", 5, {"L0", "L1", "L2", "L3", "L4", "", "", "R0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " / " + row.tag);
    EnemyRig t = Build(row.name, row.tag, row.left, 3);
    // An empty wheel entry leaves its slot empty too.
    w.StepFrames(1);
    ASSERT_EQ(t.c->wheels.size(), row.slots.size());
    for (std::size_t i = 0; i < row.slots.size(); ++i) {
      const auto& slot = t.c->wheels[i];
      const std::string got = slot.wheelTransform ? slot.wheelTransform->GetName().substr(0, 2) : "";
      EXPECT_EQ(got, row.slots[i]) << "slot " << i;
    }
    EXPECT_TRUE(w.Errors().empty());
    engine::Destroy(t.obj);
    w.StepFrames(1);
  }
}

TEST_F(EnemyTankTest, MissingVisibleWheelLeavesItsSlotEmpty) {
  EnemyRig t = Build("Enemy", "Fire", 5, 2);
  t.c->LeftChainWheel[2] = nullptr;
  w.StepFrames(1);
  EXPECT_FALSE(t.c->wheels[2].wheelTransform);
  EXPECT_TRUE(t.c->wheels[1].wheelTransform);
  EXPECT_EQ(t.c->wheels[4].wheelTransform.get(), t.rightWheels[0]);
  EXPECT_EQ(t.c->wheels[5].wheelTransform.get(), t.rightWheels[1]);
}

// Heights of the visible wheel and the bone, standing on the ground (d) or hanging in the air
// (s = start height - wheelOffset), per model. Models without offsets leave both where they were.
TEST_F(EnemyTankTest, WheelAndBoneHeightsFollowTheModelTable) {
  struct Row {
    const char* name;
    const char* tag;
    bool placed;
    float groundBone, groundWheel, airBone, airWheel;
  };
  const std::vector<Row> rows = {
      {"Tank", "Untagged", true, -0.3f, 0.6f, -0.8f, 0.03f},
      {"Enemy", "EnemyRussianTank", true, -0.7f, -0.3f, -0.25f, 0.04f},
      {"Enemy", "EnemyRussianTank2", true, -0.8f, -0.4f, -0.35f, 0.03f},
      {"Enemy", "EnemyAmericanTank", true, -2.32f, -2.1f, -0.21f, 0.01f},
      {"Enemy", "EnemyAmericanTank2", true, -0.18f, 0.05f, -0.25f, -0.02f},
      {"Enemy", "Fire", false, 0, 0, 0, 0},
      {"Enemy", "Panzer4", false, 0, 0, 0, 0},
  };
  for (bool grounded : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " / " + row.tag + (grounded ? " grounded" : " airborne"));
      // Held still: on the ground the wheel ray meets it at y = 0, in the air nothing is below.
      EnemyRig t = Build(row.name, row.tag, 7, 7, grounded ? kEnemyHullY : 50.0f, true);
      w.StepFrames(2);
      Transform* wheel = t.leftWheels[3];
      Transform* bone = t.leftBones[3];
      if (!row.placed) {
        EXPECT_FLOAT_EQ(wheel->localPosition().y, -0.5f);
        EXPECT_FLOAT_EQ(bone->localPosition().y, 0.2f);
      } else if (grounded) {
        // d = p.y - (wheel height above the contact - wheelRadius), whatever p.y is.
        const float d = -(t.obj->transform()->position().y - 0.13f);
        EXPECT_NEAR(wheel->localPosition().y, d + row.groundWheel, 1e-4f);
        EXPECT_NEAR(bone->localPosition().y, d + row.groundBone, 1e-4f);
      } else {
        const float s = -0.5f - 0.1f;
        EXPECT_NEAR(wheel->localPosition().y, s + row.airWheel, 1e-5f);
        EXPECT_NEAR(bone->localPosition().y, s + row.airBone, 1e-5f);
      }
      // x and z stay the wheel's own.
      EXPECT_FLOAT_EQ(wheel->localPosition().x, -1.3f);
      EXPECT_FLOAT_EQ(bone->localPosition().z, wheel->localPosition().z);
      engine::Destroy(t.obj);
      w.StepFrames(1);
    }
  }
}

// A standing tank brakes with maxAccel on every wheel; after a second below 1 km/h its torque is
// gone. The first forward command brakes once more, then the brakes come off and the torque ramps
// up from 0 and the tank rolls; the recoil is held off while it drives and given back when it stops.
TEST_F(EnemyTankTest, BrakesWhileStandingThenRampsFromZero) {
  EnemyRig t = Build("Enemy", "Fire", 5, 5);
  auto* gun = t.obj->AddComponent<game::EnemyFireScript>();
  gun->RecoilForce = gun->TempRecoilForce = 3;
  auto* turret = t.obj->AddComponent<game::EnemyTankTurret>();
  turret->rotator = t.obj->transform();
  t.c->torque = 1000;
  t.c->MaxSpeed = 1000;
  w.StepSeconds(0.5f);
  for (auto& col : t.c->LeftChainCollider) EXPECT_FLOAT_EQ(col->brakeTorque, 2500);
  for (auto& col : t.c->rightChainCollider) EXPECT_FLOAT_EQ(col->brakeTorque, 2500);
  EXPECT_TRUE(t.c->Brake);
  EXPECT_FLOAT_EQ(t.c->torque, 1000);  // not yet a second
  w.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(t.c->torque, 0);

  t.c->accel = 0.7f;
  w.StepFrames(1);
  EXPECT_TRUE(t.c->Forword);
  EXPECT_TRUE(t.c->Brake);
  EXPECT_FLOAT_EQ(t.audio->Brakes->volume, 1);
  EXPECT_FLOAT_EQ(t.audio->RunningEngine->volume, 0);
  EXPECT_FLOAT_EQ(gun->RecoilForce, 0);
  w.StepFrames(1);
  EXPECT_FALSE(t.c->Brake);
  EXPECT_GT(t.c->torque, 0);
  EXPECT_LT(t.c->torque, 2500 * 0.1f);  // from 0, not from the old 1000
  EXPECT_FLOAT_EQ(t.audio->RunningEngine->volume, 0.4f);
  EXPECT_FLOAT_EQ(t.audio->Brakes->volume, 0);
  w.StepSeconds(2);
  for (auto& col : t.c->LeftChainCollider) {
    EXPECT_FLOAT_EQ(col->brakeTorque, 0);
    EXPECT_NEAR(col->motorTorque, t.c->torque * 0.7f, t.c->torque * 0.01f);  // the torque of the frame before its ramp
  }
  EXPECT_GT(t.c->Speed, 1);
  EXPECT_GT(t.obj->transform()->position().z, 0.5f);  // it rolls forward
  // At the top speed the motor lets go.
  t.c->MaxSpeed = 1;
  w.StepFrames(1);
  for (auto& col : t.c->rightChainCollider) EXPECT_FLOAT_EQ(col->motorTorque, 0);

  t.c->accel = 0;
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(gun->RecoilForce, 3);
  EXPECT_TRUE(t.c->Brake);
}

// Driving, the wheels spin and the tracks scroll: across for Panzer4 (which keeps its wheel
// heights) and the Russian and American tanks, down for the rest, by the tag alone.
TEST_F(EnemyTankTest, WheelsSpinAndTracksScrollAlongTheModelAxis) {
  struct Row {
    const char* name;
    const char* tag;
    bool horizontal;
  };
  for (const Row& row : {Row{"Enemy", "Panzer4", true}, Row{"Enemy", "Fire", false}, Row{"Tank", "EnemyAmericanTank", true},
                         Row{"Tank", "Untagged", false}}) {
    SCOPED_TRACE(std::string(row.name) + " / " + row.tag);
    EnemyRig t = Build(row.name, row.tag, 7, 7);
    t.obj->AddComponent<game::EnemyFireScript>();
    AddTracks(t);
    t.c->accel = 0.7f;
    const engine::Quaternion start = t.leftWheels[0]->localRotation();
    w.StepSeconds(1.5f);
    EXPECT_GT(t.c->rpm, 1);
    EXPECT_GT(engine::Angle(start, t.leftWheels[0]->localRotation()), 1);
    if (std::string(row.tag) == "Panzer4") {
      EXPECT_FLOAT_EQ(t.leftWheels[0]->localPosition().y, -0.5f);
    }
    const engine::Vector2 left = TrackOffset(t.c->leftTrack.get());
    const engine::Vector2 right = TrackOffset(t.c->rightTrack.get());
    EXPECT_NEAR(left.x, -t.c->leftTrackTextureOffset * row.horizontal, 1e-6f);
    EXPECT_NEAR(left.y, -t.c->leftTrackTextureOffset * !row.horizontal, 1e-6f);
    EXPECT_NEAR(right.x + right.y, -t.c->rightTrackTextureOffset, 1e-6f);
    EXPECT_GT(t.c->leftTrackTextureOffset, 0);
    EXPECT_LT(t.c->leftTrackTextureOffset, 1);
    engine::Destroy(t.obj);
    w.StepFrames(1);
  }
}

TEST_F(EnemyTankTest, AudioSwitchesSetTheVolumeTable) {
  EnemyRig t = Build("Enemy", "Fire", 1, 1, 50, true);
  w.StepFrames(1);
  AudioHandlingScript& a = *t.audio;
  EXPECT_EQ(AudioHandlingScript::Instance.get(), &a);
  struct Row {
    const char* op;
    void (*call)(EnemyRig&);
    float idle, running, brakes;
  };
  const std::vector<Row> rows = {
      {"start", [](EnemyRig&) {}, 0, 0, 0},
      {"controller BrakeSound", [](EnemyRig& x) { x.c->BrakeSound(); }, 0, 0, 1},
      {"controller OffBrakeSound", [](EnemyRig& x) { x.c->OffBrakeSound(); }, 0, 0.4f, 0},
      {"controller IdleEngineSound", [](EnemyRig& x) { x.c->IdleEngineSound(); }, 0.4f, 0, 0},
      {"controller StopIdleEngineSound", [](EnemyRig& x) { x.c->StopIdleEngineSound(); }, 0, 0, 0},
      {"RunningEngineSound", [](EnemyRig& x) { x.audio->RunningEngineSound(); }, 0, 0.4f, 0},
      {"IdleEngineSound", [](EnemyRig& x) { x.audio->IdleEngineSound(); }, 0.4f, 0.4f, 0},
      {"BrakeSound", [](EnemyRig& x) { x.audio->BrakeSound(); }, 0.4f, 0.4f, 1},
      {"StopSound", [](EnemyRig& x) { x.audio->StopSound(); }, 0, 0, 1},
      {"StopBrakeSound", [](EnemyRig& x) { x.audio->StopBrakeSound(); }, 0, 0, 0},
  };
  for (const Row& row : rows) {  // each row from the state the one before left
    SCOPED_TRACE(row.op);
    row.call(t);
    EXPECT_FLOAT_EQ(a.IdleEngine->volume, row.idle);
    EXPECT_FLOAT_EQ(a.RunningEngine->volume, row.running);
    EXPECT_FLOAT_EQ(a.Brakes->volume, row.brakes);
  }
  EXPECT_FLOAT_EQ(a.Shoot->volume, 0);
  a.ShootSound();
  EXPECT_FLOAT_EQ(a.Shoot->volume, 1);
  EXPECT_TRUE(a.Shoot->isPlaying());
  // Without a brake source the brake switches do nothing.
  a.Brakes = nullptr;
  a.BrakeSound();
  a.StopBrakeSound();
}

// The path follower on a hull held up off the ground: the nodes are the active descendants in
// depth-first order; nodes within distFromPath are passed one a frame; the end loops or freezes.
TEST_F(EnemyTankTest, PathFollowerAdvancesAndLoopsOrFreezes) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "one way");
    EnemyRig t = Build("Enemy", "Fire", 1, 1, 50);
    t.body->useGravity = false;
    GameObject* group = Obj("Path").At({0, 50, 0}).Children({
        Obj("A").At({0, 0, 5}).Children({Obj("A1").At({1, 0, 0})}),
        Obj("Off").At({0, 0, 6}).Inactive(),
        Obj("B").At({0, 0, 10}),
    }).Build();
    auto* m = t.obj->AddComponent<EnemyTankMovement>();
    m->pathGroup = group->transform();
    m->InLoop = loop;
    w.StepFrames(1);
    ASSERT_EQ(m->path.size(), 3u);
    EXPECT_EQ(m->path[0]->GetName(), "A");
    EXPECT_EQ(m->path[1]->GetName(), "A1");
    EXPECT_EQ(m->path[2]->GetName(), "B");
    EXPECT_FLOAT_EQ(t.c->accel, 0.7f);
    EXPECT_EQ(m->currentPathObj, 1);
    w.StepFrames(2);
    if (loop) {
      EXPECT_EQ(m->currentPathObj, 0);
      EXPECT_TRUE(m->enabled());
      EXPECT_FALSE(t.body->isKinematic);
    } else {
      EXPECT_FALSE(m->enabled());
      EXPECT_FALSE(t.c->enabled());
      EXPECT_TRUE(t.body->isKinematic);
    }
    engine::Destroy(t.obj);
    engine::Destroy(group);
    w.StepFrames(1);
  }
}

TEST_F(EnemyTankTest, PathFollowerTurnsTheBodyTowardTheNextNode) {
  EnemyRig t = Build("Enemy", "Fire", 1, 1, 50);
  t.body->useGravity = false;
  GameObject* group = Obj("Path").Children({Obj("East").At({100, 50, 0})}).Build();
  auto* m = t.obj->AddComponent<EnemyTankMovement>();
  m->pathGroup = group->transform();
  w.StepSeconds(3);
  const Vector3 f = t.obj->transform()->forward();
  EXPECT_GT(f.x, 0.9f);
  EXPECT_EQ(m->currentPathObj, 0);
}

// No node to drive to: the throttle is still set and the tank keeps its heading, quietly.
TEST_F(EnemyTankTest, EmptyPathStillGivesThrottle) {
  EnemyRig t = Build("Enemy", "Fire", 1, 1, 50);
  t.body->useGravity = false;
  GameObject* group = Obj("Path").Children({Obj("Off").At({100, 50, 0}).Inactive()}).Build();
  auto* m = t.obj->AddComponent<EnemyTankMovement>();
  m->pathGroup = group->transform();
  w.StepFrames(10);
  EXPECT_TRUE(m->path.empty());
  EXPECT_FLOAT_EQ(t.c->accel, 0.7f);
  EXPECT_NEAR(t.obj->transform()->forward().z, 1, 1e-5f);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace

namespace {

// The hull's own aim (nothing calls it): it spins toward a target more than 1 to the side while
// it turns slower than 1 rad/s, and leaves a target straight ahead alone.
TEST_F(EnemyTankTest, AimSpinsTheHullTowardTheTurretTarget) {
  struct Row {
    float targetX;
    int spinSign;
  };
  for (const Row& row : {Row{-20, -1}, Row{20, 1}, Row{0.5f, 0}}) {
    SCOPED_TRACE(row.targetX);
    EnemyRig t = Build("Enemy", "Fire", 1, 1, 50);
    t.body->useGravity = false;
    auto* turret = t.obj->AddComponent<game::EnemyTankTurret>();
    GameObject* target = Obj("Target").At({row.targetX, 50, 30}).Build();
    turret->Target = target->transform();
    w.StepFrames(1);
    t.c->Aim();
    w.StepFrames(1);
    const float spin = t.body->angularVelocity.y;
    if (row.spinSign == 0) EXPECT_FLOAT_EQ(spin, 0);
    else EXPECT_GT(spin * static_cast<float>(row.spinSign), 0);
    engine::Destroy(t.obj);
    engine::Destroy(target);
    w.StepFrames(1);
  }
}

}  // namespace
