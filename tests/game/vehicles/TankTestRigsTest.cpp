// The tank test rigs: the keyboard tank on wheel colliders (torque against its top speed, wheel
// table, wheel and bone placement, spin), the key-I pushback and the look-at turret; and the
// rigs and the turntable as a scene file wires them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/vehicles/standalone/CharacterSelection.h"
#include "game/vehicles/standalone/DummyForce.h"
#include "game/vehicles/standalone/TankTrackController.h"
#include "game/vehicles/standalone/Turret1.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace tank_test_rigs {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::WheelCollider;
using game::TankTrackController;
using testing_support::Obj;

// Steps the standalone tank rigs frame by frame and compares their wheels, bodies and angles with
// values worked out by hand. With the world's step set to this length, a frame carries one physics
// step, which the spin and pushback tests rely on when they count frames. Input is set on the
// input system before a frame is stepped, and the results are read after it. Most tests build
// their rig in code, while the last one loads the same components from a scene file and so checks
// the names they are known by.
constexpr float kStep = 0.02f;  // one physics step a frame

// A tracked tank with a chosen number of wheels per side. It hangs at height 20 without gravity or
// ground, so the wheels turn freely and a speed given to the hull stays as it is. The vectors list
// the parts in build order, left side first, which is the order the controller's wheel table is
// expected to have.
struct TrackTank {
  testing_support::TestWorld w{kStep};
  testing_support::MemoryPrefs prefs;
  GameObject* hull = nullptr;
  engine::Rigidbody* body = nullptr;
  TankTrackController* tank = nullptr;
  std::vector<WheelCollider*> cols;  // left, then right
  std::vector<engine::Transform*> colliders, visible, bones;

  TrackTank(int left, int right) {
    w.world().CreateScene("Track Tank");
    // Stays inactive until the end of the constructor, so the controller does not start on empty
    // wheel lists.
    hull = Obj("Track Tank").At({0, 20, 0}).Inactive().Build();
    body = hull->AddComponent<engine::Rigidbody>();
    body->mass = 1500;
    body->useGravity = false;
    tank = hull->AddComponent<TankTrackController>();
    tank->torque = 1000;
    // Builds one side and fills both the controller's lists and the rig's own. Colliders, wheels
    // and bones are all children of the hull, so their local positions can be compared directly.
    const auto side = [&](const char* name, float x, int count, std::vector<engine::Ref<engine::Transform>>& colList,
                          std::vector<engine::Ref<engine::Transform>>& wheelList,
                          std::vector<engine::Ref<engine::Transform>>& boneList) {
      for (int i = 0; i < count; ++i) {
        const std::string n = name + std::to_string(i);
        const float z = 0.7f * static_cast<float>(i);
        GameObject* c = Obj(n + " Collider").At({x, -0.4f - 0.1f * static_cast<float>(i), z}).Build(hull->transform());
        auto* col = c->AddComponent<WheelCollider>();
        // The index runs on across both sides, so with two left and three right wheels the radii
        // are 0.3, 0.35, 0.4, 0.45 and 0.5.
        col->radius = 0.3f + 0.05f * static_cast<float>(cols.size());  // a different spin per wheel
        // Two marker values: the controller must leave the steering at 12 and bring the brake from
        // 77 to 0.
        col->steerAngle = 12;
        col->brakeTorque = 77;
        cols.push_back(col);
        colliders.push_back(c->transform());
        // The visible wheel starts away from its collider, and the bone starts at height 1, so a
        // controller that moves neither would be noticed.
        visible.push_back(Obj(n + " Wheel").At({x + 0.2f, 0.3f, z + 0.1f}).Build(hull->transform())->transform());
        bones.push_back(Obj(n + " Bone").At({x, 1, z}).Build(hull->transform())->transform());
        colList.emplace_back(colliders.back());
        wheelList.emplace_back(visible.back());
        boneList.emplace_back(bones.back());
      }
    };
    side("L", -1.2f, left, tank->LeftTrackColliders, tank->leftTrackWheels, tank->leftTrackBones);
    side("R", 1.2f, right, tank->rightTrackColliders, tank->rightTrackWheels, tank->rightTrackBones);
    // Wakes the controller now that its lists and torque are in place.
    hull->SetActive(true);
  }
  engine::InputSystem& input() { return w.world().GetSystem<engine::InputSystem>(); }
};

// At or above the top speed the tracks push with a fifth of the torque; steering is read and
// never applied; brakes are released.
TEST(TankTestRigs, TrackTankTorqueFollowsThrottleAndDropsToAFifthAtTopSpeed) {
  // motor is the torque expected on every wheel, left and right alike.
  struct Case {
    float maxSpeed, vertical;
    float motor;
  };
  // The tank glides at 5 m/s: 18 km/h.
  const Case cases[] = {{30, 1, 1000},     {18.5f, 1, 1000}, {17.5f, 1, 200}, {0, 1, 200},
                        {30, -0.5f, -500}, {10, -0.5f, -100}, {30, 0, 0}};
  // The limits 18.5 and 17.5 lie just either side of the tank's 18 km/h: the first leaves the full
  // 1000, the second gives 1000 / 5 = 200. In reverse, half throttle is -500 below the limit and
  // -100 above it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxSpeed << " " << c.vertical);
    TrackTank r(2, 3);
    r.tank->MaxSpeed = c.maxSpeed;
    // Metres a second; times 3.6 this is the 18 that Speed must show. Nothing slows the hull down
    // while the frames run.
    r.body->velocity = {0, 0, 5};
    r.input().SetAxis("Vertical", c.vertical);
    // Full steering is given so that steer can be seen to take the value while the colliders keep
    // their angle of 12.
    r.input().SetAxis("Horizontal", 1);
    r.w.StepFrames(2);
    EXPECT_NEAR(r.tank->Speed, 18, 0.01f);
    EXPECT_EQ(r.tank->accel, c.vertical);
    EXPECT_EQ(r.tank->steer, 1);
    for (WheelCollider* col : r.cols) {
      EXPECT_FLOAT_EQ(col->motorTorque, c.motor);
      EXPECT_EQ(col->brakeTorque, 0);
      EXPECT_EQ(col->steerAngle, 12);
    }
  }
}

TEST(TankTestRigs, TrackTankTablesItsWheelsLeftFirstAndSitsThemOnTheirColliders) {
  TrackTank r(2, 3);
  // Taken before the first frame, because that frame moves the wheels onto their colliders. The
  // table must remember where they were before.
  std::vector<Vector3> starts;
  for (auto* v : r.visible) starts.push_back(v->localPosition());
  r.w.StepFrames(1);
  // Stops the test here if the table has another size, since the loop indexes it directly.
  ASSERT_EQ(r.tank->wheels.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const TankTrackController::WheelData& d = r.tank->wheels[i];
    EXPECT_EQ(d.wheelTransform.get(), r.visible[i]);
    EXPECT_EQ(d.col.get(), r.cols[i]);
    EXPECT_EQ(d.wheelStartPos, starts[i]);
    // The collider's local position is the reference for both parts: the wheel sits exactly on it
    // and the bone 0.8 below. For the second left wheel, y is -0.5 and the bone ends at -1.3.
    const Vector3 p = r.colliders[i]->localPosition();
    EXPECT_EQ(r.visible[i]->localPosition(), p);
    EXPECT_NEAR(r.bones[i]->localPosition().y, p.y - 0.8f, 1e-6);
    EXPECT_EQ(r.bones[i]->localPosition().x, p.x);
    EXPECT_EQ(r.bones[i]->localPosition().z, p.z);
  }
}

// Each physics step a wheel turns by the step times its collider's rpm (as of that step), kept
// in [0, 360), and is drawn at (spin, steer angle, 90).
TEST(TankTestRigs, TrackTankSpinsEachWheelByItsOwnRpm) {
  TrackTank r(2, 3);
  // Far above the speed of a tank at rest, so the full torque keeps the wheels turning faster
  // during the run.
  r.tank->MaxSpeed = 100;
  r.input().SetAxis("Vertical", 1);
  // The test's own running angle, never wrapped, kept in double so that 40 small additions do not
  // drift away from the controller's float.
  std::vector<double> spin(5, 0.0);
  // The rates read after the previous frame, which are the ones the next physics step works with.
  // They start at 0, so the first frame must not turn the wheels.
  std::vector<float> rpm(5, 0.0f);
  bool wrapped = false;
  for (int frame = 0; frame < 40; ++frame) {
    r.w.StepFrames(1);
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << " wheel " << i);
      // One rpm is 360 / 60 = 6 degrees a second, or 0.12 degrees in a step of 0.02 s. At 100 rpm
      // a wheel gains 12 degrees a frame.
      spin[i] += kStep * rpm[i] * 6.0;
      const double expected = std::fmod(spin[i], 360.0);
      const float got = r.tank->wheels[i].rotation;
      ASSERT_GE(got, 0);
      ASSERT_LT(got, 360);
      ASSERT_NEAR(got, expected, 0.05);
      wrapped = wrapped || spin[i] >= 360;
      const engine::Quaternion drawn = engine::Euler(got, 12, 90);
      // A quaternion and its negative are the same rotation, so the absolute value of the dot
      // product is compared with 1. The 12 is the steering angle the rig gave the collider.
      EXPECT_NEAR(std::fabs(glm::dot(r.visible[i]->localRotation(), drawn)), 1, 1e-5);
    }
    // The controller has a single rpm field for all wheels, so after the loop it holds what the
    // fifth wheel had.
    EXPECT_EQ(r.tank->rpm, rpm[4]) << "the last wheel's, as the step read it";
    // Must come after the checks. Read any earlier, the new rates would put the expected angle one
    // step ahead of the controller's.
    for (size_t i = 0; i < 5; ++i) rpm[i] = r.cols[i]->rpm();
  }
  // Makes sure that at least one wheel passed a full turn; otherwise the range check on the
  // rotation would have shown nothing about wrapping.
  EXPECT_TRUE(wrapped);
  // The different radii must really give different rates, or a controller that used one rate for
  // all the wheels would pass.
  EXPECT_NE(rpm[0], rpm[4]);
}

TEST(TankTestRigs, KeyIPushesTheBodyBackOncePerPress) {
  testing_support::TestWorld w{kStep};
  w.world().CreateScene("Pushback");
  GameObject* crate = Obj("Crate").Build();
  // With forward on +x, a push of 4 backwards shows as -4 on x, and the z check catches a push
  // along the world's axis instead of the body's.
  crate->transform()->SetEulerAngles({0, 90, 0});  // forward is +x
  auto* body = crate->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  crate->AddComponent<game::DummyForce>()->force = 4;
  auto& input = w.world().GetSystem<engine::InputSystem>();
  struct Frame {
    bool key;
    float vx;  // after the frame that follows
  };
  // The push lands in the physics step after the frame that saw the key go down.
  const Frame frames[] = {{false, 0}, {true, 0}, {true, -4}, {true, -4}, {false, -4}, {true, -4}, {false, -8}, {false, -8}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    // The key is set before the frame, so that this frame's update sees the change.
    input.SetKey(engine::KeyCode::I, frames[i].key);
    w.StepFrames(1);
    EXPECT_NEAR(body->velocity.x, frames[i].vx, 1e-4);
    EXPECT_NEAR(body->velocity.z, 0, 1e-4);
  }
}

// The base keeps only the yaw toward the target; the gun keeps only its pitch, in world angles,
// so off world forward it points past the target.
TEST(TankTestRigs, TurretYawsTowardTheTargetAndItsGunOnlyPitches) {
  // Both angles are in degrees from 0 to 360. A positive pitch looks down, so 315 means 45 degrees
  // up.
  struct Case {
    Vector3 target;
    float baseYaw;
    float gunPitch;
  };
  // In the first row the target is 14.14 away on the ground and 1 below the gun, and atan(1 /
  // 14.14) is 4.0446 degrees. In the second it is 10 above the gun and 10 ahead. The last two are
  // level with the gun, so just the base has to turn.
  const Case cases[] = {
      {{10, 0, 10}, 45, 4.0446f},  // gun 1 above: a little down
      {{0, 11, 10}, 0, 315},        // 45 degrees up
      {{-10, 1, 0}, 270, 0},
      {{0, 1, -10}, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.target));
    testing_support::TestWorld w;
    w.world().CreateScene("Turret");
    GameObject* target = Obj("Target").At(c.target).Build();
    GameObject* base = Obj("Turret").Children({Obj("Gun").At({0, 1, 0})}).Build();
    // Starts tilted, so the pitch and roll must really be cleared. At this tilt the gun would sit
    // about 0.98 up instead of 1, so the first row's pitch comes out right only if the base is
    // upright before the gun is aimed.
    base->transform()->SetEulerAngles({10, 30, 5});
    GameObject* gun = base->transform()->GetChild(0)->gameObject();
    auto* turret = base->AddComponent<game::Turret1>();
    turret->Target = target;
    turret->Gun = gun;
    w.StepFrames(1);
    const Vector3 b = base->transform()->eulerAngles();
    EXPECT_NEAR(b.x, 0, 1e-3);
    EXPECT_NEAR(std::fmod(b.y - c.baseYaw + 360.0f, 360.0f), 0, 1e-3);
    EXPECT_NEAR(b.z, 0, 1e-3);
    const Vector3 g = gun->transform()->eulerAngles();
    EXPECT_NEAR(std::fmod(g.x - c.gunPitch + 360.0f, 360.0f), 0, 1e-2);
    // The gun faces world forward even where its base has turned by 45 or 180 degrees, so its yaw
    // has to be undone against its parent.
    EXPECT_NEAR(std::fmod(g.y + 360.0f, 360.0f), 0, 1e-3);
    EXPECT_NEAR(std::fmod(g.z + 360.0f, 360.0f), 0, 1e-3);
  }
}

// The rigs and the turntable as a scene file wires them: every field and button is found by
// name and the rigs run.
TEST(TankTestRigs, RigsAndTurntableLoadFromASceneFile) {
  testing_support::TestWorld w{kStep};
  testing_support::MemoryPrefs prefs;
  // Field names must match the members letter for letter, including the uneven capitals of
  // LeftTrackColliders and leftTrackWheels. A ref names an object by id and may point ahead: the
  // tank refers to 10 to 15 before those children are listed.
  w.WriteScene("Rigs", R"({ "objects": [
    { "id": 1, "name": "Track Tank", "position": [0, 20, 0], "components": [
        { "type": "Rigidbody", "id": 2, "fields": { "useGravity": false } },
        { "type": "TankTrackController", "id": 3, "fields": {
            "wheelCollider": { "ref": 10 }, "wheelRadius": 0.5, "suspensionOffset": 0.5, "trackTextureSpeed": 2,
            "leftTrack": { "ref": 10 }, "leftTrackUpperWheels": [], "leftTrackWheels": [{ "ref": 11 }],
            "LeftTrackColliders": [{ "ref": 10 }], "leftTrackBones": [{ "ref": 12 }],
            "rightTrack": { "ref": 13 }, "rightTrackUpperWheels": [], "rightTrackColliders": [{ "ref": 13 }],
            "rightTrackWheels": [{ "ref": 14 }], "rightTrackBones": [{ "ref": 15 }],
            "leftTrackTextureOffset": 0, "rightTrackTextureOffset": 0, "delta": 1, "rpm": 0, "COM": { "ref": 1 },
            "Speed": 0, "MaxSpeed": 40, "AccelerationSpeed": 1, "t": 0, "torque": 900, "accel": 0, "steer": 0,
            "wheels": [] } },
        { "type": "DummyForce", "fields": { "force": 3 } },
        { "type": "DummyTurn" } ],
      "children": [
        { "id": 10, "name": "L Collider", "position": [-1, -0.5, 0], "components": [{ "type": "WheelCollider" }] },
        { "id": 11, "name": "L Wheel" }, { "id": 12, "name": "L Bone" },
        { "id": 13, "name": "R Collider", "position": [1, -0.5, 0], "components": [{ "type": "WheelCollider" }] },
        { "id": 14, "name": "R Wheel" }, { "id": 15, "name": "R Bone" } ] },
    { "id": 20, "name": "Turret", "components": [
        { "type": "Turret1", "fields": { "Target": { "ref": 22 }, "Gun": { "ref": 21 }, "Temp": [0, 0, 0] } } ],
      "children": [{ "id": 21, "name": "Gun" }] },
    { "id": 22, "name": "Target", "position": [10, 0, 0] },
    { "id": 30, "name": "Turntable", "components": [
        { "type": "CharacterSelection", "fields": { "rotating": true, "to": [0, 0, 0],
            "PrevButtonObj": { "ref": 31 }, "LockText": { "ref": 32 } } } ] },
    { "id": 31, "name": "Prev" },
    { "id": 32, "name": "Lock", "components": [{ "type": "Text" }] } ] })");
  w.world().LoadSceneNow("Rigs");
  w.world().GetSystem<engine::InputSystem>().SetAxis("Vertical", 1);
  w.StepFrames(3);
  // Prints what was logged during the load and the frames, which tells more than the checks below
  // when a name is not found.
  EXPECT_TRUE(w.Errors().empty()) << testing::PrintToString(w.Errors());
  auto* tank = engine::FindObjectOfType<TankTrackController>();
  ASSERT_NE(tank, nullptr);
  // The file gives an empty wheel table, so the two entries must come from the controller, one for
  // each side.
  ASSERT_EQ(tank->wheels.size(), 2u);
  // Full throttle from rest is far below the MaxSpeed of 40, so the wheel gets the whole 900.
  EXPECT_FLOAT_EQ(tank->LeftTrackColliders.at(0)->GetComponent<WheelCollider>()->motorTorque, 900);
  // The target is straight along +x from the turret, a yaw of 90 degrees.
  EXPECT_NEAR(engine::GameObject::Find("Turret")->transform()->eulerAngles().y, 90, 1e-3);
  auto* turntable = engine::FindObjectOfType<game::CharacterSelection>();
  ASSERT_NE(turntable, nullptr);
  ASSERT_NE(turntable->PrevButtonObj.get(), nullptr);
  // The previous button starts hidden although the file does not make it inactive, so the
  // turntable itself must have hidden it.
  EXPECT_FALSE(turntable->PrevButtonObj->activeSelf());
  // The method is looked up by its text name, as a button in a scene file would do it. Renaming it
  // in the class alone breaks this lookup and not the build.
  const engine::MethodInfo* next = turntable->typeInfo()->FindMethod("NextButton");
  ASSERT_NE(next, nullptr);
  next->call(turntable, {});
  EXPECT_TRUE(turntable->PrevButtonObj->activeSelf());
}

}  // namespace
}  // namespace tank_test_rigs
