// The spring joint: the pull outside its distance range, the relaxed start of an auto-configured
// anchor, a kinematic leader, two dynamic ends, and the disconnection.
#include <iterator>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/SpringJoint.h"

namespace physics_test {
namespace {

class SpringJointTest : public PhysicsTest {
 protected:
  // A kinematic holder at `at` with a joint on it.
  SpringJoint* Holder(const Vector3& at) {
    GameObject* go = Make("Holder", at);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    auto* j = go->AddComponent<SpringJoint>();
    j->autoConfigureConnectedAnchor = false;
    return j;
  }
  Rigidbody* FloatingBall(const Vector3& at) {
    Rigidbody* b = Ball("Ball", at, 0.2f);
    b->useGravity = false;
    return b;
  }
  static float Gap(const SpringJoint* j) { return Distance(j->WorldAnchor(), j->WorldConnectedAnchor()); }
};

TEST_F(SpringJointTest, PullsOrPushesIntoItsDistanceRangeAndLeavesItAloneInside) {
  // Inside the range nothing acts, so a body pulled or pushed in may coast on into it: where it
  // comes to rest is only bounded by the range.
  struct Row {
    const char* name;
    float start, minDistance, maxDistance, endLow, endHigh;
  };
  const Row rows[] = {
      {"stretched: pulled in", 3, 0, 0.5f, 0, 0.55f},
      {"stretched with no slack: pulled onto the anchor", 2, 0, 0, 0, 0.05f},
      {"too close: pushed out", 0.3f, 1.2f, 2, 1.15f, 2},
      {"inside the range: left alone", 1.5f, 1, 2, 1.5f, 1.5f},
  };
  // Side by side, 10 m apart, all stepped together.
  std::vector<SpringJoint*> joints;
  std::vector<Rigidbody*> balls;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const float x = 10.0f * static_cast<float>(i);
    SpringJoint* j = Holder({x, 5, 0});
    Rigidbody* ball = FloatingBall({x, 5, rows[i].start});
    ball->drag = 2;
    j->spring = 60;
    j->damper = 4;
    j->minDistance = rows[i].minDistance;
    j->maxDistance = rows[i].maxDistance;
    j->SetConnectedBody(ball);
    joints.push_back(j);
    balls.push_back(ball);
  }
  Steps(250);  // 5 s
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const float x = 10.0f * static_cast<float>(i);
    EXPECT_GE(Gap(joints[i]), rows[i].endLow);
    EXPECT_LE(Gap(joints[i]), rows[i].endHigh);
    EXPECT_NEAR(balls[i]->position().x, x, 1e-3f) << "along the line between the anchors only";
    EXPECT_NEAR(balls[i]->position().y, 5, 1e-3f);
    EXPECT_NEAR(Magnitude(balls[i]->velocity), 0, 0.05f);
    EXPECT_EQ(joints[i]->transform()->position(), Vector3(x, 5, 0)) << "a kinematic holder is not pulled";
  }
}

TEST_F(SpringJointTest, AnAutoConfiguredAnchorStartsRelaxedAndTheBodyFollowsItsHolder) {
  SpringJoint* j = Holder({0, 5, 0});
  j->autoConfigureConnectedAnchor = true;
  j->anchor = {0, 0, 1};
  Rigidbody* ball = FloatingBall({0, 5, 2});
  ball->drag = 5;
  j->spring = 50;
  j->damper = 1;
  j->SetConnectedBody(ball);
  EXPECT_EQ(j->connectedAnchor, Vector3(0, 0, -1));
  Steps(50);
  EXPECT_EQ(ball->position(), Vector3(0, 5, 2)) << "no pull at the start";

  // The holder moves: the body's anchor point (a metre behind it, so the pull also turns it) is
  // pulled after the holder's.
  j->transform()->SetPosition({3, 5, 0});
  Steps(10);
  EXPECT_GT(ball->position().x, 0.05f);
  Steps(300);
  EXPECT_LT(Gap(j), 0.05f);
  EXPECT_GT(ball->position().x, 1.5f);
}

TEST_F(SpringJointTest, AConnectionMadeInContentIsConfiguredOnItsFirstStep) {
  SpringJoint* j = Holder({0, 5, 0});
  j->autoConfigureConnectedAnchor = true;
  Rigidbody* ball = FloatingBall({0, 5, 2});
  j->connectedBody = ball;  // as a scene file sets it
  Steps(20);
  EXPECT_EQ(ball->position(), Vector3(0, 5, 2));
  EXPECT_EQ(j->connectedAnchor, Vector3(0, 0, -2));
}

TEST_F(SpringJointTest, TwoDynamicEndsMeetAboutTheirCommonCentre) {
  Rigidbody* a = FloatingBall({-2, 5, 0});
  Rigidbody* b = FloatingBall({2, 5, 0});
  b->gameObject()->SetName("Other");
  a->mass = 3;
  a->drag = b->drag = 2;
  auto* j = a->gameObject()->AddComponent<SpringJoint>();
  j->autoConfigureConnectedAnchor = false;
  j->spring = 80;
  j->damper = 4;
  j->maxDistance = 1;
  j->SetConnectedBody(b);
  const float centre = (a->mass * a->position().x + b->mass * b->position().x) / (a->mass + b->mass);
  Steps(300);
  EXPECT_LE(Gap(j), 1.05f);
  EXPECT_LT(Magnitude(a->velocity) + Magnitude(b->velocity), 0.05f);
  EXPECT_NEAR((a->mass * a->position().x + b->mass * b->position().x) / (a->mass + b->mass), centre, 0.05f);
  EXPECT_LT(Distance(a->position(), {-2, 5, 0}), Distance(b->position(), {2, 5, 0})) << "the heavier end moves less";
}

TEST_F(SpringJointTest, ANullConnectedBodyDisconnects) {
  SpringJoint* j = Holder({0, 5, 0});
  Rigidbody* ball = FloatingBall({0, 5, 3});
  j->spring = 50;
  j->SetConnectedBody(ball);
  Steps(5);
  EXPECT_LT(ball->velocity.z, 0) << "pulled";
  j->SetConnectedBody(nullptr);
  ball->velocity = {0, 0, 0};
  Steps(1);
  const Vector3 at = ball->position();
  Steps(50);
  EXPECT_EQ(ball->position(), at);
  // A connected body that is destroyed disconnects as well.
  j->SetConnectedBody(ball);
  Destroy(ball->gameObject());
  Steps(3);
  EXPECT_FALSE(j->connectedBody);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors()[0];
}

}  // namespace
}  // namespace physics_test
