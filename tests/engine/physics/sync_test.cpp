// How objects enter the physics world and how moved transforms reach it: new objects wait for
// the next query or step, moved ones are picked up from the moved list.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsSync : public PhysicsTest {};

TEST_F(PhysicsSync, NewObjectsAreSeenByTheVeryNextQueryAndStep) {
  GameObject* wall = Make("Wall", {0, 0, 5});
  wall->AddComponent<BoxCollider>();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // A body and its collider, added with no sync in between, fall together at the first step.
  GameObject* ball = Make("Ball", {10, 5, 0});
  auto* rb = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody.get(), rb);
  Steps(10);
  EXPECT_LT(ball->transform()->position().y, 5);
  // Added and taken away again before anything looked: never hit.
  GameObject* ghost = Make("Ghost", {0, 0, 2});
  auto* ghostBody = ghost->AddComponent<Rigidbody>();
  ghostBody->isKinematic = true;
  ghost->AddComponent<SphereCollider>();
  ghost->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Wall");
  ghost->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetName(), "Ghost");
  // Put to sleep as soon as it is made, it stays asleep where it is.
  GameObject* sleeper = Make("Sleeper", {20, 5, 0});
  sleeper->AddComponent<SphereCollider>();
  auto* sleeperBody = sleeper->AddComponent<Rigidbody>();
  sleeperBody->Sleep();
  Steps(5);
  EXPECT_TRUE(sleeperBody->IsSleeping());
  EXPECT_EQ(sleeper->transform()->position().y, 5);
}

TEST_F(PhysicsSync, MovedObjectsMayBeDestroyedOrDisabledBeforeTheNextSync) {
  Floor();
  BoxCollider* a = Box("A", {0, 0.5f, 5});
  BoxCollider* b = Box("B", {0, 0.5f, 8});
  Rigidbody* ball = Ball("Ball", {3, 2, 0});
  a->transform()->SetPosition({0, 0.5f, 4});
  b->transform()->SetPosition({0, 0.5f, 7});
  ball->transform()->SetPosition({3, 3, 0});
  DestroyImmediate(a->gameObject());
  b->SetEnabled(false);
  Destroy(ball->gameObject());
  Steps(2);
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}));
  // Re-enabled where it was moved to.
  b->SetEnabled(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
}

TEST_F(PhysicsSync, AColliderJoiningABodyInTheWorldKeepsItColliding) {
  Floor();
  Rigidbody* ball = Ball("Ball", {0, 0.6f, 0});
  Steps(30);
  ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  // A second collider makes the body a compound; its pairs with the floor must still work.
  GameObject* arm = Make("Arm", {0, 0, 0}, 0, ball->gameObject());
  arm->transform()->SetLocalPosition({1, 0, 0});
  arm->AddComponent<SphereCollider>()->radius = 0.5f;
  Steps(100);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(arm->transform()->position().y, 0.5f, 0.03f);
  // And back to a single collider.
  DestroyImmediate(arm);
  ball->WakeUp();
  ball->velocity = {0, 0, 1};
  Steps(50);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
  EXPECT_GT(ball->transform()->position().z, 0.2f);
}

TEST_F(PhysicsSync, OnlyTheMovedPartOfAHierarchyIsPickedUp) {
  // A parent with two collider children; moving one child moves only it, moving the parent
  // moves both, moving a parent with no physics of its own still counts.
  GameObject* root = Make("Root", {0, 0, 0});
  GameObject* left = Make("Left", {-2, 0, 5}, 0, root);
  GameObject* right = Make("Right", {2, 0, 5}, 0, root);
  left->AddComponent<BoxCollider>();
  right->AddComponent<BoxCollider>();
  RaycastHit hit;
  left->transform()->SetLocalPosition({-2, 0, 3});
  ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  root->transform()->SetPosition({0, 0, 1});
  ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  root->transform()->SetLocalScale({1, 1, 2});
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1 + 10 - 1, 1e-4f);
}


TEST_F(PhysicsSync, AKinematicBodyMadeAChildOfAMovingBodyKeepsItsPoseAndRidesWithIt) {
  // A stuck arrow: a kinematic body parented (through a holder) to a free body that moves on.
  Rigidbody* cart = Ball("Cart", {0, 2, 0});
  cart->useGravity = false;
  cart->transform()->SetRotation(Euler(0, 30, 0));
  GameObject* arrow = Make("Arrow", {0.4f, 2.3f, -0.2f});
  arrow->transform()->SetRotation(Euler(10, 80, 0));
  auto* shaft = arrow->AddComponent<BoxCollider>();
  shaft->size = {0.05f, 0.05f, 0.8f};
  shaft->isTrigger = true;  // as an arrow's: it does not push the body it rides
  arrow->AddComponent<Rigidbody>()->isKinematic = true;
  Steps(1);
  const Vector3 before = arrow->transform()->position();
  const Quaternion turnBefore = arrow->transform()->rotation();
  GameObject* holder = Make("Holder", before);
  holder->transform()->SetRotation(cart->transform()->rotation());
  holder->transform()->SetParent(cart->transform());
  arrow->transform()->SetParent(holder->transform());
  EXPECT_LT(Distance(arrow->transform()->position(), before), 1e-5f) << "no jump when it is tied on";
  EXPECT_LT(Angle(arrow->transform()->rotation(), turnBefore), 0.01f);
  const Vector3 local = cart->transform()->InverseTransformPoint(before);

  cart->velocity = {5, 0, 0};
  cart->angularVelocity = {0, 1, 0};
  Steps(10);
  EXPECT_NEAR(cart->transform()->position().x, 1, 0.05f);
  EXPECT_LT(Distance(arrow->transform()->position(), cart->transform()->TransformPoint(local)), 1e-3f)
      << "it rides with the body";
  // The physics world sees the arrow where it now stands, not where it was tied on.
  RaycastHit hit;
  const Vector3 at = arrow->transform()->position();
  ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 3, 0}, {0, -1, 0}, hit, 10, Physics::AllLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject(), arrow);
  EXPECT_FALSE(Physics::Raycast(before + Vector3{0, 3, 0}, {0, -1, 0}, hit, 2.9f, Physics::AllLayers,
                                QueryTriggerInteraction::Collide));
}

}  // namespace
}  // namespace physics_test
