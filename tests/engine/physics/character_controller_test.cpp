/*
 * Checks a capsule character that is moved by calls and not by forces: grounding, sliding along
 * walls, steps, slopes, ceilings, triggers and loading from a scene. Most tests place a controller
 * with the fixture, call Move one or more times and read the feet position and the collision
 * flags. Move acts at once, so many tests never step the world. A frame is run first where
 * velocity or SimpleMove needs a frame time, and afterwards where trigger callbacks are expected.
 */
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterController.h"

namespace physics_test {
namespace {

class CharacterControllerTest : public PhysicsTest {
 protected:
  // A standing capsule 2 tall with its feet at the object's position.
  CharacterController* Controller(const Vector3& feet, int layer = 0) {
    auto* c = Make("Walker", feet, layer)->AddComponent<CharacterController>();
    c->center = {0, 1, 0};
    // The centre was written after the collider was added, so it is synced before rays or other
    // controllers look for the capsule.
    Physics::SyncTransforms();
    return c;
  }
  // Lets it fall onto what is below and stay there.
  void Settle(CharacterController* c) {
    // At most 2.5 m of downward motion in total, so a controller has to start less than that above
    // its ground.
    for (int i = 0; i < 5; ++i) c->Move({0, -0.5f, 0});
  }
  // Walks `frames` frames of `dt` at `speed` along `dir`, pressed down as a walker's gravity does.
  void Walk(CharacterController* c, const Vector3& dir, float speed, int frames, float dt = 0.02f) {
    // dt only scales the length of each move and does not touch the world's clock. The downward
    // 0.1 is the same for any dt.
    for (int i = 0; i < frames; ++i) c->Move(dir * speed * dt + Vector3(0, -0.1f, 0));
  }
  Vector3 Feet(const CharacterController* c) const { return c->transform()->position(); }
  // A ramp whose surface leaves the floor at (x, 0, 1) and rises towards +z.
  void Ramp(float x, float degrees) {
    const float a = glm::radians(degrees);
    // The box is centred half its thickness under the surface and half its length up the slope,
    // which puts the lower edge of its top at (x, 0, 1). At 30 degrees normal is (0, 0.87, -0.5)
    // and along is (0, 0.5, 0.87), so the centre lies at y = 2.07 and z = 5.58.
    const Vector3 normal(0, std::cos(a), -std::sin(a));
    const Vector3 along(0, std::sin(a), std::cos(a));
    GameObject* go = Make("Ramp", Vector3(x, 0, 1) - normal * 0.5f + along * 5.0f);
    // A negative turn about x lifts the +z end, in line with the along vector above.
    go->transform()->SetRotation(Euler(-degrees, 0, 0));
    go->AddComponent<BoxCollider>()->size = {3, 1, 10};
    Physics::SyncTransforms();
  }
};

TEST_F(CharacterControllerTest, GroundedOnTheFloorAndNotInTheAir) {
  Floor();
  CharacterController* c = Controller({0, 0.5f, 0});
  // Compared for equality, so a landing must report no side or ceiling contact along with Below.
  EXPECT_EQ(c->Move({0, -1, 0}), CollisionFlags::Below);
  EXPECT_TRUE(c->isGrounded());
  // It rests its skin above the floor.
  EXPECT_NEAR(Feet(c).y, c->skinWidth, 0.01f);

  CharacterController* flying = Controller({10, 5, 0});
  EXPECT_EQ(flying->Move({0, -0.1f, 0}), CollisionFlags::None);
  EXPECT_FALSE(flying->isGrounded());
  EXPECT_NEAR(Feet(flying).y, 4.9f, 1e-4f);

  // Walking off the floor's edge leaves the ground.
  Box("Ledge", {30, 4.5f, 0}, {2, 1, 2});
  // The ledge's top is at 5 and it ends at x = 31, so the walker starts half a metre above its
  // middle.
  CharacterController* walker = Controller({30, 5.5f, 0});
  Settle(walker);
  ASSERT_TRUE(walker->isGrounded());
  // Forty frames of 0.08 make 3.2 m, which is well past the edge. From there it drops 0.1 a frame,
  // too little to reach the floor at 0, so it ends in the air.
  Walk(walker, {1, 0, 0}, 4, 40);
  EXPECT_FALSE(walker->isGrounded());
  EXPECT_LT(Feet(walker).y, 4.5f);
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
  CharacterController* c = Controller({0, 5, 0});
  w.StepFrames(1);  // the frame time is 0.02 from here on
  c->Move({0.1f, 0, 0});
  EXPECT_NEAR(c->velocity().x, 0.1f / 0.02f, 1e-3f);
  // Too short a motion is not made at all.
  const Vector3 before = Feet(c);
  c->Move({0.0005f, 0, 0});
  EXPECT_EQ(Feet(c), before);
  // A move that is refused still counts as the last one, so the velocity becomes zero and does not
  // stay at 5.
  EXPECT_EQ(c->velocity(), Vector3(0));
}

TEST_F(CharacterControllerTest, SlidingAlongAWallKeepsTheTangentialPart) {
  Box("Wall", {0, 1, 1.5f}, {20, 4, 1});  // its face at z = 1
  CharacterController* c = Controller({0, 0, 0});
  // The diagonal move is blocked along z, while the x part of 0.7 has to survive in full.
  const CollisionFlags flags = c->Move({0.7f, 0, 0.7f});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(Feet(c).x, 0.7f, 0.01f);
  // Stopped a skin short of the face.
  EXPECT_NEAR(Feet(c).z, 1 - c->radius - c->skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
  struct Case {
    float step;
    bool climbed;
  };
  // The controller keeps its default stepOffset, which has to lie between these two heights.
  const Case cases[] = {{0.25f, true}, {0.5f, false}};
  float x = 0;
  Floor();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    Box("Step", {x, k.step / 2, 3}, {2, k.step, 2});  // riser at z = 2
    CharacterController* c = Controller({x, 0, 0});
    Settle(c);
    // It walks up to 3.2 m. The step spans z = 2 to 4, so a climber ends on top of it and does not
    // fall off the far side.
    Walk(c, {0, 0, 1}, 4, 40);
    if (k.climbed) {
      EXPECT_NEAR(Feet(c).y, k.step + c->skinWidth, 0.02f);
      EXPECT_GT(Feet(c).z, 2.5f);
      EXPECT_TRUE(c->isGrounded());
    } else {
      EXPECT_NEAR(Feet(c).y, c->skinWidth, 0.02f);
      // A blocked capsule touches the riser with its side, so its centre stays at least a radius
      // before z = 2.
      EXPECT_LT(Feet(c).z, 2 - c->radius);
      EXPECT_TRUE(HasFlag(c->collisionFlags(), CollisionFlags::Sides));
    }
    // Objects of earlier cases stay in the scene, so each case gets its own strip along x.
    x += 10;
  }
}

TEST_F(CharacterControllerTest, SlopesSteeperThanTheLimitAreNotClimbed) {
  struct Case {
    float degrees;
    float stepOffset;
    float dt;
    bool climbed;
  };
  const Case cases[] = {
      {30, 0.3f, 0.02f, true},
      {30, 0, 0.02f, true},     // ramps need no step
      {40, 0.3f, 0.25f, true},  // nor small frames
      {60, 0.3f, 0.02f, false},
      {60, 0.3f, 0.25f, false},
  };
  float x = 0;
  Floor();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.degrees << " degrees, step " << k.stepOffset << ", frame " << k.dt);
    Ramp(x, k.degrees);
    CharacterController* c = Controller({x, 0, 0});
    c->stepOffset = k.stepOffset;
    Settle(c);
    // This gives 60 frames of 0.08 m, or 4 frames of 1 m. On the 40 degree ramp a 1 m move rises
    // about 0.84 m, more than the step offset of 0.3, so the climb cannot pass as a step.
    Walk(c, {0, 0, 1}, 4, static_cast<int>(1.2f / k.dt), k.dt);
    if (k.climbed) {
      EXPECT_GT(Feet(c).y, 1.0f);
      EXPECT_TRUE(c->isGrounded());
    } else {
      // The bound leaves room for stepping 0.3 onto the foot of the ramp, but not for climbing on
      // from there.
      EXPECT_LT(Feet(c).y, 0.4f);
      EXPECT_LT(Feet(c).z, 1.0f);
    }
    x += 10;
  }

  // Set down on a steep slope, it slides off it.
  Ramp(100, 60);
  // At z = 2.5 the surface is 1.5 * tan 60, about 2.6 high, so it starts in the air above the
  // ramp. The floor ends at x = 50, so nothing but the ramp holds it here.
  CharacterController* c = Controller({100, 3.5f, 2.5f});
  const float startZ = Feet(c).z;
  for (int i = 0; i < 60; ++i) c->Move({0, -0.1f, 0});
  EXPECT_LT(Feet(c).z, startZ - 0.5f);
  EXPECT_LT(Feet(c).y, 1.0f);
}

TEST_F(CharacterControllerTest, AboveUnderACeiling) {
  Floor();
  Box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at 2.5
  CharacterController* c = Controller({0, 0, 0});
  Settle(c);
  // The head is a skin above 2, so less than 0.5 is free below the ceiling and the move is cut
  // short.
  const CollisionFlags up = c->Move({0, 0.5f, 0});
  EXPECT_TRUE(HasFlag(up, CollisionFlags::Above));
  EXPECT_FALSE(HasFlag(up, CollisionFlags::Below));
  EXPECT_NEAR(Feet(c).y + 2, 2.5f - c->skinWidth, 0.01f);
  // Walking under it is no ceiling hit.
  EXPECT_FALSE(HasFlag(c->Move({0.1f, -0.1f, 0}), CollisionFlags::Above));
}

TEST_F(CharacterControllerTest, BlockedByKinematicBodiesAndOtherControllersNotByTriggers) {
  // In a row along +x: a trigger, a kinematic box, another controller; each 3 apart.
  GameObject* zone = Make("Zone", {2, 1, 0});
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  GameObject* door = Make("Door", {5, 1, 0});
  door->AddComponent<BoxCollider>();
  door->AddComponent<Rigidbody>()->isKinematic = true;
  Physics::SyncTransforms();
  CharacterController* c = Controller({0, 0, 0});
  // One single move of 10 m: it has to pass the trigger at 1.5 to 2.5 and stop at the door's face
  // at 4.5.
  c->Move({10, 0, 0});
  EXPECT_NEAR(Feet(c).x, 4.5f - c->radius - c->skinWidth, 0.01f);

  CharacterController* other = Controller({0, 0, 10});
  CharacterController* mover = Controller({-3, 0, 10});
  mover->Move({10, 0, 0});
  // Both capsules have the same radius, so their centres stay two radii and one skin apart. The
  // controller that was hit is not pushed.
  EXPECT_NEAR(Feet(mover).x, -2 * c->radius - c->skinWidth, 0.01f);
  EXPECT_NEAR(Feet(other).x, 0, 1e-5f);

  // A layer pair that does not collide lets it through.
  Physics::IgnoreLayerCollision(0, 9);
  // The controller is on layer 0, so moving the door to layer 9 makes them an ignored pair.
  door->layer = 9;
  Physics::SyncTransforms();
  c->Move({3, 0, 0});
  EXPECT_GT(Feet(c).x, 6.0f);
}

TEST_F(CharacterControllerTest, FoundByRaysAndCastsAsACapsule) {
  CharacterController* c = Controller({0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider.get(), c);
  // From x = -5 to the capsule's side at -0.5, as the default radius is 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast({0, 1, -5}, 0.25f, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.collider.get(), c);
  // Its shape follows its fields and its moves.
  c->height = 1;
  c->center = {0, 0.5f, 0};
  c->Move({1, 0, 0});
  Physics::SyncTransforms();
  // This ray would have hit the old capsule, which stood at x = 0 and reached up to 2.
  EXPECT_FALSE(Physics::Raycast({0, 1.5f, 5}, {0, 0, -1}, 10));
  ASSERT_TRUE(Physics::Raycast({1, 0.5f, 5}, {0, 0, -1}, hit, 10));
  EXPECT_EQ(hit.collider.get(), c);
}

class TriggerLog : public Behaviour {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider* other) override { events.push_back("enter " + other->GetName()); }
  void OnTriggerExit(Collider* other) override { events.push_back("exit " + other->GetName()); }
};

TEST_F(CharacterControllerTest, EntersAndLeavesTriggers) {
  GameObject* zone = Make("Zone", {3, 1, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {2, 2, 2};
  auto* zoneLog = zone->AddComponent<TriggerLog>();
  CharacterController* c = Controller({0, 0, 0});
  // Both sides carry a log, as the trigger and the one who enters it each get their own callback.
  auto* walkerLog = c->gameObject()->AddComponent<TriggerLog>();
  w.StepFrames(2);
  EXPECT_TRUE(zoneLog->events.empty());

  // The zone spans x = 2 to 4, so this move ends inside it and the next one, to x = 6, ends beyond
  // it.
  c->Move({3, 0, 0});
  w.StepFrames(2);
  EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter Walker"});
  EXPECT_EQ(walkerLog->events, std::vector<std::string>{"enter Zone"});

  c->Move({3, 0, 0});
  w.StepFrames(2);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
  EXPECT_EQ(walkerLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(CharacterControllerTest, PushedOutOfWhatMovedIntoIt) {
  Floor();
  CharacterController* c = Controller({0, 0, 0});
  Settle(c);
  Box("Crate", {0.6f, 1, 0}, {1, 1, 1});  // overlaps the capsule by 0.4
  // The crate's face is at x = 0.1, so the capsule's centre has to go to about -0.4. The move
  // itself only points down; the sideways shift comes from resolving the overlap.
  c->Move({0, -0.1f, 0});
  EXPECT_LT(Feet(c).x, 0.1f - c->radius + 0.01f);
  EXPECT_TRUE(c->isGrounded());
}

TEST_F(CharacterControllerTest, SimpleMoveFallsWithGravityAndWalksOnTheGround) {
  Floor();
  CharacterController* c = Controller({0, 3, 0});
  // Makes the frame time 0.02, which SimpleMove needs to turn a speed into a distance.
  w.StepFrames(1);
  // Counts the calls that did not end on the ground. The limit of 200 ends the loop if it never
  // lands.
  int frames = 0;
  while (!c->SimpleMove({0, 0, 0}) && frames < 200) ++frames;
  EXPECT_GT(frames, 20);  // about 0.75 s of falling 3 m
  EXPECT_LT(frames, 60);
  // The argument is a speed: 2 m/s over ten frames gives 0.4 m. Its y of 99 has to be ignored, or
  // the walker would leave the ground.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(c->SimpleMove({2, 99, 0}));
  EXPECT_NEAR(Feet(c).x, 10 * 2 * 0.02f, 1e-3f);
  EXPECT_NEAR(Feet(c).y, c->skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, MoveWhileDisabledIsAnError) {
  CharacterController* c = Controller({0, 0, 0});
  c->SetEnabled(false);
  // The call does not throw: it returns None, leaves the position alone and logs an error.
  EXPECT_EQ(c->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(Feet(c), Vector3(0));
  EXPECT_TRUE(w.HasError("inactive controller"));
}

TEST_F(CharacterControllerTest, ContentFieldsByName) {
  w.WriteScene("Walk", R"({ "objects": [ { "id": 1, "name": "Walker", "position": [0, 0, 0], "components": [
      { "type": "CharacterController", "fields": { "slopeLimit": 30, "stepOffset": 0.5, "skinWidth": 0.02,
        "minMoveDistance": 0, "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8 } } ] } ] })");
  w.world().LoadSceneNow("Walk");
  auto* c = GameObject::Find("Walker")->GetComponent<CharacterController>();
  ASSERT_NE(c, nullptr);
  // Exact comparisons: numbers read from the scene text have to become the same floats as the
  // literals here.
  EXPECT_EQ(c->slopeLimit, 30);
  EXPECT_EQ(c->stepOffset, 0.5f);
  EXPECT_EQ(c->skinWidth, 0.02f);
  EXPECT_EQ(c->minMoveDistance, 0);
  EXPECT_EQ(c->center, Vector3(0, 0.9f, 0));
  EXPECT_EQ(c->radius, 0.4f);
  EXPECT_EQ(c->height, 1.8f);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
}  // namespace physics_test
