// Hits on objectives and emplacements: the scientist, destroyable objective models, and the
// mounted gunners' hit boxes on layers 28 and 29.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "game/weapons/hit_resolution_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_hits::HitWorld;
using testing_hits::Soldier;
using testing_hits::SpyCameraCount;
using testing_hits::SpyCount1;
using testing_hits::SpyModel;
using testing_hits::SpyPoint;
using testing_hits::SpyRagdoll;
using testing_support::Obj;

// These tests shoot at things that are more than plain soldiers and read spy components to see
// which reports were made. The scientist and the destroyable models report to an objective, a
// camera counter or a chain point. The mounted gunners are shot without the first-person player,
// and there the layer decides whether a death is counted and whether a turret above is required.
// In both gunner tests the body is removed 14 seconds after the hit.
TEST(ObjectiveHits, TheScientistReportsFallsAndLosesHisSecondChild) {
  HitWorld h;
  // The order of the children matters: the hit hides the one at index 1, the clipboard, and leaves
  // the hat at index 2 visible.
  GameObject* scientist = Obj("Scientist").Tag("Flesh").At({0, 0, 10}).With<engine::CapsuleCollider>()
                              .With<engine::Animator>()
                              .Children({Obj("Objective").With<SpyPoint>(), Obj("Clipboard"), Obj("Hat")})
                              .Build();
  // The death state comes from this controller, and the animator needs the frame stepped after the
  // hit before it reports that state as current.
  scientist->GetComponent<engine::Animator>()->controller = h.controller.get();
  engine::Physics::SyncTransforms();
  ASSERT_TRUE(h.Hit(scientist));
  EXPECT_EQ(scientist->transform()->Find("Objective")->gameObject()->GetComponent<SpyPoint>()->objectiveHits, 1);
  EXPECT_FALSE(scientist->transform()->Find("Clipboard")->gameObject()->activeSelf());
  EXPECT_TRUE(scientist->transform()->Find("Hat")->gameObject()->activeSelf());
  h.w.StepFrames(1);
  auto* animator = scientist->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("death_from_the_front"));
  EXPECT_TRUE(h.SoundPlayed());
}

TEST(ObjectiveHits, ATankerModelCountsDownAndIsDestroyed) {
  // A tanker is destroyed whether or not a counter exists, and it is counted only when there is
  // one. The chain point is completed only by a tanker without an audio source, so the first case
  // counts 1 but completes 0. A model that is no tanker changes nothing.
  struct Case {
    const char* name;
    bool tanker, audioSource, counter, chain;
    int counted, completions;
  };
  const Case cases[] = {
      {"model with a sound", true, true, true, true, 1, 0},
      {"silent model completes the chain point", true, false, true, true, 1, 1},
      {"silent model without a chain", true, false, true, false, 1, 0},
      {"no counter", true, true, false, true, 0, 0},
      {"not a tanker", false, false, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitWorld h;
    SpyCameraCount* counter = nullptr;
    if (c.counter) {
      counter = Obj("Cameras").With<SpyCameraCount>().Build()->GetComponent<SpyCameraCount>();
      h.w.StepFrames(1);  // the counter takes its instance and counts on its first frame
      // Starting from 1, a counted model brings the counter to 0 and writes that into the text.
      // The text stays empty when nothing is counted, so an update without a count would show.
      counter->Counter = 1;
      counter->EnemyLeft = Obj("Left").With<engine::Text>().Build()->GetComponent<engine::Text>();
    }
    SpyPoint* chain = nullptr;
    if (c.chain) {
      chain = Obj("Chain").With<SpyPoint>().Build()->GetComponent<SpyPoint>();
      PointCollision::Instance = chain;
    }
    GameObject* model = Obj("Fuel Tanker").Tag("Metal").At({0, 0, 10}).With<engine::BoxCollider>().With<SpyModel>(
        [&](SpyModel& m) { m.Tanker = c.tanker; }).Build();
    // The source is added only in some cases because its presence alone picks the branch. The hit
    // leaves it disabled.
    if (c.audioSource) model->AddComponent<engine::AudioSource>()->playOnAwake = false;
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(h.Hit(model));
    EXPECT_EQ(model->GetComponent<SpyModel>()->destroyed, c.tanker ? 1 : 0);
    if (counter) {
      EXPECT_EQ(counter->Counter, 1 - c.counted);
      EXPECT_EQ(counter->checks, c.counted);
      EXPECT_EQ(counter->EnemyLeft->text, c.counted ? "0" : "");
    }
    if (c.audioSource) {
      EXPECT_FALSE(model->GetComponent<engine::AudioSource>()->enabled());
    }
    if (chain) {
      EXPECT_EQ(chain->completions, c.completions);
      EXPECT_EQ(chain->nextShown, c.completions);
      // The chain point must receive the struck model itself, or nothing when it was not
      // completed.
      EXPECT_EQ(chain->completedWith, c.completions ? model : nullptr);
    }
  }
}

TEST(ObjectiveHits, ABodyPartHitLooksForTheModelOnItsSoldier) {
  HitWorld h;
  auto* counter = Obj("Cameras").With<SpyCameraCount>().Build()->GetComponent<SpyCameraCount>();
  h.w.StepFrames(1);  // the counter takes its instance and counts on its first frame
  counter->Counter = 2;
  Soldier s = h.AddSoldier("Officer");
  // The model sits on the soldier's root while the shot strikes the chest, so the hit has to climb
  // from the collider to find it. The counter going from 2 to 1 shows that it is counted once.
  s.root->AddComponent<SpyModel>()->Tanker = true;
  ASSERT_TRUE(h.Hit(s.chest));
  EXPECT_EQ(s.root->GetComponent<SpyModel>()->destroyed, 1);
  EXPECT_EQ(counter->Counter, 1);
}

// The emplacement outlives the hit, but the hit box is destroyed after the delay, so its raw
// pointer must not be used beyond that point.
struct Gunner {
  GameObject* emplacement;  // carries the turret
  GameObject* hitBox;
};

// The turret sits two levels above the gunner's hit box. Gunners are shot in the mounted-gun mode,
// where there is no first-person player.
Gunner BuildGunner(const std::string& name, int layer, bool turret = true) {
  Gunner g;
  Obj root("MG Nest");
  if (turret) root.With<Turret>();
  // The hit box lies under the seat and the seat under the nest, which gives the two levels that
  // the search for the turret climbs.
  g.emplacement = root.At({0, 0, 12}).Children({Obj("Seat").Children({
      Obj(name).Layer(layer).Tag("Flesh").With<engine::BoxCollider>().With<SpyRagdoll>().With<CharacterStats>()})})
                      .Build();
  g.hitBox = g.emplacement->transform()->Find("Seat/" + name)->gameObject();
  // The new collider has to be known to physics at its final place before a shot is aimed at it.
  engine::Physics::SyncTransforms();
  return g;
}

TEST(GunnerHits, CountedGunnersOnLayer28) {
  // Only the name MachineGunner needs the turret: without one the hit returns false, nobody falls
  // and the count stays at 1. A Gunner falls either way. The count drops to 0 only when a counter
  // exists, it is counting kills and the gunner was not counted before. In the row without a
  // counter the last number is not checked.
  struct Case {
    const char* name;
    bool turret, counter, killAll, notDied;
    bool ok, ragdoll;
    int counterAfter;
  };
  const Case cases[] = {
      {"MachineGunner", true, true, true, true, true, true, 0},
      {"MachineGunner", false, true, true, true, false, false, 1},
      {"Gunner", false, true, true, true, true, true, 0},
      {"Gunner", true, true, false, true, true, true, 1},
      {"Gunner", true, true, true, false, true, true, 1},
      {"Gunner", true, false, true, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.turret ? " with turret" : "") + (c.killAll ? " counting" : "") +
                 (c.notDied ? "" : " already counted") + (c.counter ? "" : " no counter"));
    HitWorld h;
    h.WithoutPlayer();
    SpyCount1* counter = nullptr;
    if (c.counter) {
      counter = Obj("Gunners Left").With<SpyCount1>().Build()->GetComponent<SpyCount1>();
      counter->Counter = 1;
      counter->KillAllEnemies = c.killAll;
    }
    Gunner g = BuildGunner(c.name, 28, c.turret);
    g.hitBox->GetComponent<CharacterStats>()->EnemyNotDied = c.notDied;
    EXPECT_EQ(h.Hit(g.hitBox), c.ok);
    EXPECT_EQ(g.hitBox->GetComponent<SpyRagdoll>()->ragdolls, c.ragdoll ? 1 : 0);
    // The turret's removal is checked after a frame, which gives the destruction time to take
    // effect.
    h.w.StepFrames(1);
    EXPECT_FALSE(g.emplacement->GetComponent<Turret>()) << "the turret goes";
    if (counter) {
      EXPECT_EQ(counter->Counter, c.counterAfter);
      EXPECT_EQ(counter->panels, c.counterAfter == 0 ? 1 : 0);
    }
    // A counted death clears the flag, which keeps the same gunner from being counted twice. If
    // the counter is not counting kills, the flag stays true although the gunner has fallen. If it
    // was false from the start, it stays false.
    const bool counted = c.counter && c.killAll && c.notDied && c.ok;
    EXPECT_EQ(g.hitBox->GetComponent<CharacterStats>()->EnemyNotDied, c.notDied && !counted);
    if (c.ok) {
      // The reference turns false once its object is destroyed, which a raw pointer could not
      // show. The body is still there after 13.5 s and gone after one more second, which brackets
      // the 14 s.
      const engine::Ref<GameObject> body(g.hitBox);
      h.w.StepSeconds(13.5f);
      EXPECT_TRUE(body);
      h.w.StepSeconds(1.0f);
      EXPECT_FALSE(body) << "the body goes 14 s later";
    }
  }
}

TEST(GunnerHits, Layer28WithoutAParentIsNoGunner) {
  HitWorld h;
  h.WithoutPlayer();
  // With no parent there is no place for a turret, so even the name MachineGunner on layer 28 gets
  // the ordinary hit. It succeeds, but the ragdoll is not triggered.
  GameObject* box = Obj("MachineGunner").Layer(28).Tag("Flesh").With<engine::BoxCollider>().With<SpyRagdoll>().Build();
  engine::Physics::SyncTransforms();
  ASSERT_TRUE(h.Hit(box));
  EXPECT_EQ(box->GetComponent<SpyRagdoll>()->ragdolls, 0);
}

TEST(GunnerHits, UncountedGunnersOnLayer29) {
  HitWorld h;
  h.WithoutPlayer();
  auto* counter = Obj("Gunners Left").With<SpyCount1>().Build()->GetComponent<SpyCount1>();
  counter->Counter = 1;
  // The counter is set to count kills, so its staying at 1 is due to layer 29 and not to a
  // switched-off counter.
  counter->KillAllEnemies = true;
  Gunner g = BuildGunner("Flak Gunner", 29);
  const engine::Ref<GameObject> body(g.hitBox);
  ASSERT_TRUE(h.Hit(g.hitBox));
  EXPECT_EQ(g.hitBox->GetComponent<SpyRagdoll>()->ragdolls, 1);
  EXPECT_EQ(counter->Counter, 1);
  h.w.StepSeconds(14.1f);
  EXPECT_FALSE(g.emplacement->GetComponent<Turret>());
  EXPECT_FALSE(body);

  // Without a turret above it the hit stops.
  Gunner bare = BuildGunner("Flak Gunner", 29, false);
  // On this layer the turret is required whatever the name, unlike layer 28, where a plain Gunner
  // falls without one.
  EXPECT_FALSE(h.Hit(bare.hitBox));
  EXPECT_EQ(bare.hitBox->GetComponent<SpyRagdoll>()->ragdolls, 0);
}

}  // namespace
}  // namespace game
