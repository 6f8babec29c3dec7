// Trigger overlaps against the shapes' true geometry: orientation of capsules and boxes, parts of
// a body away from its origin, and answers that follow whichever side moves.
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

class TriggerLog : public Behaviour {
 public:
  Log log;
  int stays = 0;
  void OnTriggerEnter(Collider* other) override { log.push_back("enter " + other->GetName()); }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* other) override { log.push_back("exit " + other->GetName()); }
};

enum class Shape { Sphere, CapsuleX, CapsuleZ, Box, TurnedBox };

class TriggerOverlap : public PhysicsTest {
 protected:
  Collider* AddShape(GameObject* go, Shape shape, float scale) {
    switch (shape) {
      case Shape::Sphere: {
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = scale;
        return c;
      }
      case Shape::CapsuleX:
      case Shape::CapsuleZ: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = 0.5f * scale;
        c->height = 3 * scale;  // straight part from -scale to scale
        c->direction = shape == Shape::CapsuleX ? 0 : 2;
        return c;
      }
      case Shape::Box:
      case Shape::TurnedBox: {
        auto* c = go->AddComponent<BoxCollider>();
        c->size = Vector3(2, 1, 2) * scale;
        if (shape == Shape::TurnedBox) go->transform()->SetRotation(glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)));
        return c;
      }
    }
    return nullptr;
  }
  // A static trigger at the origin with a log on its object.
  TriggerLog* Zone(Shape shape) {
    GameObject* go = Make("Zone", {0, 0, 0});
    AddShape(go, shape, 1)->isTrigger = true;
    return go->AddComponent<TriggerLog>();
  }
  // A kinematic body, its own collider half the zone's size.
  Rigidbody* Mover(Shape shape, const Vector3& at) {
    GameObject* go = Make("Mover", at);
    AddShape(go, shape, 0.5f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Physics::SyncTransforms();
    return rb;
  }
};

TEST_F(TriggerOverlap, EntersExactlyWhereTheShapesMeetWhicheverWayTheyAreTurned) {
  struct Case {
    Shape zone, mover;
    Vector3 at;
    bool touching;
  };
  // Each pair of cases sits 0.05 inside and outside the touching distance.
  const Case cases[] = {
      {Shape::Sphere, Shape::Sphere, {1.45f, 0, 0}, true},
      {Shape::Sphere, Shape::Sphere, {1.55f, 0, 0}, false},
      // A capsule along X reaches past its end cap along X, not along Y.
      {Shape::CapsuleX, Shape::Sphere, {1.95f, 0, 0}, true},
      {Shape::CapsuleX, Shape::Sphere, {2.05f, 0, 0}, false},
      {Shape::CapsuleX, Shape::Sphere, {0, 0.95f, 0}, true},
      {Shape::CapsuleX, Shape::Sphere, {0, 1.05f, 0}, false},
      // A small capsule along Z: straight part from -0.5 to 0.5, radius 0.25.
      {Shape::Sphere, Shape::CapsuleZ, {0, 0, 1.7f}, true},
      {Shape::Sphere, Shape::CapsuleZ, {0, 0, 1.8f}, false},
      {Shape::Sphere, Shape::CapsuleZ, {0, 1.2f, 0}, true},
      {Shape::Sphere, Shape::CapsuleZ, {0, 1.3f, 0}, false},
      // Crossing capsules: 0.75 between their axes touches.
      {Shape::CapsuleX, Shape::CapsuleZ, {0.5f, 0.7f, 0}, true},
      {Shape::CapsuleX, Shape::CapsuleZ, {0.5f, 0.8f, 0}, false},
      // A box's face, and a turned box's corner further out.
      {Shape::Box, Shape::Sphere, {1.45f, 0, 0}, true},
      {Shape::Box, Shape::Sphere, {1.55f, 0, 0}, false},
      {Shape::TurnedBox, Shape::Sphere, {1.85f, 0, 0}, true},
      {Shape::TurnedBox, Shape::Sphere, {1.95f, 0, 0}, false},
      {Shape::TurnedBox, Shape::Sphere, {1.45f, 0, 1.45f}, false},
      // Shapes without a closed form between them keep the same answers.
      {Shape::TurnedBox, Shape::Box, {1.85f, 0, 0}, true},
      {Shape::TurnedBox, Shape::Box, {2.0f, 0, 0}, false},
      {Shape::Box, Shape::CapsuleZ, {1.2f, 0, 0}, true},
      {Shape::Box, Shape::CapsuleZ, {1.3f, 0, 0}, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    TriggerLog* zone = Zone(c.zone);
    Rigidbody* mover = Mover(c.mover, c.at);
    Steps(1);
    EXPECT_EQ(zone->log, c.touching ? Log{"enter Mover"} : Log{});
    // Away and back: the answer follows the moved side.
    mover->transform()->SetPosition({30, 0, 0});
    Steps(1);
    mover->transform()->SetPosition(c.at);
    Steps(1);
    EXPECT_EQ(zone->log, c.touching ? (Log{"enter Mover", "exit Mover", "enter Mover"}) : Log{});
    Destroy(zone->gameObject());
    Destroy(mover->gameObject());
    Steps(1);
  }
}

TEST_F(TriggerOverlap, APartOfABodyCountsWhereItsOwnFrameHoldsIt) {
  TriggerLog* zone = Zone(Shape::Sphere);
  // The body's own sphere stays out of reach; its part, 2 m ahead along the body's turned X,
  // comes within it.
  GameObject* body = Make("Body", {0, 0, 3.4f});
  body->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  body->AddComponent<SphereCollider>()->radius = 0.5f;
  GameObject* arm = Make("Arm", {0, 0, 0}, 0, body);
  arm->transform()->SetLocalPosition({2, 0, 0});
  arm->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* rb = body->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Physics::SyncTransforms();
  ASSERT_NEAR(arm->transform()->position().z, 1.4f, 1e-4f);
  Steps(1);
  EXPECT_EQ(zone->log, Log{"enter Arm"});
  // Turned the other way the arm points away: it leaves, and the body never came in.
  body->transform()->SetRotation(glm::angleAxis(glm::radians(-90.0f), Vector3(0, 1, 0)));
  Steps(1);
  EXPECT_EQ(zone->log, (Log{"enter Arm", "exit Arm"}));
}

TEST_F(TriggerOverlap, AStillPairKeepsItsStaysAndEitherSideMovingOutLeaves) {
  TriggerLog* zone = Zone(Shape::Sphere);
  Rigidbody* mover = Mover(Shape::Sphere, {1.2f, 0, 0});
  Steps(1);
  ASSERT_EQ(zone->log, Log{"enter Mover"});
  Steps(5);
  EXPECT_EQ(zone->log, Log{"enter Mover"});
  EXPECT_EQ(zone->stays, 5);
  // Small moves that keep the two within each other's bounds, so only the shapes tell.
  mover->transform()->SetPosition({1.1f, 1.1f, 0});  // 1.556 apart
  Steps(1);
  EXPECT_EQ(zone->log, (Log{"enter Mover", "exit Mover"}));
  mover->transform()->SetPosition({1.2f, 0, 0});
  Steps(1);
  EXPECT_EQ(zone->log, (Log{"enter Mover", "exit Mover", "enter Mover"}));
  // The static trigger itself moves off and back.
  zone->transform()->SetPosition({-0.2f, -0.6f, 0});  // 1.523 apart
  Steps(1);
  EXPECT_EQ(zone->log, (Log{"enter Mover", "exit Mover", "enter Mover", "exit Mover"}));
  zone->transform()->SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(zone->log, (Log{"enter Mover", "exit Mover", "enter Mover", "exit Mover", "enter Mover"}));
}

}  // namespace
}  // namespace physics_test
