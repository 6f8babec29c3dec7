/*
 * Checks how rigidbodies move: free fall, rest and sleep, forces, torques, drag, constraints,
 * kinematic motion, explosions and the centre of mass. Tests build a small scene with the fixture,
 * set fields on the bodies, run a number of 0.02 s steps and compare transforms or velocities with
 * values worked out by hand. Gravity is switched off where it would blur the quantity under test.
 * Forces and kinematic moves are requested before a step and read after it.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsBodies : public PhysicsTest {};

TEST_F(PhysicsBodies, FallFreelyAndWriteTheirTransform) {
  Rigidbody* ball = Ball("Ball", {0, 10, 0});
  Steps(50);  // one second
  // Semi-implicit Euler of 50 steps: y = 10 - g dt^2 n (n + 1) / 2.
  const float expected = 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
  // The sum gives a fall of 9.81 * 0.0004 * 1275, about 5.003, so y ends near 4.997. The
  // continuous formula would give 5.095, which the tolerance of 0.001 rejects.
  EXPECT_NEAR(ball->transform()->position().y, expected, 1e-3f);
  EXPECT_NEAR(ball->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(ball->velocity.x, 0, 1e-6f);
}

TEST_F(PhysicsBodies, ComeToRestOnTheFloorAndSleep) {
  Floor();
  Rigidbody* ball = Ball("Ball", {0, 3, 0});
  GameObject* crate = Make("Crate", {2, 3, 0});
  crate->AddComponent<BoxCollider>();
  auto* crateBody = crate->AddComponent<Rigidbody>();
  // Three seconds: the 2.5 m drop takes about 0.7 s and the rest is time to settle.
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(ball->velocity), 0.05f);
  // The crate's up axis still points up, so it landed flat and did not tip.
  EXPECT_NEAR(glm::length(crate->transform()->up() - Vector3(0, 1, 0)), 0, 1e-2f);
  Steps(250);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_TRUE(crateBody->IsSleeping());
  ball->WakeUp();
  EXPECT_FALSE(ball->IsSleeping());
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one 0.02 s step of (2, 0, 0) on mass 2
  };
  // With F = 2, m = 2 and dt = 0.02: Force gives F dt / m = 0.02, Acceleration ignores the mass
  // and gives 0.04, Impulse ignores the time and gives 2 / 2 = 1, VelocityChange ignores both and
  // gives 2.
  const Case cases[] = {{ForceMode::Force, 0.02f}, {ForceMode::Acceleration, 0.04f}, {ForceMode::Impulse, 1},
                        {ForceMode::VelocityChange, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* rb = Ball("Body", {0, 0, 0});
    rb->useGravity = false;
    rb->mass = 2;
    Steps(1);
    rb->AddForce({2, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity.x, c.expected, 1e-5f);
    // Forces last one step only.
    Steps(1);
    EXPECT_NEAR(rb->velocity.x, c.expected, 1e-5f);
    // The next case puts its ball at the same point, so this one has to be gone first, or the two
    // would overlap and push each other.
    Destroy(rb->gameObject());
    Steps(1);
  }
}

TEST_F(PhysicsBodies, ForcesAtAPointAndTorquesSpinUnlessRotationIsFrozen) {
  Rigidbody* spun = Ball("Spun", {0, 0, 0});
  Rigidbody* frozen = Ball("Frozen", {5, 0, 0});
  for (Rigidbody* rb : {spun, frozen}) rb->useGravity = false;
  frozen->SetFreezeRotation(true);
  EXPECT_TRUE(frozen->freezeRotation());
  // Both points lie 1 to the +x side of their ball's centre, so the two bodies get the same push
  // with the same arm and differ only in the freeze.
  spun->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  frozen->AddForceAtPosition({0, 0, 1}, {6, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(spun->velocity.z, 1, 1e-4f);
  EXPECT_LT(spun->angularVelocity.y, -1);  // r x F = (1,0,0) x (0,0,1) = (0,-1,0)
  EXPECT_NEAR(frozen->velocity.z, 1, 1e-4f);
  EXPECT_EQ(frozen->angularVelocity, Vector3(0));
  // The spin from the push is already negative here, so the torque is checked as a difference and
  // not as an absolute value.
  const float before = spun->angularVelocity.y;
  frozen->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
  spun->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_EQ(frozen->angularVelocity, Vector3(0));
  EXPECT_NEAR(spun->angularVelocity.y - before, 5, 0.05f);
}

TEST_F(PhysicsBodies, ConstraintsGravityAndDrag) {
  Rigidbody* pinned = Ball("Pinned", {0, 10, 0});
  pinned->constraints = RigidbodyConstraints::FreezePositionY;
  Rigidbody* floating = Ball("Floating", {5, 10, 0});
  floating->useGravity = false;
  Rigidbody* draggy = Ball("Draggy", {10, 10, 0});
  draggy->useGravity = false;
  // Over 50 steps 1.02^50 is about 2.69, so the speed of 10 drops to about 3.7.
  draggy->drag = 1;
  draggy->velocity = {10, 0, 0};
  Steps(50);
  EXPECT_NEAR(pinned->transform()->position().y, 10, 1e-5f);
  EXPECT_NEAR(floating->transform()->position().y, 10, 1e-5f);
  // Drag 1 slows by 1 / (1 + 0.02) each step.
  EXPECT_NEAR(draggy->velocity.x, 10 / std::pow(1.02f, 50.0f), 0.01f);
  // Gravity of the world applies to every body that uses it, sleeping or not.
  Physics::SetGravity({0, 0, -5});
  EXPECT_EQ(Physics::gravity(), Vector3(0, 0, -5));
  Steps(10);
  // Ten steps of 5 m/s² give -1 along z. Only y is frozen on this ball, so the sideways gravity
  // still moves it.
  EXPECT_LT(pinned->velocity.z, -0.9f);
  EXPECT_EQ(floating->velocity.z, 0);
}

TEST_F(PhysicsBodies, WrittenVelocityAndTeleportsTakeEffect) {
  Rigidbody* rb = Ball("Ball", {0, 0, 0});
  rb->useGravity = false;
  rb->velocity = {0, 0, 5};
  Steps(10);
  // 5 m/s over 10 steps of 0.02 s is 1 m.
  EXPECT_NEAR(rb->transform()->position().z, 1, 1e-4f);
  // Moving the transform teleports the body; it keeps its velocity.
  rb->transform()->SetPosition({20, 0, 0});
  Steps(10);
  EXPECT_NEAR(rb->transform()->position().x, 20, 1e-5f);
  // The teleport put z back to 0, so reaching 1 again shows that the velocity of 5 was kept.
  EXPECT_NEAR(rb->transform()->position().z, 1, 1e-4f);
  rb->SetPosition({0, 0, 0});
  // The body's own position reads back at once, with no step in between.
  EXPECT_EQ(rb->position(), Vector3(0));
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  // Sleeping clears the velocity, which was still 5 along z.
  EXPECT_EQ(rb->velocity, Vector3(0));
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransformAndCarryOthers) {
  Floor();
  // The lift is 0.5 thick, so its top is at 0.5 and a ball of radius 0.5 rests on it with its
  // centre at 1.
  GameObject* lift = Make("Lift", {0, 0.25f, 0});
  lift->AddComponent<BoxCollider>()->size = {4, 0.5f, 4};
  auto* liftBody = lift->AddComponent<Rigidbody>();
  liftBody->isKinematic = true;
  Rigidbody* ball = Ball("Ball", {0, 1.5f, 0});
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
  EXPECT_NEAR(lift->transform()->position().y, 0.25f, 1e-6f);  // gravity does not move it
  // MovePosition lifts it through the steps, pushing the ball up with it.
  for (int i = 1; i <= 50; ++i) {
    // 0.04 a step is 2 m/s. After 50 steps the lift is at 2.25 and its top at 2.5, which puts the
    // ball's centre at 3.
    liftBody->MovePosition({0, 0.25f + 0.04f * i, 0});
    Steps(1);
  }
  EXPECT_NEAR(lift->transform()->position().y, 2.25f, 1e-4f);
  EXPECT_NEAR(ball->transform()->position().y, 3.0f, 0.05f);
  // Moving the transform teleports it (the ray sees it at once).
  lift->transform()->SetPosition({30, 0.25f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({30, 5, 0}, {0, -1, 0}, hit));
  // The floor also lies under this ray but has no body, so finding liftBody proves that the ray
  // met the lift.
  EXPECT_EQ(hit.rigidbody.get(), liftBody);
}

TEST_F(PhysicsBodies, MoveRotationTurnsAKinematicBodyThroughTheStep) {
  GameObject* door = Make("Door", {0, 0, 0});
  door->AddComponent<BoxCollider>()->size = {4, 2, 0.2f};
  auto* rb = door->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->MoveRotation(Euler(0, 90, 0));
  EXPECT_NEAR(Angle(door->transform()->rotation(), kIdentity), 0, 1e-3f);  // not before the step
  Steps(1);
  EXPECT_NEAR(Angle(door->transform()->rotation(), Euler(0, 90, 0)), 0, 1e-2f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  // The door is 4 wide along x and 0.2 thick along z. Turned by 90 degrees it reaches from z = -2
  // to 2, so the ray from -5 travels 3; unturned it would travel 4.9.
  EXPECT_NEAR(hit.distance, 3, 1e-3f);  // now edge-on along z
}

TEST_F(PhysicsBodies, SwitchingKinematicStartsAndStopsTheSimulation) {
  Rigidbody* rb = Ball("Ball", {0, 10, 0});
  rb->isKinematic = true;
  Steps(20);
  EXPECT_NEAR(rb->transform()->position().y, 10, 1e-6f);
  rb->isKinematic = false;
  Steps(20);
  // Twenty steps of fall are 9.81 * 0.0004 * 210, about 0.82 m, which brings it to about 9.18.
  EXPECT_LT(rb->transform()->position().y, 9.5f);
  rb->isKinematic = true;
  // One step lets the switch take effect before the height is recorded; from then on it has to
  // stay exactly equal.
  Steps(1);
  float y = rb->transform()->position().y;
  Steps(20);
  EXPECT_EQ(rb->transform()->position().y, y);
}

TEST_F(PhysicsBodies, ExplosionsPushAwayAndFadeWithDistance) {
  Rigidbody* nearBall = Ball("Near", {2, 0, 0});
  Rigidbody* farBall = Ball("Far", {-4.4f, 0, 0});
  // Its nearest point is 7.5 from the blast, beyond the radius of 5, so it gets nothing.
  Rigidbody* outside = Ball("Outside", {0, 0, 8});
  for (Rigidbody* rb : {nearBall, farBall, outside}) {
    rb->useGravity = false;
    rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
  }
  Steps(1);
  // Nearest points are 1.5 and 3.9 from the blast: 70 % and 22 % of the force.
  EXPECT_NEAR(nearBall->velocity.x, 10 * (1 - 1.5f / 5), 1e-3f);
  EXPECT_NEAR(farBall->velocity.x, -10 * (1 - 3.9f / 5), 1e-3f);
  EXPECT_EQ(outside->velocity, Vector3(0));
  // The upwards modifier lowers the centre of the push.
  Rigidbody* lifted = Ball("Lifted", {0, 0, -3});
  lifted->useGravity = false;
  // With the centre lowered by 2 to (0, -2, 0), the ball lies in the direction (0, 2, -3) from it,
  // so the push has both an upward part and one along -z.
  lifted->AddExplosionForce(10, {0, 0, 0}, 0, 2, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(lifted->velocity.y, 1);
  EXPECT_LT(lifted->velocity.z, -1);
}

TEST_F(PhysicsBodies, CollidersBelowABodyMoveWithItAndLeaveWithIt) {
  GameObject* body = Make("Body", {0, 10, 0});
  GameObject* child = Make("Child", {0, 0, 0}, 0, body);
  // A local offset, so the child stands at (0, 10, 2) in the world.
  child->transform()->SetLocalPosition({0, 0, 2});
  auto* childCollider = child->AddComponent<SphereCollider>();  // before the body exists
  auto* rb = body->AddComponent<Rigidbody>();
  EXPECT_EQ(childCollider->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->centerOfMass().z, 2, 1e-5f);  // the only collider's centre
  rb->SetFreezeRotation(true);
  Steps(25);
  float y = body->transform()->position().y;
  // Twenty-five steps of fall are about 1.28 m, so y is near 8.7.
  EXPECT_LT(y, 9);
  EXPECT_NEAR(child->transform()->position().y, y, 1e-5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), childCollider);
  // The ray comes from above and meets the top of the sphere, one radius of 0.5 over its centre.
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
  // Without the body the collider is static where it stands.
  Destroy(rb);
  Steps(5);
  EXPECT_EQ(childCollider->attachedRigidbody(), nullptr);
  // The object may fall a little further before the body is gone. At about 4.9 m/s a step is 0.1
  // m, which the tolerance of 0.3 allows for. After that the height must not change at all.
  EXPECT_NEAR(child->transform()->position().y, y, 0.3f);
  float left = child->transform()->position().y;
  Steps(5);
  EXPECT_EQ(child->transform()->position().y, left);
  ASSERT_TRUE(Physics::Raycast({0, 20, 2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), childCollider);
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
}

TEST_F(PhysicsBodies, CentreOfMassCanBeSetAndReset) {
  GameObject* go = Make("Body", {0, 0, 0});
  go->AddComponent<BoxCollider>()->center = {1, 0, 0};
  auto* rb = go->AddComponent<Rigidbody>();
  Physics::SyncTransforms();  // the centre written after the collider was added
  rb->useGravity = false;
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 1, 1e-5f);
  // Overrides the centre worked out from the collider, until ResetCenterOfMass brings that one
  // back.
  rb->SetCenterOfMass({0, 0, 0});
  Steps(1);
  EXPECT_EQ(rb->centerOfMass(), Vector3(0));
  // A push through the object's origin (now the centre of mass) does not spin it.
  rb->AddForceAtPosition({0, 0, 1}, {0, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(glm::length(rb->angularVelocity), 0, 1e-5f);
  rb->ResetCenterOfMass();
  Steps(1);
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5f);
  // The impulse of 1 gives 1 m/s, and two steps have run since, so z is 2 * 0.02 = 0.04.
  EXPECT_NEAR(go->transform()->position().z, 0.04f, 1e-4f);  // the object did not jump
}

}  // namespace
}  // namespace physics_test
