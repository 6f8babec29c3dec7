// Wheel colliders under a box hull: the suspension's force and rest height, the friction curve,
// driving straight and turning in place on two rows of wheels, holding on a slope with the brake,
// steering a car-like rig, the drawn pose and the rpm.
#include <cmath>
#include <iterator>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/WheelCollider.h"

namespace physics_test {
namespace {

constexpr float kG = 9.81f;

// A tank-like hull: a 2000 kg box on two rows of seven wheels, tops on the hull's underside.
struct Rig {
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> left, right;
  std::vector<WheelCollider*> All() const {
    std::vector<WheelCollider*> all = left;
    all.insert(all.end(), right.begin(), right.end());
    return all;
  }
};

constexpr float kMass = 2000;
constexpr float kRadius = 0.3f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 60000;
constexpr float kDamper = 6000;
constexpr float kTarget = 0.5f;
constexpr float kTrackX = 1.3f;

class WheelColliderTest : public PhysicsTest {
 protected:
  WheelCollider* AddWheel(GameObject* hull, const std::string& name, const Vector3& local) {
    GameObject* go = Make(name, Vector3(0), 0, hull);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(kIdentity);
    auto* w = go->AddComponent<WheelCollider>();
    w->radius = kRadius;
    w->suspensionDistance = kTravel;
    w->suspensionSpring = {kSpring, kDamper, kTarget};
    return w;
  }

  // Two rows of `perSide` wheels 0.5 m apart, centred, at x = -+kTrackX.
  Rig Tank(const Vector3& at, const Quaternion& rotation = kIdentity, int perSide = 7) {
    Rig rig;
    GameObject* hull = Make("Hull", at);
    hull->transform()->SetRotation(rotation);
    hull->AddComponent<BoxCollider>()->size = {2.6f, 1, 4.5f};
    rig.body = hull->AddComponent<Rigidbody>();
    rig.body->mass = kMass;
    for (int i = 0; i < perSide; ++i) {
      const float z = 0.5f * (static_cast<float>(i) - 0.5f * static_cast<float>(perSide - 1));
      rig.left.push_back(AddWheel(hull, "L" + std::to_string(i), {-kTrackX, -0.5f, z}));
      rig.right.push_back(AddWheel(hull, "R" + std::to_string(i), {kTrackX, -0.5f, z}));
    }
    Physics::SyncTransforms();
    return rig;
  }

  static void Torque(const std::vector<WheelCollider*>& wheels, float motor, float brake = 0) {
    for (WheelCollider* w : wheels) {
      w->motorTorque = motor;
      w->brakeTorque = brake;
    }
  }
  static float Heading(const Rigidbody* b) {
    const Vector3 f = b->transform()->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
  static float LoadSum(const Rig& rig) {
    float sum = 0;
    for (WheelCollider* w : rig.All()) {
      WheelHit hit;
      if (w->GetGroundHit(hit)) sum += hit.force;
    }
    return sum;
  }
};

// Rest compression of one of n wheels carrying m: spring * (c - target * travel) = m g / n.
float RestCompression(float mass, int wheels) { return kTarget * kTravel + mass * kG / (static_cast<float>(wheels) * kSpring); }
// Where the hull's centre rests: ground + hit distance + half the box.
float RestHeight(float mass, int wheels) { return kTravel + kRadius - RestCompression(mass, wheels) + 0.5f; }

TEST(WheelFrictionCurveTest, ValuesAtSlipsFollowTheRiseThePeakAndTheFall) {
  const WheelFrictionCurve curve{0.4f, 1, 0.8f, 0.5f, 2};
  struct Row {
    float slip, value, grip;
  };
  const Row rows[] = {
      {0, 0, 2},           // sticks: grip is the peak times stiffness
      {0.2f, 0.75f, 2},    // u = 0.5: 1 * 0.5 * 1.5
      {-0.2f, 0.75f, 2},   // either sign
      {0.4f, 1, 2},        // the peak
      {0.6f, 0.75f, 1.5f}, // half way down: 1 - 0.5 * (0.25 * 2)
      {0.8f, 0.5f, 1},     // the asymptote
      {3, 0.5f, 1},        // beyond it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.slip);
    EXPECT_NEAR(curve.Evaluate(r.slip), r.value, 1e-5f);
    EXPECT_NEAR(curve.Grip(r.slip), r.grip, 1e-5f);
  }
}

// Over one step of h the spring acts implicitly: on a body of mass m sinking at s with compression
// x past the rest point (no gravity), the push is (k x + (c + h k) s) / (1 + h (c + h k) / m).
float ImplicitPush(float x, float s, float mass, float h = 0.02f) {
  const float stiff = kDamper + h * kSpring;
  return (kSpring * x + stiff * s) / (1 + h * stiff / mass);
}

TEST_F(WheelColliderTest, SuspensionForceIsSpringTimesCompressionPastTheRestPointPlusDamper) {
  // A hull held at known heights: compression c = travel + radius - (top height); the rest point
  // is 0.5 * 0.3 = 0.15 of compression. Kinematic hulls feel the spring as it stands; a moving
  // dynamic one (one wheel right under its centre) the spring over the step.
  struct Row {
    const char* name;
    float topHeight, downSpeed;
    bool kinematic;
    float force;  // negative: no hit
  };
  const Row rows[] = {
      {"hanging out: no hit", 0.65f, 0, true, -1},
      {"touching, before the rest point: no pull", 0.55f, 0, true, 0},
      {"at the rest point", 0.45f, 0, true, 0},
      {"0.1 past the rest point", 0.35f, 0, true, kSpring * 0.1f},
      {"fully in", 0.3f, 0, true, kSpring * 0.15f},
      {"0.05 past rest, sinking at 0.1 m/s", 0.40f, 0.1f, false, ImplicitPush(0.05f, 0.1f, kMass)},
      {"0.05 past rest, rising at 0.1 m/s", 0.40f, -0.1f, false, ImplicitPush(0.05f, -0.1f, kMass)},
      {"rising fast: no pull", 0.40f, -2, false, 0},
  };
  Floor();
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const Row& r = rows[i];
    GameObject* hull = Make("Hull", {5.0f * static_cast<float>(i), r.topHeight + 0.5f, 0});
    auto* body = hull->AddComponent<Rigidbody>();
    body->isKinematic = r.kinematic;
    body->useGravity = false;
    body->mass = kMass;
    AddWheel(hull, "Wheel", {0, -0.5f, 0});
    Physics::SyncTransforms();
    body->velocity = {0, -r.downSpeed, 0};
    Steps(1);
    auto* w = hull->GetComponentInChildren<WheelCollider>();
    WheelHit hit;
    if (r.force < 0) {
      EXPECT_FALSE(w->GetGroundHit(hit));
      EXPECT_FALSE(w->isGrounded());
      continue;
    }
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, r.force, std::max(0.01f, 1e-3f * r.force));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    if (!r.kinematic) {
      EXPECT_NEAR(body->velocity.y, -r.downSpeed + r.force / kMass * 0.02f, 1e-4f) << "the push is what moved it";
    }
  }
  // The explicit values, for comparison: 0.05 past rest sinking at 0.1 m/s would be 3600 N.
  EXPECT_NEAR(ImplicitPush(0.05f, 0.1f, 1e9f), kSpring * 0.05f + (kDamper + 0.02f * kSpring) * 0.1f, 0.1f);
}

TEST_F(WheelColliderTest, StiffSpringsUnderALightBodyHoldItStill) {
  // 1 kg on one wheel of 60000 N/m: an explicit spring would throw it off at the first bounce.
  Floor();
  GameObject* frame = Make("Frame", {0, 1.2f, 0});
  auto* body = frame->AddComponent<Rigidbody>();
  body->SetFreezeRotation(true);
  WheelCollider* w = AddWheel(frame, "Wheel", {0, -0.5f, 0});
  Physics::SyncTransforms();
  float highest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    highest = std::max(highest, body->position().y);
  }
  EXPECT_LE(highest, 1.2f + 1e-4f) << "never thrown up";
  EXPECT_NEAR(body->position().y, RestHeight(1, 1), 1e-3f);
  WheelHit hit;
  ASSERT_TRUE(w->GetGroundHit(hit));
  EXPECT_NEAR(hit.force, kG, 0.01f);
}

TEST_F(WheelColliderTest, AHullRestsAtTheSuspensionsHeightCarriedEquallyByItsWheels) {
  Floor();
  Rig rig = Tank({0, 1.2f, 0});
  Steps(150);
  EXPECT_NEAR(rig.body->position().y, RestHeight(kMass, 14), 3e-3f);
  EXPECT_NEAR(LoadSum(rig), kMass * kG, 0.01f * kMass * kG);
  for (WheelCollider* w : rig.All()) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit)) << w->gameObject()->GetName();
    EXPECT_NEAR(hit.force, kMass * kG / 14, 0.03f * kMass * kG / 14) << w->gameObject()->GetName();
  }
  EXPECT_NEAR(Magnitude(rig.body->velocity), 0, 1e-2f);
  EXPECT_NEAR(rig.body->position().x, 0, 1e-3f);
  EXPECT_NEAR(rig.body->position().z, 0, 1e-3f);
}

TEST_F(WheelColliderTest, EqualTorquesDriveStraightAndOppositeOnesTurnInPlace) {
  Floor();
  Rig straight = Tank({0, 1, 0});
  Rig turning = Tank({20, 1, 0});
  Steps(50);
  Torque(straight.All(), 300);
  Torque(turning.left, 390);
  Torque(turning.right, -390);
  float driven = 0;
  int steps = 0;
  while (straight.body->position().z < 10 && steps < 500) {
    Steps(1);
    ++steps;
    driven = straight.body->position().z;
  }
  ASSERT_GE(driven, 10) << "drove 10 m within 10 s";
  EXPECT_NEAR(Heading(straight.body), 0, 0.5f);
  EXPECT_NEAR(straight.body->position().x, 0, 0.05f);
  // The turning hull spins about its own centre.
  EXPECT_GT(std::fabs(Heading(turning.body)), 20);
  EXPECT_NEAR(turning.body->position().x, 20, 0.2f);
  EXPECT_NEAR(turning.body->position().z, 0, 0.2f);
  EXPECT_GT(turning.body->angularVelocity.y, 0) << "left forward, right back: clockwise from above";
}

TEST_F(WheelColliderTest, OnAFifteenDegreeSlopeTheBrakeHoldsAndWithoutItTheHullRolls) {
  // Holding 2000 kg on 15 degrees takes m g sin 15 = 5078 N: 362.7 N a wheel, a brake of
  // 108.8 N m at 0.3 m (the grip, m g cos 15 / 14 = 1353 N a wheel, is not the limit).
  struct Row {
    const char* name;
    float brake;
    float accel;   // down the slope, m/s^2; 0: holds
    bool upright;  // rotation frozen, so braking does not pitch the loads out of the slope's normal
  };
  const float sin15 = std::sin(15 / 57.29578f);
  const Row rows[] = {
      {"full brake, free to pitch: holds", 1e5f, 0, false},
      {"full brake: holds", 1e5f, 0, true},
      {"just strong enough: holds", 120, 0, true},
      {"too weak: rolls slowly", 95, (kMass * kG * sin15 - 14 * 95 / kRadius) / kMass, true},  // 0.32
      {"no brake: rolls freely", 0, kG * sin15, true},                                          // 2.54
      {"no brake, free to pitch: rolls freely", 0, kG * sin15, false},
  };
  // A slope rising towards +z; the hulls face up it.
  const Quaternion tilt = Euler(-15, 0, 0);
  GameObject* slope = Make("Slope", {0, -0.5f, 0});
  slope->transform()->SetRotation(tilt);
  slope->AddComponent<BoxCollider>()->size = {100, 1, 200};
  const Vector3 up = tilt * Vec3::up;
  std::vector<Rig> rigs;
  for (size_t i = 0; i < std::size(rows); ++i) {
    rigs.push_back(Tank(up * 1.0f + Vector3(8.0f * static_cast<float>(i) - 20, 0, 0), tilt));
    Torque(rigs.back().All(), 0, rows[i].brake);
    rigs.back().body->SetFreezeRotation(rows[i].upright);
  }
  Steps(50);
  std::vector<Vector3> from;
  std::vector<float> speed;
  for (const Rig& rig : rigs) {
    from.push_back(rig.body->position());
    speed.push_back(Magnitude(rig.body->velocity));
  }
  Steps(250);  // 5 s
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const Vector3 moved = rigs[i].body->position() - from[i];
    if (rows[i].accel == 0) {
      EXPECT_LT(Magnitude(moved), 0.03f);
    } else {
      const float expected = speed[i] * 5 + 0.5f * rows[i].accel * 25;
      EXPECT_NEAR(Magnitude(moved), expected, 0.03f * expected);
    }
    if (rows[i].accel > 0) {
      EXPECT_LT(moved.z, 0) << "down the slope";
      EXPECT_LT(rigs[i].left.front()->rpm(), -10) << "rolling backwards";
    } else {
      for (WheelCollider* w : rigs[i].All()) EXPECT_NEAR(w->rpm(), 0, 0.5f);
    }
  }
}

TEST_F(WheelColliderTest, ASteeredCarTurnsTowardsItsSteerAngle) {
  Floor();
  struct Row {
    float steer, headingSign;
  };
  const Row rows[] = {{20, 1}, {-20, -1}, {0, 0}};
  std::vector<Rig> cars;
  for (size_t i = 0; i < std::size(rows); ++i) {
    cars.push_back(Tank({15.0f * static_cast<float>(i), 1, 0}, kIdentity, 2));
    Rig& car = cars.back();
    // Front wheels (the larger z) steer, the rear ones drive.
    car.left[1]->steerAngle = car.right[1]->steerAngle = rows[i].steer;
    car.left[0]->motorTorque = car.right[0]->motorTorque = 800;
    car.body->mass = 800;
  }
  Steps(150);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].steer);
    const float heading = Heading(cars[i].body);
    if (rows[i].headingSign == 0) {
      EXPECT_NEAR(heading, 0, 0.5f);
    } else {
      EXPECT_GT(heading * rows[i].headingSign, 15) << "positive steer turns right (clockwise from above)";
    }
  }
}

TEST_F(WheelColliderTest, TheDrawnPoseSitsOnTheSuspensionTurnedByTheSteerAngle) {
  Floor();
  struct Row {
    const char* name;
    float topHeight, steer, poseHeight;
  };
  const Row rows[] = {
      {"in the air: hanging fully out", 2, 0, 2 - kTravel},
      {"touching at full length", kTravel + kRadius, 0, kRadius},
      {"half in", 0.45f, 15, kRadius},
      {"fully in: stops at the top", 0.25f, -30, 0.25f},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    GameObject* hull = Make("Hull", {10.0f * static_cast<float>(i), rows[i].topHeight + 0.5f, 0});
    hull->AddComponent<Rigidbody>()->isKinematic = true;
    WheelCollider* w = AddWheel(hull, "Wheel", {0, -0.5f, 0});
    w->steerAngle = rows[i].steer;
    Physics::SyncTransforms();
    Steps(1);
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, rows[i].poseHeight, 1e-4f);
    EXPECT_NEAR(position.x, 10.0f * static_cast<float>(i), 1e-4f);
    const Vector3 forward = rotation * Vec3::forward;
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, rows[i].steer, 0.01f);
  }
}

TEST_F(WheelColliderTest, RpmFollowsTheGroundSpeedAndThePoseSpinsWithIt) {
  Floor();
  struct Row {
    float speed;
  };
  const Row rows[] = {{5}, {-5}, {1}};
  std::vector<Rig> rigs;
  for (size_t i = 0; i < std::size(rows); ++i) rigs.push_back(Tank({15.0f * static_cast<float>(i), 1, 0}, kIdentity, 2));
  Steps(100);
  for (size_t i = 0; i < std::size(rows); ++i) rigs[i].body->velocity = {0, 0, rows[i].speed};
  Steps(5);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].speed);
    const float rpm = rows[i].speed / (2 * 3.1415927f * kRadius) * 60;  // 5 m/s: 159.2
    for (WheelCollider* w : rigs[i].All()) EXPECT_NEAR(w->rpm(), rpm, 0.01f * std::fabs(rpm));
    EXPECT_NEAR(rigs[i].body->velocity.z, rows[i].speed, 0.01f) << "a free wheel rolls without loss";
  }
  // The spin of the drawn wheel advances by rpm * 6 degrees a second.
  WheelCollider* w = rigs[2].left.front();
  Vector3 p;
  Quaternion before, after;
  w->GetWorldPose(p, before);
  Steps(1);
  w->GetWorldPose(p, after);
  const float expected = w->rpm() * 6 * 0.02f;  // about 0.38 degrees forward
  const Vector3 top0 = before * Vec3::up, top1 = after * Vec3::up;
  EXPECT_NEAR(AngleBetween(top0, top1), expected, 0.01f);
  EXPECT_GT(top1.z - top0.z, 0) << "rolling forward, the wheel's top moves forward";
}

TEST_F(WheelColliderTest, AWheelPushesTheBodyItHangsUnderNowAndNothingWithoutOne) {
  Floor();
  GameObject* frame = Make("Frame", {0, 0.9f, 0});
  WheelCollider* w = AddWheel(frame, "Wheel", {0, -0.5f, 0});
  Physics::SyncTransforms();
  Steps(1);
  EXPECT_FALSE(w->isGrounded()) << "no body above it";
  EXPECT_EQ(w->attachedRigidbody(), nullptr);
  // A body added above it later.
  auto* first = frame->AddComponent<Rigidbody>();
  first->SetFreezeRotation(true);
  Steps(1);
  EXPECT_TRUE(w->isGrounded());
  EXPECT_EQ(w->attachedRigidbody(), first);
  // Moved under another body: that one carries the load from then on.
  GameObject* other = Make("Other", {5, 0.9f, 0});
  auto* second = other->AddComponent<Rigidbody>();
  second->SetFreezeRotation(true);
  w->transform()->SetParent(other->transform(), false);
  Physics::SyncTransforms();
  Steps(100);
  EXPECT_EQ(w->attachedRigidbody(), second);
  EXPECT_NEAR(second->position().y, RestHeight(1, 1), 5e-3f) << "a 1 kg body on one wheel";
  EXPECT_LT(first->position().y, 0.6f) << "the frame left without its wheel falls";
}

TEST_F(WheelColliderTest, TheRayMeetsSolidGroundOnLayersTheWheelCollidesWith) {
  // A slab 0.2 thick on the floor under each wheel: the wheel stands on it, or on the floor
  // beneath when the slab is a trigger or on a layer the wheel's layer ignores.
  Floor();
  Physics::IgnoreLayerCollision(8, 9);
  struct Row {
    const char* name;
    int slabLayer;
    bool trigger;
    float groundHeight;
  };
  const Row rows[] = {
      {"solid slab", 0, false, 0.2f},
      {"slab on another colliding layer", 9, false, 0.2f},
      {"trigger slab", 0, true, 0},
      {"slab on a layer the wheel ignores", 8, false, 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const float x = 5.0f * static_cast<float>(i);
    BoxCollider* slab = Box("Slab", {x, 0.1f, 0}, {1, 0.2f, 1}, rows[i].slabLayer);
    slab->isTrigger = rows[i].trigger;
    GameObject* hull = Make("Hull", {x, 1, 0}, 9);
    hull->AddComponent<Rigidbody>()->isKinematic = true;
    WheelCollider* w = AddWheel(hull, "Wheel", {0, -0.5f, 0});
    w->gameObject()->layer = 9;
    w->suspensionDistance = 1;
    Physics::SyncTransforms();
    Steps(1);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, rows[i].groundHeight, 1e-4f);
    EXPECT_EQ(hit.collider.get() == slab, rows[i].groundHeight > 0);
  }
}

TEST_F(WheelColliderTest, GripLimitsSlidingSidewaysAndALockedWheelSlidesOnTheCurvesAsymptote) {
  // Beyond the curves' asymptote slips (0.5 m/s sideways, 0.8 m/s forward) each wheel pushes
  // with the asymptote value times its load: 0.75 sideways, 0.5 for a locked wheel sliding.
  Floor();
  Rig sideways = Tank({0, 1, 0}, kIdentity, 2);
  Rig locked = Tank({15, 1, 0}, kIdentity, 2);
  // Upright, so every load stays vertical and only the friction pushes sideways.
  sideways.body->SetFreezeRotation(true);
  locked.body->SetFreezeRotation(true);
  Steps(100);
  sideways.body->velocity = {5, 0, 0};
  locked.body->velocity = {0, 0, 5};
  Torque(locked.All(), 0, 1e5f);
  for (int step = 0; step < 10; ++step) {
    SCOPED_TRACE(step);
    const float sidewaysBefore = sideways.body->velocity.x;
    const float lockedBefore = locked.body->velocity.z;
    Steps(1);
    EXPECT_NEAR(sidewaysBefore - sideways.body->velocity.x, 0.75f * LoadSum(sideways) / kMass * 0.02f, 2e-3f);
    EXPECT_NEAR(lockedBefore - locked.body->velocity.z, 0.5f * LoadSum(locked) / kMass * 0.02f, 2e-3f);
    EXPECT_NEAR(LoadSum(locked), kMass * kG, 0.02f * kMass * kG);
    for (WheelCollider* w : locked.All()) EXPECT_EQ(w->rpm(), 0) << "the brake is stronger than the grip";
  }
  WheelHit hit;
  ASSERT_TRUE(locked.left.front()->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -3) << "the ground runs back under the locked wheel";
  EXPECT_NEAR(hit.forwardDir.z, 1, 1e-4f);
  ASSERT_TRUE(sideways.left.front()->GetGroundHit(hit));
  EXPECT_GT(hit.sidewaysSlip, 3);
  EXPECT_NEAR(hit.sidewaysDir.x, 1, 1e-4f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A hull driven over a bump with steering and a brake, from a fresh world: where it ends up.
std::vector<float> DriveOverABump() {
  testing_support::TestWorld world(0.02f);
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
  GameObject* bump = GameObject::Create("Bump");
  bump->transform()->SetPosition({0.5f, 0, 6});
  bump->transform()->SetRotation(Euler(0, 30, 0));
  bump->AddComponent<BoxCollider>()->size = {3, 0.3f, 1};
  GameObject* hull = GameObject::Create("Hull");
  hull->transform()->SetPosition({0, 1, 0});
  hull->AddComponent<BoxCollider>()->size = {2.6f, 1, 4.5f};
  auto* body = hull->AddComponent<Rigidbody>();
  body->mass = 1500;
  std::vector<WheelCollider*> wheels;
  for (int i = 0; i < 8; ++i) {
    GameObject* go = GameObject::Create("Wheel");
    go->transform()->SetParent(hull->transform(), false);
    go->transform()->SetLocalPosition({i < 4 ? -1.3f : 1.3f, -0.5f, 0.8f * static_cast<float>(i % 4) - 1.2f});
    auto* w = go->AddComponent<WheelCollider>();
    w->radius = 0.3f;
    wheels.push_back(w);
  }
  Physics::SyncTransforms();
  for (int step = 0; step < 300; ++step) {
    for (size_t i = 0; i < wheels.size(); ++i) {
      wheels[i]->motorTorque = step < 200 ? (i < 4 ? 400.0f : 300.0f) : 0.0f;
      wheels[i]->brakeTorque = step < 200 ? 0.0f : 500.0f;
      wheels[i]->steerAngle = (i % 4 == 3) ? 10.0f : 0.0f;
    }
    world.StepFrames(1);
  }
  const Vector3 p = body->position();
  const Quaternion q = body->rotation();
  std::vector<float> out{p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  for (WheelCollider* w : wheels) out.push_back(w->rpm());
  return out;
}

TEST(WheelColliderRunTest, TheSameRunEndsTheSameToTheLastBit) {
  const std::vector<float> first = DriveOverABump();
  const std::vector<float> second = DriveOverABump();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  EXPECT_GT(first[2], 5) << "it drove over the bump";
}

TEST_F(PhysicsTest, WheelsAndHingesComeFromSceneFilesWithTheirSpringsAndCurves) {
  w.WriteScene("Garage", R"({ "objects": [
    { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [50, 1, 50] } } ] },
    { "id": 2, "name": "Hull", "position": [0, 1, 0],
      "components": [
        { "type": "Rigidbody", "id": 3, "fields": { "mass": 100, "constraints": 112 } },
        { "type": "BoxCollider", "fields": { "size": [1, 0.4, 1] } } ],
      "children": [
        { "id": 4, "name": "Wheel", "position": [0, -0.2, 0],
          "components": [ { "type": "WheelCollider", "fields": {
            "radius": 0.4, "suspensionDistance": 0.5, "mass": 15, "wheelDampingRate": 1,
            "suspensionSpring": { "spring": 20000, "damper": 2000, "targetPosition": 0.25 },
            "forwardFriction": { "extremumSlip": 0.3, "extremumValue": 1.2, "asymptoteSlip": 0.9,
                                 "asymptoteValue": 0.6, "stiffness": 1.5 },
            "sidewaysFriction": { "stiffness": 2 },
            "motorTorque": 0, "brakeTorque": 10, "steerAngle": 5 } } ] },
        { "id": 5, "name": "Turret", "position": [0, 0.4, 0],
          "components": [
            { "type": "Rigidbody", "fields": { "mass": 2 } },
            { "type": "HingeJoint", "fields": { "connectedBody": { "ref": 3 }, "anchor": [0, -0.2, 0],
                                                "axis": [0, 1, 0], "useSpring": true,
                                                "spring": { "spring": 1, "damper": 3, "targetPosition": 10 } } } ] } ] } ] })");
  w.world().LoadSceneNow("Garage");
  EXPECT_TRUE(w.Errors().empty()) << (w.Errors().empty() ? "" : w.Errors().front());
  auto* wheel = GameObject::Find("Wheel")->GetComponent<WheelCollider>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FLOAT_EQ(wheel->radius, 0.4f);
  EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.5f);
  EXPECT_FLOAT_EQ(wheel->mass, 15);
  EXPECT_FLOAT_EQ(wheel->wheelDampingRate, 1);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.spring, 20000);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.damper, 2000);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.targetPosition, 0.25f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.extremumSlip, 0.3f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.extremumValue, 1.2f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.asymptoteSlip, 0.9f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.asymptoteValue, 0.6f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.stiffness, 1.5f);
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction.stiffness, 2);
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumSlip, 0.2f) << "the rest keep the sideways defaults";
  EXPECT_FLOAT_EQ(wheel->brakeTorque, 10);
  EXPECT_FLOAT_EQ(wheel->steerAngle, 5);
  auto* hinge = GameObject::Find("Hull/Turret")->GetComponent<HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody.get(), GameObject::Find("Hull")->GetComponent<Rigidbody>());
  EXPECT_EQ(hinge->axis, Vector3(0, 1, 0));
  EXPECT_TRUE(hinge->useSpring);
  EXPECT_FLOAT_EQ(hinge->spring.damper, 3);
  EXPECT_FLOAT_EQ(hinge->spring.targetPosition, 10);
  Steps(100);
  EXPECT_TRUE(wheel->isGrounded());
  EXPECT_EQ(wheel->attachedRigidbody(), GameObject::Find("Hull")->GetComponent<Rigidbody>());
  EXPECT_TRUE(hinge->connected());
}

}  // namespace
}  // namespace physics_test
