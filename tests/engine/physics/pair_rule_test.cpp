// Which pairs Bullet keeps: only those the whole pair rule lets touch (bodies, triggers, layers,
// ignored pairs) and, for triggers, those a trigger-taking component could act on; a changed
// rule builds or drops the pairs at once.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/TriggerAdmission.h"

namespace physics_test {
namespace {

// Counts the trigger callbacks it takes.
class TriggerCounter : public Behaviour {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
  void OnTriggerExit(Collider*) override { ++exits; }
};

// Takes trigger callbacks only from objects named "Wanted".
class PickyCounter : public TriggerCounter {};
const bool kPicky =
    DeclareTriggerAdmission<PickyCounter>([](const Collider& other) { return other.gameObject()->GetName() == "Wanted"; });

// Takes no trigger callback at all.
class Bystander : public Behaviour {
 public:
  void Update() override {}
};

// Each takes one trigger callback only (or inherits its only one).
class EnterOnly : public Behaviour {
 public:
  int calls = 0;
  void OnTriggerEnter(Collider*) override { ++calls; }
};
class StayOnly : public Behaviour {
 public:
  int calls = 0;
  void OnTriggerStay(Collider*) override { ++calls; }
};
class ExitOnly : public Behaviour {
 public:
  int calls = 0;
  void OnTriggerExit(Collider*) override { ++calls; }
};
class InheritedExit : public ExitOnly {};
static_assert(DetectFrameCalls<EnterOnly>() == kCallTriggerEnter);
static_assert(DetectFrameCalls<StayOnly>() == kCallTriggerStay);
static_assert(DetectFrameCalls<ExitOnly>() == kCallTriggerExit);
static_assert(DetectFrameCalls<InheritedExit>() == kCallTriggerExit);
static_assert(DetectFrameCalls<Bystander>() == kCallUpdate);

enum class Side { Static, Dynamic, Kinematic, KinematicTrigger, StaticTrigger };

class PairRule : public PhysicsTest {
 protected:
  Collider* Make2(const std::string& name, Side side, int layer = 0) {
    GameObject* go = Make(name, {0, 0, 0}, layer);
    auto* c = go->AddComponent<SphereCollider>();
    c->isTrigger = side == Side::KinematicTrigger || side == Side::StaticTrigger;
    if (side == Side::Dynamic || side == Side::Kinematic || side == Side::KinematicTrigger) {
      auto* rb = go->AddComponent<Rigidbody>();
      rb->isKinematic = side != Side::Dynamic;
      rb->useGravity = false;
    }
    return c;
  }
  int Pairs() { return PhysicsWorld::Current()->PairCount(); }
  bool Paired(Collider* a, Collider* b) {
    auto with = PhysicsWorld::Current()->PairedWith(a);
    return std::find(with.begin(), with.end(), b) != with.end();
  }
};

TEST_F(PairRule, OnlyPairsThatMayTouchAndBeObservedAreBuilt) {
  struct Case {
    const char* name;
    Side a, b;
    bool listenerOnA;  // a TriggerCounter on a's object
    bool paired;
  };
  const Case cases[] = {
      {"static and static", Side::Static, Side::Static, false, false},
      {"dynamic and static", Side::Dynamic, Side::Static, false, true},
      {"dynamic and dynamic", Side::Dynamic, Side::Dynamic, false, true},
      {"kinematic and static", Side::Kinematic, Side::Static, false, false},
      {"kinematic and kinematic", Side::Kinematic, Side::Kinematic, false, false},
      {"kinematic and dynamic", Side::Kinematic, Side::Dynamic, false, true},
      {"kinematic trigger, nobody takes trigger events", Side::KinematicTrigger, Side::Static, false, false},
      {"kinematic trigger with a listener", Side::KinematicTrigger, Side::Static, true, true},
      {"kinematic trigger and a kinematic body", Side::KinematicTrigger, Side::Kinematic, true, true},
      {"static trigger and static", Side::StaticTrigger, Side::Static, true, false},
      {"static trigger and a kinematic body", Side::StaticTrigger, Side::Kinematic, true, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 100;  // each case far from the others
    Collider* a = Make2("A", c.a);
    Collider* b = Make2("B", c.b);
    if (c.listenerOnA) a->gameObject()->AddComponent<TriggerCounter>();
    Steps(1);
    EXPECT_EQ(Paired(a, b), c.paired);
    EXPECT_EQ(Paired(b, a), c.paired);
    EXPECT_EQ(Pairs(), c.paired ? 1 : 0);
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Steps(1);
  }
}

TEST_F(PairRule, ChangedLayersMatrixIgnoresAndTriggerFlagsRebuildThePairs) {
  Collider* ball = Make2("Ball", Side::Dynamic, 8);
  Collider* box = Make2("Box", Side::Static, 9);
  Physics::SyncTransforms();
  ASSERT_TRUE(Paired(ball, box));

  Physics::IgnoreLayerCollision(8, 9);
  Steps(1);
  EXPECT_FALSE(Paired(ball, box)) << "the matrix refuses it";
  Physics::IgnoreLayerCollision(8, 9, false);
  EXPECT_TRUE(Paired(ball, box)) << "the matrix allows it again";

  Physics::IgnoreLayerCollision(8, 10);
  box->gameObject()->layer = 10;
  Physics::SyncTransforms();
  EXPECT_FALSE(Paired(ball, box)) << "moved to a layer the ball does not meet";
  box->gameObject()->layer = 9;
  Physics::SyncTransforms();
  EXPECT_TRUE(Paired(ball, box)) << "back on a layer it meets";

  Physics::IgnoreCollision(ball, box);
  Steps(1);
  EXPECT_FALSE(Paired(ball, box));
  Physics::IgnoreCollision(ball, box, false);
  EXPECT_TRUE(Paired(ball, box));

  // A kinematic body meets a static collider only as a trigger that someone listens to.
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(1);
  EXPECT_FALSE(Paired(ball, box));
  ball->gameObject()->AddComponent<TriggerCounter>();
  ball->isTrigger = true;
  Physics::SyncTransforms();
  EXPECT_TRUE(Paired(ball, box));
  ball->SetEnabled(false);
  Physics::SyncTransforms();
  EXPECT_EQ(Pairs(), 0);
  ball->SetEnabled(true);
  Physics::SyncTransforms();
  EXPECT_TRUE(Paired(ball, box));
}

TEST_F(PairRule, ATriggerPairIsBuiltOnlyWhereSomeComponentCouldAdmitTheOtherSide) {
  Collider* sensor = Make2("Sensor", Side::KinematicTrigger);
  auto* picky = sensor->gameObject()->AddComponent<PickyCounter>();
  Collider* wanted = Make2("Wanted", Side::Static);
  Collider* other = Make2("Other", Side::Static);
  other->gameObject()->AddComponent<Bystander>();
  Steps(1);
  EXPECT_TRUE(Paired(sensor, wanted));
  EXPECT_FALSE(Paired(sensor, other)) << "its only listener would never admit it";
  EXPECT_EQ(picky->enters, 1);

  // A component added later that takes trigger events from anything makes the pair.
  auto* counter = other->gameObject()->AddComponent<TriggerCounter>();
  Steps(1);
  EXPECT_TRUE(Paired(sensor, other));
  EXPECT_EQ(counter->enters, 1) << "the other side takes its enter";
  EXPECT_EQ(picky->enters, 2) << "the sensor's listener is called for every pair it is part of";
}

TEST_F(PairRule, TriggerEnterAndExitArriveWhenOnlyOneSideMoves) {
  Collider* sensor = Make2("Sensor", Side::KinematicTrigger);
  auto* counter = sensor->gameObject()->AddComponent<TriggerCounter>();
  Collider* post = Make2("Wanted", Side::Static);
  post->transform()->SetPosition({5, 0, 0});
  Steps(2);
  EXPECT_EQ(counter->enters, 0);
  // The trigger walks onto the standing post and off again.
  for (float x = 0; x <= 5; x += 0.5f) {
    sensor->transform()->SetPosition({x, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(counter->enters, 1);
  EXPECT_EQ(counter->exits, 0);
  sensor->transform()->SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(counter->exits, 1);
  // The post moves, the trigger stands.
  post->transform()->SetPosition({0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(counter->enters, 2);
  post->transform()->SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(counter->exits, 2);
}

// Whichever single trigger callback a listener takes, the pair is built and the call arrives.
TEST_F(PairRule, AListenerTakingAnyOneTriggerCallbackGetsThePairAndTheCall) {
  struct Case {
    const char* name;
    std::function<int*(GameObject*)> add;  // adds the listener, gives its call count
    int afterEnter, afterExit;              // calls after two frames inside, and after walking out
  };
  const Case cases[] = {
      {"enter", [](GameObject* g) { return &g->AddComponent<EnterOnly>()->calls; }, 1, 1},
      {"stay", [](GameObject* g) { return &g->AddComponent<StayOnly>()->calls; }, 1, 1},
      {"exit", [](GameObject* g) { return &g->AddComponent<ExitOnly>()->calls; }, 0, 1},
      {"inherited exit", [](GameObject* g) { return &g->AddComponent<InheritedExit>()->calls; }, 0, 1},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 100;  // each case far from the others
    Collider* sensor = Make2(std::string("Sensor ") + c.name, Side::KinematicTrigger);
    sensor->transform()->SetPosition({x, 50, 0});
    int* calls = c.add(sensor->gameObject());
    Collider* post = Make2(std::string("Post ") + c.name, Side::Static);
    post->transform()->SetPosition({x, 100, 0});
    Steps(1);
    sensor->transform()->SetPosition({x, 100, 0});
    Steps(2);
    EXPECT_TRUE(Paired(sensor, post));
    EXPECT_EQ(*calls, c.afterEnter);
    sensor->transform()->SetPosition({x, 50, 0});
    Steps(1);
    EXPECT_EQ(*calls, c.afterExit);
  }
}

}  // namespace
}  // namespace physics_test
