/*
 * Checks which contact and trigger callbacks arrive, on which objects, in what order and with what
 * data. Recorder behaviours on the touching objects log events under the other collider's name,
 * and most tests compare whole logs, so an extra, missing or repeated event fails as well.
 * Callbacks are produced by steps, so a change to the scene shows in a log only after Steps has
 * run. The last tests share a fixture with a standing, overlapping pair to check stays and how a
 * pair ends and comes back.
 */
#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

namespace physics_test {
namespace {

// Records every contact and trigger callback its object receives.
class ContactProbe : public Behaviour {
 public:
  std::vector<std::string> log;
  // A copy of the last enter, so that tests can look at the contact data after the callback has
  // returned.
  Collision lastEnter;
  // Stays are counted and not logged, as they come with every step of a contact and would swamp
  // the enter and exit entries.
  int stays = 0;
  int triggerStays = 0;
  bool throwOnEnter = false;

  void OnCollisionEnter(const Collision& c) override {
    log.push_back("CollisionEnter " + c.collider->GetName());
    lastEnter = c;
    // Thrown after the entry is logged, so a test can see both that the callback ran and that it
    // failed.
    if (throwOnEnter) throw std::runtime_error("probe failed");
  }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit " + c.collider->GetName()); }
  void OnTriggerEnter(Collider* other) override { log.push_back("TriggerEnter " + other->GetName()); }
  void OnTriggerStay(Collider*) override { ++triggerStays; }
  void OnTriggerExit(Collider* other) override { log.push_back("TriggerExit " + other->GetName()); }
};

using Log = std::vector<std::string>;

class PhysicsContacts : public PhysicsTest {};

TEST_F(PhysicsContacts, CollisionsReachBothObjectsWithContactsAndVelocity) {
  BoxCollider* floor = Floor();
  auto* floorProbe = floor->gameObject()->AddComponent<ContactProbe>();
  Rigidbody* ball = Ball("Ball", {0, 2, 0});
  auto* ballProbe = ball->gameObject()->AddComponent<ContactProbe>();
  ballProbe->SetEnabled(false);  // disabled behaviours still hear contacts
  float impactSpeed = 0;
  // Stops at the first contact. The fall of 1.5 m takes about 28 steps, so the limit of 100 only
  // matters if no callback comes.
  for (int i = 0; i < 100 && ballProbe->log.empty(); ++i) {
    // Read before each step, so after the loop it holds the speed just before the impact; after
    // the step the contact has already changed the velocity.
    impactSpeed = -ball->velocity.y;
    Steps(1);
  }
  EXPECT_EQ(ballProbe->log, Log{"CollisionEnter Floor"});
  EXPECT_EQ(floorProbe->log, Log{"CollisionEnter Ball"});
  const Collision& c = ballProbe->lastEnter;
  EXPECT_EQ(c.collider, floor);
  // The floor has no body, so the ball sees null here, while the floor's probe below sees the
  // ball's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject, floor->gameObject());
  EXPECT_EQ(c.transform, floor->transform());
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(glm::length(c.GetContact(0).normal - Vector3(0, 1, 0)), 0, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.05f);
  EXPECT_EQ(c.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
  EXPECT_EQ(c.GetContact(0).otherCollider, floor);
  // The relative velocity is the other side's minus one's own: 0 - (-v) = +v for the ball, and the
  // opposite sign for the floor.
  EXPECT_GT(c.relativeVelocity.y, impactSpeed * 0.9f);  // the floor seen from the falling ball comes up
  EXPECT_GT(c.impulse.y, 0);
  // An index past the contacts is reported by an exception and not by an empty contact.
  EXPECT_THROW(c.GetContact(99), std::out_of_range);
  const Collision& f = floorProbe->lastEnter;
  EXPECT_EQ(f.rigidbody, ball);
  // The same contact told from the floor's side: normal, relative velocity and impulse all point
  // the other way.
  EXPECT_NEAR(glm::length(f.GetContact(0).normal - Vector3(0, -1, 0)), 0, 1e-3f);
  EXPECT_LT(f.relativeVelocity.y, 0);
  EXPECT_LT(f.impulse.y, 0);
  // Resting: a stay every step while awake, then nothing more until it leaves.
  Steps(10);
  // Ten steps have run, and the bound leaves one of them without a stay.
  EXPECT_GE(ballProbe->stays, 9);
  EXPECT_GE(floorProbe->stays, 9);
  // Lifting the ball away ends the contact, which has to give exactly one exit on each side.
  ball->transform()->SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(ballProbe->log, (Log{"CollisionEnter Floor", "CollisionExit Floor"}));
  EXPECT_EQ(floorProbe->log, (Log{"CollisionEnter Ball", "CollisionExit Ball"}));
}

// A rocket-sized sphere at 100 m/s moves 2 m a step: a discrete body passes a 0.2 m wall (and sinks
// deep into the ground); a continuous one stops at the wall's face and reports the contact.
TEST_F(PhysicsContacts, ContinuousBodiesDoNotPassThroughThinWalls) {
  struct Case {
    CollisionDetectionMode mode;
    bool stops;
  };
  for (const Case& c : {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::Continuous, true},
                        Case{CollisionDetectionMode::ContinuousDynamic, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The wall spans z = 10.8 to 11. The rocket's centre goes 2, 4 and so on to 10, then 12, so
    // with its radius of 0.08 it does not overlap the wall at the end of any step.
    BoxCollider* wall = Box("Wall", {0, 0, 10.9f}, {4, 4, 0.2f});
    Rigidbody* rocket = Ball("Rocket", {0, 0, 0}, 0.08f);
    rocket->useGravity = false;
    rocket->collisionDetectionMode = c.mode;
    auto* probe = rocket->gameObject()->AddComponent<ContactProbe>();
    rocket->velocity = {0, 0, 100};
    Steps(10);
    // One comparison for both outcomes: a stopping mode must log the wall first, and the discrete
    // mode must not.
    EXPECT_EQ(!probe->log.empty() && probe->log.front() == "CollisionEnter Wall", c.stops);
    if (c.stops) {
      EXPECT_LT(rocket->position().z, 10.9f) << "held on the near side";
    } else {
      // Ten steps of 2 m bring an unhindered rocket to about 20.
      EXPECT_GT(rocket->position().z, 15) << "through the wall";
    }
    // Removed at once, as the next case builds its wall and rocket in the same places and
    // leftovers would touch them.
    DestroyImmediate(rocket->gameObject());
    DestroyImmediate(wall->gameObject());
  }
}

TEST_F(PhysicsContacts, CallbacksGoToTheColliderObjectAndToItsBodyObject) {
  Floor();
  GameObject* body = Make("Body", {0, 2, 0});
  GameObject* foot = Make("Foot", {0, 0, 0}, 0, body);
  // Only the child has a collider, while the body sits on the parent, so one contact concerns two
  // objects.
  foot->AddComponent<SphereCollider>();
  body->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* bodyProbe = body->AddComponent<ContactProbe>();
  auto* footProbe = foot->AddComponent<ContactProbe>();
  Steps(60);
  EXPECT_EQ(bodyProbe->log, Log{"CollisionEnter Floor"});
  EXPECT_EQ(footProbe->log, Log{"CollisionEnter Floor"});
  // The parent's probe is told about the contact as well, and thisCollider still names the child
  // that was really touched.
  EXPECT_EQ(bodyProbe->lastEnter.GetContact(0).thisCollider->GetName(), "Foot");
}

TEST_F(PhysicsContacts, TriggersReportEnterStayExitAndNeverPush) {
  BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 1, 4});
  zone->isTrigger = true;
  auto* zoneProbe = zone->gameObject()->AddComponent<ContactProbe>();
  Rigidbody* ball = Ball("Ball", {0, 3, 0});
  auto* ballProbe = ball->gameObject()->AddComponent<ContactProbe>();
  // The ball drops about 5 m, from 3 to -2. With its radius of 0.5 it overlaps the zone while its
  // centre is between 1 and -1, so it goes in and out again within these steps.
  Steps(50);
  EXPECT_EQ(zoneProbe->log, (Log{"TriggerEnter Ball", "TriggerExit Ball"}));
  EXPECT_EQ(ballProbe->log, (Log{"TriggerEnter Zone", "TriggerExit Zone"}));
  EXPECT_GT(zoneProbe->triggerStays, 0);
  // A trigger pair gives trigger callbacks only; the collision stays remain at zero.
  EXPECT_EQ(zoneProbe->stays, 0);
  // It fell straight through: free fall for a second.
  EXPECT_NEAR(ball->transform()->position().y, 3 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

TEST_F(PhysicsContacts, ATriggerOnAMovingBodyRidesAlongAndReportsToBothObjects) {
  Box("Post", {0, 0, 0}, {1, 1, 1});
  GameObject* runner = Make("Runner", {-10, 0, 0});
  runner->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  auto* rb = runner->AddComponent<Rigidbody>();
  rb->useGravity = false;
  // Stands at the same world position as the runner, so the sphere also encloses the runner's own
  // box. Neither log below may have an entry for that, as both colliders belong to one body.
  GameObject* sight = Make("Sight", {-10, 0, 0}, 0, runner);
  auto* sphere = sight->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 3;
  auto* runnerProbe = runner->AddComponent<ContactProbe>();
  auto* sightProbe = sight->AddComponent<ContactProbe>();
  EXPECT_EQ(sphere->attachedRigidbody(), rb);
  rb->velocity = {5, 0, 0};
  // 70 steps at 5 m/s are 7 m. At x = -3 the sphere reaches to 0, past the post's face at -0.5,
  // while the front of the runner's box is only at -2.75.
  Steps(70);  // to x = -3: the sight sphere reaches the post, the body does not
  EXPECT_EQ(sightProbe->log, Log{"TriggerEnter Post"});
  EXPECT_EQ(runnerProbe->log, Log{"TriggerEnter Post"});
  EXPECT_NEAR(glm::length(rb->velocity - Vector3(5, 0, 0)), 0, 1e-3f);  // the trigger never pushed
  RaycastHit hit;
  // Collide makes the ray count triggers. It then meets the top of the sphere at y = 3 before the
  // runner's box below it.
  ASSERT_TRUE(Physics::Raycast({-3, 10, 0}, {0, -1, 0}, hit, 20, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider.get(), sphere);
  EXPECT_EQ(hit.rigidbody.get(), rb);
  EXPECT_NEAR(hit.point.y, 3, 0.05f);
}

TEST_F(PhysicsContacts, PairingRulesForStaticKinematicAndDynamic) {
  // A kinematic trigger moved into a static box fires; static with static never does; a
  // kinematic solid against a static solid reports no collision.
  BoxCollider* wall = Box("Wall", {0, 0, 0});
  auto* wallProbe = wall->gameObject()->AddComponent<ContactProbe>();
  GameObject* sensor = Make("Sensor", {5, 0, 0});
  sensor->AddComponent<SphereCollider>()->isTrigger = true;
  auto* sensorBody = sensor->AddComponent<Rigidbody>();
  sensorBody->isKinematic = true;
  // Overlaps the wall from the start, and neither of the two has a body.
  BoxCollider* staticZone = Box("StaticZone", {0, 0, 0.2f});
  staticZone->isTrigger = true;
  GameObject* pusher = Make("Pusher", {-5, 0, 0});
  pusher->AddComponent<BoxCollider>();
  pusher->AddComponent<Rigidbody>()->isKinematic = true;
  Physics::SyncTransforms();
  // Gives the overlapping static pair time to report something, which it must not do.
  Steps(2);
  sensor->transform()->SetPosition({0.3f, 0, 0});
  // The sensor and the pusher now both overlap the wall, one from each side.
  pusher->transform()->SetPosition({-0.3f, 0, 0});
  Steps(2);
  // One log proves all three rules: the sensor is there, while StaticZone and Pusher are not.
  EXPECT_EQ(wallProbe->log, Log{"TriggerEnter Sensor"});
}

TEST_F(PhysicsContacts, LayerMatrixAndIgnoredPairsLetBodiesPass) {
  BoxCollider* floor = Floor();
  // The layers are written after the colliders were made, so the steps have to use the new values.
  floor->gameObject()->layer = 8;
  Rigidbody* ghost = Ball("Ghost", {0, 1, 0});
  ghost->gameObject()->layer = 12;
  Rigidbody* ignored = Ball("Ignored", {5, 1, 0});
  Rigidbody* normal = Ball("Normal", {10, 1, 0});
  auto* probe = floor->gameObject()->AddComponent<ContactProbe>();
  Physics::IgnoreLayerCollision(8, 12);
  Physics::IgnoreCollision(ignored->GetComponent<SphereCollider>(), floor);
  // Asked with the two colliders in the opposite order, as an ignored pair has no direction.
  EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ignored->GetComponent<SphereCollider>()));
  Steps(50);
  // A body that is let through falls about 5 m in these 50 steps, to about -4, so the bound is far
  // from the floor's top.
  EXPECT_LT(ghost->transform()->position().y, -1);
  EXPECT_LT(ignored->transform()->position().y, -1);
  EXPECT_NEAR(normal->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(probe->log, Log{"CollisionEnter Normal"});
  // The ignore is forgotten when a collider leaves the physics world.
  auto* sphere = ignored->GetComponent<SphereCollider>();
  // Disabling takes the collider out of the physics world and enabling adds it again, without the
  // old ignore.
  sphere->SetEnabled(false);
  sphere->SetEnabled(true);
  EXPECT_FALSE(Physics::GetIgnoreCollision(floor, sphere));
  // Queries are not filtered by the layer matrix, only by their mask.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 8));
}

TEST_F(PhysicsContacts, ChangingALayerAtRunTimeTakesEffect) {
  BoxCollider* floor = Floor();
  Physics::IgnoreLayerCollision(0, 12);
  Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  Steps(20);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  // The ball is resting on the floor when its layer changes, so a contact that already stands has
  // to be dropped, not just new ones refused.
  ball->gameObject()->layer = 12;
  Steps(20);
  // Twenty steps of free fall are about 0.82 m, so from 0.5 the ball gets to about -0.3.
  EXPECT_LT(ball->transform()->position().y, 0);
  (void)floor;
}

TEST_F(PhysicsContacts, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  BoxCollider* floor = Floor();
  auto* floorProbe = floor->gameObject()->AddComponent<ContactProbe>();
  Rigidbody* ball = Ball("Ball", {0, 1, 0});
  auto* first = ball->gameObject()->AddComponent<ContactProbe>();
  auto* second = ball->gameObject()->AddComponent<ContactProbe>();
  // The failing probe was added before the second one, so its exception could keep the second
  // probe from hearing the contact.
  first->throwOnEnter = true;
  Steps(40);
  EXPECT_EQ(first->log, Log{"CollisionEnter Floor"});
  EXPECT_EQ(second->log, Log{"CollisionEnter Floor"});
  EXPECT_EQ(floorProbe->log, Log{"CollisionEnter Ball"});
  // The exception's text ends up in the error log and does not leave the step.
  EXPECT_TRUE(w.HasError("probe failed"));
}

TEST_F(PhysicsContacts, LeavingThePhysicsWorldEndsAPairWithoutExit) {
  BoxCollider* floor = Floor();
  auto* floorProbe = floor->gameObject()->AddComponent<ContactProbe>();
  Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  Rigidbody* other = Ball("Other", {5, 0.5f, 0});
  Steps(5);
  // Two ways to leave: one object is switched off, the other is destroyed. Neither may give the
  // floor an exit.
  ball->gameObject()->SetActive(false);
  Destroy(other->gameObject());
  Steps(5);
  EXPECT_EQ(floorProbe->log, (Log{"CollisionEnter Ball", "CollisionEnter Other"}));
  // Coming back is a new contact.
  ball->gameObject()->SetActive(true);
  Steps(5);
  // Only the last entry is checked: a second enter for the ball, though no exit came between the
  // two.
  EXPECT_EQ(floorProbe->log.back(), "CollisionEnter Ball");
}

TEST_F(PhysicsContacts, ACallbackMayDestroyWhatItTouches) {
  BoxCollider* floor = Floor();
  struct Destroyer : Behaviour {
    // The floor is the one that hears this, so c.gameObject is the ball. It goes away while
    // callbacks for the same contact may still be due.
    void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.gameObject); }
  };
  floor->gameObject()->AddComponent<Destroyer>();
  Rigidbody* ball = Ball("Ball", {0, 1, 0});
  auto* probe = ball->gameObject()->AddComponent<ContactProbe>();
  (void)probe;
  Steps(40);
  // This ray ends at y = 0.1 and would hit a ball lying on the floor, whose top is at 1. The
  // longer one reaches the floor, so the floor itself is still there.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.9f));
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 6));
}

// Writes what it hears into a log shared by the components of a test.
class EnterRecorder : public Behaviour {
 public:
  // Has to be set before the first step with a contact, as the callbacks write through it without
  // a check.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* other) override { log->push_back("enter " + other->GetName()); }
  void OnTriggerExit(Collider* other) override { log->push_back("exit " + other->GetName()); }
};
// Takes stays and nothing else, while EnterRecorder takes everything but stays. With the two kinds
// apart, a test can see which components a stay is sent to.
class StayRecorder : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnTriggerStay(Collider*) override { log->push_back(name + " stay"); }
};

// A kinematic trigger sphere standing in a static box's way.
class StandingPair : public PhysicsTest {
 protected:
  StandingPair() {
    box = Box("Box", {0, 0, 0});
    probe = box->gameObject()->AddComponent<ContactProbe>();
    // The sphere reaches from 0.8 back to x = 0.3 and the box ends at 0.5, so they overlap by 0.2.
    // The kinematic body is needed, as a trigger and a collider that are both static report
    // nothing.
    sensor = Make("Sensor", {0.8f, 0, 0});
    sphere = sensor->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sensor->AddComponent<Rigidbody>()->isKinematic = true;
    Physics::SyncTransforms();
  }
  BoxCollider* box = nullptr;
  ContactProbe* probe = nullptr;
  GameObject* sensor = nullptr;
  SphereCollider* sphere = nullptr;
};

TEST_F(StandingPair, StaysReachOnlyTheComponentsThatTakeThemInTheirOrder) {
  Log log;
  auto* first = box->gameObject()->AddComponent<EnterRecorder>();
  auto* a = box->gameObject()->AddComponent<StayRecorder>();
  auto* b = box->gameObject()->AddComponent<StayRecorder>();
  // One log for the three components, so the order between them shows and not just what each of
  // them heard.
  first->log = a->log = b->log = &log;
  a->name = "A";
  b->name = "B";
  Steps(3);
  // The first step gives the enter, the next two a stay each. A comes before B as it was added
  // first.
  EXPECT_EQ(log, (Log{"enter Sensor", "A stay", "B stay", "A stay", "B stay"}));
  sensor->transform()->SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(log.back(), "exit Sensor");
  // A box whose side takes no stays, nor the sensor's: enter and exit still come, nothing else.
  BoxCollider* quiet = Box("Quiet", {20, 0, 0});
  Log sensorLog;
  quiet->gameObject()->AddComponent<EnterRecorder>()->log = &sensorLog;
  sensor->AddComponent<EnterRecorder>()->log = &sensorLog;
  sensor->transform()->SetPosition({20.8f, 0, 0});
  Steps(3);
  // Entries name the other side, so the sensor's recorder wrote "enter Quiet" and ran first. Three
  // steps passed without any stay being written.
  EXPECT_EQ(sensorLog, (Log{"enter Quiet", "enter Sensor"}));
  // A stay taker that comes later hears the very next step.
  auto* late = sensor->AddComponent<StayRecorder>();
  late->log = &sensorLog;
  late->name = "late";
  Steps(2);
  EXPECT_EQ(sensorLog, (Log{"enter Quiet", "enter Sensor", "late stay", "late stay"}));
}

TEST_F(StandingPair, APairThatStandsStillKeepsItsStateUntilSomethingChangesIt) {
  // Each change is undone by the next, so the pair ends and comes back every time.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The order matters: entries at even places part the pair and those at odd places bring it back,
  // which the checks below rely on. For the sizes, a box of 0.2 ends at x = 0.1, short of the
  // sphere's edge at 0.3, and a sphere of radius 0.1 ends at 0.7, clear of the box's side at 0.5.
  const std::vector<Change> changes = {
      {"the box moves away", [&] { box->transform()->SetPosition({10, 0, 0}); }},
      {"the box comes back", [&] { box->transform()->SetPosition({0, 0, 0}); }},
      {"their layers stop meeting", [&] { Physics::IgnoreLayerCollision(0, 0); }},
      {"their layers meet again", [&] { Physics::IgnoreLayerCollision(0, 0, false); }},
      {"the pair is ignored", [&] { Physics::IgnoreCollision(box, sphere); }},
      {"the pair is no longer ignored", [&] { Physics::IgnoreCollision(box, sphere, false); }},
      {"the box shrinks out of reach", [&] { box->size = {0.2f, 0.2f, 0.2f}; }},
      {"the box grows back", [&] { box->size = {1, 1, 1}; }},
      {"the box goes to a layer that does not meet the sensor's", [&] {
         // This ignore is never taken back. The next entry returns the box to layer 0, and layers
         // 0 and 0 still meet.
         Physics::IgnoreLayerCollision(0, 5);
         box->gameObject()->layer = 5;
       }},
      {"the box comes back to the sensor's layer", [&] { box->gameObject()->layer = 0; }},
      {"the sphere shrinks out of reach", [&] { sphere->radius = 0.1f; }},
      {"the sphere grows back", [&] { sphere->radius = 0.5f; }},
      {"the sensor moves away", [&] { sensor->transform()->SetPosition({10, 0, 0}); }},
      {"the sensor comes back", [&] { sensor->transform()->SetPosition({0.8f, 0, 0}); }},
  };
  Steps(2);
  // The pair has to be standing before the first change, which then ends it.
  ASSERT_EQ(probe->log, Log{"TriggerEnter Sensor"});
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(changes[i].what);
    // Writing the poses they already have is no change at all.
    for (int k = 0; k < 5; ++k) {
      box->transform()->SetPosition(box->transform()->position());
      sensor->transform()->SetPosition(sensor->transform()->position());
      Steps(1);
    }
    probe->log.clear();
    // The still steps above added stays of their own, so only the growth from here on is compared.
    const int stays = probe->triggerStays;
    changes[i].apply();
    Steps(2);
    // Exactly one event for each change: an exit for an even index, an enter for an odd one.
    EXPECT_EQ(probe->log, Log{i % 2 == 0 ? "TriggerExit Sensor" : "TriggerEnter Sensor"});
    // After a parting no stay may follow. After a return the first of the two steps gives the
    // enter and the second gives one stay.
    EXPECT_EQ(probe->triggerStays - stays, i % 2 == 0 ? 0 : 1);
  }
}

}  // namespace
}  // namespace physics_test
