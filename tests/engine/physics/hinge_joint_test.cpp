// The hinge joint: turning only about its axis around the anchor, the spring and its damper, and
// a hinge added and destroyed at run time with its body, its connected body changing under it.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"

namespace physics_test {
namespace {

class HingeJointTest : public PhysicsTest {
 protected:
  // A 2 m bar along z hanging from its end on a kinematic holder at `at`, free of gravity.
  HingeJoint* Bar(const Vector3& at, Rigidbody** barBody = nullptr, Rigidbody** holderBody = nullptr) {
    GameObject* holder = Make("Holder", at);
    auto* hb = holder->AddComponent<Rigidbody>();
    hb->isKinematic = true;
    GameObject* bar = Make("Bar", at + Vector3(0, 0, 1));
    bar->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 2};
    auto* b = bar->AddComponent<Rigidbody>();
    b->useGravity = false;
    b->angularDrag = 0;
    auto* h = bar->AddComponent<HingeJoint>();
    h->connectedBody = hb;
    h->anchor = {0, 0, -1};
    h->axis = {1, 0, 0};
    Physics::SyncTransforms();
    if (barBody) *barBody = b;
    if (holderBody) *holderBody = hb;
    return h;
  }
  static Vector3 WorldAnchor(const HingeJoint* h) { return h->transform()->TransformPoint(h->anchor); }
};

TEST_F(HingeJointTest, ABodyTurnsOnlyAboutTheAxisAroundTheAnchor) {
  Rigidbody* bar;
  HingeJoint* h = Bar({0, 5, 0}, &bar);
  Steps(1);
  ASSERT_TRUE(h->connected());
  // A push on the free end, across the axis and along it: only the turn about x survives.
  bar->AddForceAtPosition({0.3f, 0.4f, 0}, bar->position() + Vector3(0, 0, 1), ForceMode::Impulse);
  Steps(40);
  EXPECT_LT(Distance(WorldAnchor(h), {0, 5, 0}), 0.01f) << "the anchor stays on the holder";
  const Vector3 axis = bar->transform()->right();
  EXPECT_NEAR(axis.x, 1, 1e-3f) << "the axis keeps its direction";
  EXPECT_GT(std::fabs(h->angle()), 10);
  // Turning up (+y at the free end) is a negative turn about +x.
  EXPECT_LT(h->angle(), 0);
  EXPECT_NEAR(bar->angularVelocity.y, 0, 1e-2f);
  EXPECT_NEAR(bar->angularVelocity.z, 0, 1e-2f);
}

TEST_F(HingeJointTest, TheSpringTurnsToItsTargetAndTheDamperStopsATurnWithoutThrowingItBack) {
  struct Row {
    const char* name;
    float spring, damper, target, kick;  // kick: rad/s about x at the start
    float endLow, endHigh;               // the angle after 4 s
    float maxSpeedAfter;                 // |angular speed| after 4 s
  };
  const Row rows[] = {
      {"spring with damper: settles on the target", 2, 0.5f, 30, 0, 29, 31, 0.05f},
      {"damper only: a kick dies away", 0, 0.2f, 0, 2, 0.5f, 60, 0.05f},
      {"a very strong damper on a light bar: barely turns", 0, 1e5f, 0, 2, 0, 0.5f, 0.05f},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    Rigidbody* bar;
    HingeJoint* h = Bar({10.0f * static_cast<float>(i), 5, 0}, &bar);
    h->useSpring = true;
    h->spring = {rows[i].spring, rows[i].damper, rows[i].target};
    Steps(1);
    bar->angularVelocity = {rows[i].kick, 0, 0};
    float lowest = 0;
    for (int s = 0; s < 200; ++s) {
      Steps(1);
      lowest = std::min(lowest, h->angle());
    }
    EXPECT_GE(h->angle(), rows[i].endLow);
    EXPECT_LE(h->angle(), rows[i].endHigh);
    EXPECT_LT(Magnitude(bar->angularVelocity), rows[i].maxSpeedAfter);
    if (rows[i].spring == 0) {
      EXPECT_GE(lowest, -0.01f) << "never swings back past where it started";
    }
  }
}

TEST_F(HingeJointTest, AddedAndDestroyedAtRunTimeOnAChildOfAMovingBody) {
  // The recoil pattern: a child of a dynamic hull gets a body and a hinge to the hull, then both
  // go again, over and over; the hull's own compound takes the child's collider back.
  Floor();
  GameObject* hull = Make("Hull", {0, 0.5f, 0});
  hull->AddComponent<BoxCollider>()->size = {2, 1, 3};
  auto* hullBody = hull->AddComponent<Rigidbody>();
  hullBody->mass = 100;
  GameObject* turret = Make("Turret", {0, 1.25f, 0}, 0, hull);
  turret->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
  Physics::SyncTransforms();
  Steps(20);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    auto* body = turret->AddComponent<Rigidbody>();
    auto* h = turret->AddComponent<HingeJoint>();
    h->connectedBody = hullBody;
    h->anchor = {0, -0.25f, 0};
    h->axis = {1, 0, 0};
    h->useSpring = true;
    h->spring.damper = 5;
    Steps(1);
    EXPECT_TRUE(h->connected());
    body->AddForce(-turret->transform()->forward() * 3.0f, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_LT(Distance(h->transform()->TransformPoint(h->anchor), hull->transform()->TransformPoint({0, 0.5f, 0})), 0.02f)
        << "the turret stays on its hinge";
    // The body first this time, the hinge first the next: the same frame either way.
    if (round % 2 == 0) {
      Destroy(body);
      Destroy(h);
    } else {
      Destroy(h);
      Destroy(body);
    }
    Steps(10);
    EXPECT_EQ(turret->GetComponent<HingeJoint>(), nullptr);
  }
  Steps(50);
  EXPECT_NEAR(hullBody->position().y, 0.5f, 0.05f) << "the hull rests on the floor with its turret";
  EXPECT_NEAR(Magnitude(hullBody->velocity), 0, 0.05f);
}

TEST_F(HingeJointTest, TheHingeComesApartWithItsConnectedBodyAndComesBackWithIt) {
  Rigidbody* bar;
  Rigidbody* holder;
  HingeJoint* h = Bar({0, 5, 0}, &bar, &holder);
  Steps(1);
  ASSERT_TRUE(h->connected());
  // Frozen and released again, as a whole tank is for a cinematic.
  holder->isKinematic = false;
  holder->useGravity = false;
  Steps(5);
  EXPECT_TRUE(h->connected());
  holder->isKinematic = true;
  Steps(5);
  EXPECT_TRUE(h->connected());
  EXPECT_LT(Distance(WorldAnchor(h), holder->position()), 0.01f);
  // Its object deactivated: no hinge; active again: a new one.
  holder->gameObject()->SetActive(false);
  Steps(2);
  EXPECT_FALSE(h->connected());
  holder->gameObject()->SetActive(true);
  Steps(2);
  EXPECT_TRUE(h->connected());
  // Destroyed, the connected body reads as none: the bar is hinged to the world where it is.
  const Vector3 anchorAt = WorldAnchor(h);
  Destroy(holder->gameObject());
  Steps(2);
  EXPECT_TRUE(h->connected());
  bar->AddForceAtPosition({0, 0.4f, 0}, bar->position() + Vector3(0, 0, 1), ForceMode::Impulse);
  Steps(20);
  EXPECT_GT(std::fabs(h->angle()), 5);
  EXPECT_LT(Distance(WorldAnchor(h), anchorAt), 0.01f);
}

}  // namespace
}  // namespace physics_test
