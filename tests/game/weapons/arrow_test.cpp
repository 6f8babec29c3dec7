// Arrows from the pool: the look-ahead ray, what they will not stick in, sticking (with a holder
// on moving bodies), damage by layer, coming loose, and going back to the pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/AppleFall.h"
#include "game/weapons/ArrowObject.h"
#include "blast_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

// ArrowWorld adds a pool of two arrows to the blast world; Shoot takes one out, readies it and
// gives it a speed, and Target puts a thin box in its way. The tests then step frames so the arrow
// updates itself, and read its state together with that of the struck object. Many shots have
// speed 0, so the strike comes from the look-ahead ray and not from flight. A target has to be
// placed before the frame in which it should be struck.
constexpr int kArrowEntry = 4;
const Vector3 kFrom{20, 5, 0};  // arrows fly along +z from here

class ArrowWorld : public testing_hits::BlastWorld {
 public:
  OrnObjectPool* pool = nullptr;
  GameObject* walkerCapsule = nullptr;

  explicit ArrowWorld(bool gravity = false) {
    // The capsule waits far below the line of flight until a test moves it into the way.
    walkerCapsule = Obj("Walker Capsule").At({0, -30, 0}).With<engine::CapsuleCollider>().Build();
    // The walker object stays inactive; it is here to give the player a link to the capsule.
    auto* walker = Obj("Walker").Inactive().With<FPSRigidBodyWalker>().Build()->GetComponent<FPSRigidBodyWalker>();
    walker->capsule = walkerCapsule->GetComponent<engine::CapsuleCollider>();
    player->FPSWalkerComponent = walker;
    // The blueprint is inactive, so it is not itself an arrow in play; the pool hands out copies.
    GameObject* arrow = Obj("Arrow").Inactive()
                            .With<engine::Rigidbody>([gravity](engine::Rigidbody& b) { b.useGravity = gravity; })
                            .With<engine::BoxCollider>()
                            .With<engine::MeshRenderer>()
                            .With<AmmoPickup>()
                            .With<ArrowObject>([](ArrowObject& a) {
                              a.rayMask = engine::Physics::AllLayers;
                              // A strike doubles the first two sizes and keeps the length: 0.02,
                              // 0.03, 0.6 becomes 0.04, 0.06, 0.6.
                              a.initialColSize = {0.02f, 0.03f, 0.6f};
                            })
                            .Build();
    pool = OrnObjectPool::instance.get();
    // Five entries make index 4 valid; entries 0 to 3 are not used by these tests.
    pool->objRegistry.resize(kArrowEntry + 1);
    pool->objRegistry[kArrowEntry].blueprint = arrow;
    // Two copies let one arrow lie in the path of another, and make a third shot return the first
    // copy.
    pool->objRegistry[kArrowEntry].poolSize = 2;
    // The registry entry must be filled in before the pool is initialised from it.
    pool->Init();
    w.StepFrames(1);
  }

  // As the launching weapon does it.
  ArrowObject* Shoot(float speed, float hold = 0, Vector3 from = kFrom) {
    GameObject* obj = pool->SpawnPooledObj(kArrowEntry, from, engine::kIdentity);
    auto* arrow = obj->GetComponent<ArrowObject>();
    // A pooled arrow may still carry the state of its last shot, so it is reset first and the
    // values for this shot are written afterwards.
    arrow->InitializeProjectile();
    // The draw adds damage in proportion: the tests below see 50 at hold 0 and 60 at hold 0.5.
    arrow->damageAddAmt = arrow->damageAdd * hold;
    arrow->velFactor = hold;
    arrow->objectPoolIndex = kArrowEntry;
    obj->GetComponent<engine::Rigidbody>()->velocity = Vector3{0, 0, speed};
    // Ray casts use the physics copy of the positions, which has to catch up with the spawned
    // arrow.
    engine::Physics::SyncTransforms();
    return arrow;
  }

  // A thin box whose near face is `distance` ahead of the arrows.
  GameObject* Target(const std::string& name, float distance, int layer = 0) {
    // The box is 0.1 deep, so its centre goes 0.05 behind the near face: a distance of 0.3 puts
    // the centre at 0.35.
    GameObject* t = Obj(name).Layer(layer).At(kFrom + Vector3{0, 0, distance + 0.05f})
                        .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {2, 2, 0.1f}; })
                        .Build();
    engine::Physics::SyncTransforms();
    return t;
  }
};

TEST(Arrow, TheLookAheadReachesFurtherAtFullDraw) {
  // The pairs close in on the reach from both sides: about 0.4 with no draw and about 1.6 at full
  // draw. Halfway between is 1.0, so at hold 0.5 a wall at 0.98 is struck.
  struct Case {
    float hold;
    float distance;
    bool strikes;
  } cases[] = {{0, 0.38f, true}, {0, 0.42f, false}, {1, 1.58f, true}, {1, 1.62f, false}, {0.5f, 0.98f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hold) + " at " + std::to_string(c.distance));
    ArrowWorld h;
    GameObject* wall = h.Target("Wall", c.distance);
    // With no speed the arrow stays where it is, so only the ray can find the wall.
    ArrowObject* arrow = h.Shoot(0, c.hold);
    h.w.StepFrames(1);
    EXPECT_EQ(arrow->hit, c.strikes);
    // The comparison works both ways: on a strike the collider must be this wall, and on a miss it
    // must not be.
    EXPECT_EQ(arrow->hitCol.get() == wall->GetComponent<engine::Collider>(), c.strikes);
  }
}

TEST(Arrow, ItFliesThroughThePlayersCapsuleAndOtherArrowsIntoTheWallBehind) {
  ArrowWorld h;
  h.walkerCapsule->transform()->SetPosition(kFrom + Vector3{0, 0, 1});
  ArrowObject* loose = h.Shoot(0, 0, kFrom + Vector3{0, 0, 2});
  // A solid, still arrow at 2 would stop the ray if arrows were not passed over.
  loose->GetComponent<engine::BoxCollider>()->isTrigger = false;  // lying loose: solid
  loose->GetComponent<engine::Rigidbody>()->isKinematic = true;
  GameObject* wall = h.Target("Wall", 3);
  ArrowObject* arrow = h.Shoot(6);
  h.w.StepFrames(2);
  EXPECT_FALSE(arrow->hit) << "the player's own capsule is passed";
  // At speed 6 the arrow covers 3.6 in this time, more than the 3 to the wall.
  h.w.StepSeconds(0.6f);
  ASSERT_TRUE(arrow->hit);
  EXPECT_EQ(arrow->hitCol.get(), wall->GetComponent<engine::Collider>()) << "and so is the other arrow";
  // The loose arrow reaches only about 0.4 ahead, from 2 to 2.4, so the wall at 3 does not count
  // as its own hit.
  EXPECT_FALSE(loose->hit);
}

TEST(Arrow, AStuckArrowIsCollectableAndDamagesByLayer) {
  // A half draw does 60 damage, so the NPC drops from 100 to 40 and the breakable on layer 1 from
  // 150 to 90. On layer 5 the breakable keeps its 150 and the player's hit time is not set,
  // although the arrow still sticks.
  struct Case {
    const char* what;
    int layer;
    bool npc, breakable, apple;
    float npcLeft, breakableLeft;
    bool hitTime;
  } cases[] = {
      {"an NPC", 13, true, false, false, 100 - 60, 0, true},
      {"a breakable on its layer", 1, false, true, false, 0, 150 - 60, true},
      {"an apple on the prop layer", 0, false, false, true, 0, 0, true},
      {"a breakable on another layer", 5, false, true, false, 0, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArrowWorld h;
    // A near face at 0.3 lies within the shortest reach, so one frame is enough for the strike.
    GameObject* target = h.Target("Target", 0.3f, c.layer);
    if (c.npc) {
      auto* brain = target->AddComponent<AIR>();
      target->AddComponent<CharacterDamage>()->AIComponent = brain;
    }
    if (c.breakable) target->AddComponent<BreakableObject>();
    if (c.apple) {
      // Gravity starts off, so finding it on after the strike shows that the arrow shook the apple
      // loose.
      target->AddComponent<engine::Rigidbody>()->useGravity = false;
      target->AddComponent<AppleFall>();
    }
    ArrowObject* arrow = h.Shoot(0, 0.5f);
    // These two checks run before any frame, while the arrow is still in flight.
    EXPECT_FALSE(arrow->GetComponent<AmmoPickup>()->enabled()) << "not collectable in flight";
    EXPECT_FALSE(arrow->GetComponent<engine::MeshRenderer>()->enabled());
    h.w.StepFrames(1);
    ASSERT_TRUE(arrow->hit);
    GameObject* obj = arrow->gameObject();
    EXPECT_TRUE(arrow->GetComponent<AmmoPickup>()->enabled());
    EXPECT_EQ(obj->tag, "Usable");
    EXPECT_TRUE(obj->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(obj->GetComponent<engine::BoxCollider>()->size, (Vector3{0.04f, 0.06f, 0.6f}));
    EXPECT_FLOAT_EQ(arrow->hitTime, engine::Time::time);
    if (c.npc) {
      EXPECT_FLOAT_EQ(target->GetComponent<CharacterDamage>()->hitPoints, c.npcLeft);
      // Pushed in to 0.15 from the struck collider's centre.
      EXPECT_NEAR(engine::Distance(obj->transform()->position(), target->transform()->position()), 0.15f, 1e-4f);
    }
    if (c.breakable) {
      EXPECT_FLOAT_EQ(target->GetComponent<BreakableObject>()->hitPoints, c.breakableLeft);
    }
    if (c.apple) {
      EXPECT_TRUE(target->GetComponent<engine::Rigidbody>()->useGravity);
      EXPECT_NE(arrow->emptyObject.get(), nullptr) << "the apple's body carries a holder";
    }
    // Comparing with the present time tests both outcomes: set in this very frame, or not set by
    // this strike.
    EXPECT_EQ(h.player->hitTime == engine::Time::time, c.hitTime);
    EXPECT_TRUE(h.SoundPlayed()) << "reported to the hit resolution";
  }
}

TEST(Arrow, OnAMovingBodyItRidesAHolderWithoutAJumpAndPushesTheBody) {
  ArrowWorld h;
  GameObject* cart = h.Target("Cart", 0.3f);
  auto* body = cart->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  // With mass 2, an impulse of 3 gives a speed of 1.5.
  body->mass = 2;
  // Turning the cart makes its axes differ from the arrow's, so mixing up local and world space
  // would show as a jump.
  cart->transform()->SetRotation(engine::Euler(0, 20, 0));
  engine::Physics::SyncTransforms();
  ArrowObject* arrow = h.Shoot(0);
  h.w.StepFrames(1);
  ASSERT_TRUE(arrow->hit);
  GameObject* holder = arrow->emptyObject.get();
  ASSERT_NE(holder, nullptr);
  // The arrow hangs below the holder and the holder below the cart, so the cart's movement reaches
  // the arrow through both.
  EXPECT_EQ(holder->transform()->parent(), cart->transform());
  EXPECT_EQ(arrow->transform()->parent(), holder->transform());
  EXPECT_LT(engine::Distance(arrow->transform()->position(), arrow->arrowRayHit.point), 1e-4f) << "no jump";
  // The place is remembered in the cart's own space and turned back into world space after the
  // ride, which leaves out the cart's own movement.
  const Vector3 onCart = cart->transform()->InverseTransformPoint(arrow->transform()->position());

  h.w.StepFrames(2);
  EXPECT_NEAR(body->velocity.z, 3.0f / 2, 0.05f) << "an impulse of the arrow's force along its flight";
  // The push is replaced by a sideways speed of 4, which carries the cart about 4 in one second,
  // clear of the limit of 3.
  body->velocity = Vector3{4, 0, 0};
  h.w.StepSeconds(1);
  EXPECT_GT(cart->transform()->position().x, kFrom.x + 3);
  EXPECT_LT(engine::Distance(arrow->transform()->position(), cart->transform()->TransformPoint(onCart)), 1e-3f)
      << "it rides with the body";
}

TEST(Arrow, AStaticTargetGetsNoHolder) {
  ArrowWorld h;
  h.Target("Wall", 0.3f);
  ArrowObject* arrow = h.Shoot(0);
  h.w.StepFrames(1);
  ASSERT_TRUE(arrow->hit);
  EXPECT_FALSE(arrow->emptyObject);
  // Without a rigidbody on the target there is nothing to ride, so the arrow keeps the pool as its
  // parent.
  EXPECT_EQ(arrow->transform()->parent(), h.pool->transform());
}

TEST(Arrow, ItFallsLooseWhenTheStruckColliderIsSwitchedOff) {
  // Gravity is on here, so both the holding and the later drop can be seen in the height.
  ArrowWorld h(true);
  GameObject* npc = h.Target("NPC", 0.3f, 13);
  ArrowObject* arrow = h.Shoot(0);
  h.w.StepFrames(1);
  ASSERT_TRUE(arrow->hit);
  const float stuckAt = arrow->transform()->position().y;
  h.w.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(arrow->transform()->position().y, stuckAt) << "held while the collider is on";
  npc->GetComponent<engine::Collider>()->SetEnabled(false);  // the NPC has died
  // The arrow has to notice the disabled collider by itself within one frame, as nothing calls it.
  h.w.StepFrames(1);
  EXPECT_TRUE(arrow->falling);
  EXPECT_FALSE(arrow->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(arrow->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_EQ(arrow->gameObject()->tag, "Usable");
  h.w.StepSeconds(0.5f);
  // Free fall for half a second covers about 1.2 at normal gravity, well past the 0.5 asked for.
  EXPECT_LT(arrow->transform()->position().y, stuckAt - 0.5f) << "it drops";
}

TEST(Arrow, ItGoesBackToThePoolThirtySecondsAfterTheStrikeAndComesOutAfresh) {
  ArrowWorld h;
  GameObject* cart = h.Target("Cart", 0.3f);
  cart->AddComponent<engine::Rigidbody>()->useGravity = false;
  ArrowObject* arrow = h.Shoot(0, 0, kFrom);
  h.w.StepFrames(1);
  ASSERT_TRUE(arrow->hit);
  // A separate reference is kept so the holder can still be checked after the arrow is recycled;
  // it tests false once the object is destroyed.
  engine::Ref<GameObject> holder = arrow->emptyObject;
  // The two steps straddle the limit: 29.8 s is just short of 30, and 30.2 s is just past it.
  h.w.StepSeconds(29.8f);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_TRUE(arrow->GetComponent<engine::MeshRenderer>()->enabled());
  h.w.StepSeconds(0.4f);
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "recycled";
  // The arrow is back under the pool while its holder is destroyed, so the pooled copy outlives
  // the holder.
  EXPECT_EQ(arrow->transform()->parent(), h.pool->transform());
  EXPECT_FALSE(holder) << "the holder is gone";

  // The second copy, then the first again, readied for a new shot.
  h.Shoot(0);
  ArrowObject* again = h.Shoot(0);
  // Being the same object, it must have lost all traces of the strike, which the checks below go
  // through.
  EXPECT_EQ(again, arrow);
  EXPECT_FALSE(again->hit);
  EXPECT_FALSE(again->GetComponent<AmmoPickup>()->enabled());
  EXPECT_EQ(again->gameObject()->tag, "Untagged");
  EXPECT_FALSE(again->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(again->GetComponent<engine::BoxCollider>()->isTrigger);
}

TEST(Arrow, AStrikeWhoseReportFailsStillStrikesOnce) {
  ArrowWorld h;
  GameObject* npc = h.Target("NPC", 0.3f, 13);
  auto* brain = npc->AddComponent<AIR>();
  npc->AddComponent<CharacterDamage>()->AIComponent = brain;
  h.player->WeaponEffectsComponent = nullptr;  // nothing to report the hit to
  ArrowObject* arrow = h.Shoot(0);
  // Five frames leave the arrow in reach of the NPC well after the strike, so a hit not marked
  // before the failing report would cause damage again.
  h.w.StepFrames(5);
  EXPECT_TRUE(arrow->hit);
  // An undrawn arrow does 50 of the 100 points; a second strike would leave 0.
  EXPECT_FLOAT_EQ(npc->GetComponent<CharacterDamage>()->hitPoints, 50) << "damaged once, not every frame";
  EXPECT_FALSE(h.w.Errors().empty()) << "the failure is logged";
}

TEST(Arrow, ItIsDrawnOnlyAfterItsVisibleDelay) {
  ArrowWorld h;
  ArrowObject* arrow = h.Shoot(0);
  // The delay is set before the first frame. At 0.1 s the arrow is still hidden, and at 0.25 s it
  // is past the 0.2 and drawn.
  arrow->visibleDelay = 0.2f;
  h.w.StepSeconds(0.1f);
  EXPECT_FALSE(arrow->GetComponent<engine::MeshRenderer>()->enabled());
  h.w.StepSeconds(0.15f);
  EXPECT_TRUE(arrow->GetComponent<engine::MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace game
