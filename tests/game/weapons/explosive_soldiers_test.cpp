// What a blast does to soldiers: the kill through the kill contract (counted once, no feed, no
// points), the two passes and their damage, the dog's lists, corpses, and reproducibility.
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "blast_rig.h"
#include "support/SeededRandom.h"

namespace game {
namespace explosive_soldiers_test {

using engine::GameObject;
using engine::Vector3;
using testing_hits::BlastWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// These tests set off explosives around kCentre in a fresh BlastWorld and read the outcome from
// the soldiers' stats, the dog, the feed and the enemy counter, which starts at 5. Blast drives an
// explosion from the killing damage until its passes are over. The reach pass takes health from
// what it meets directly, falling off with distance over a radius of 7. The alerting pass marks
// soldiers in range even behind a wall. The last test runs one mixed scene twice from the same
// seed and compares the records.
const Vector3 kCentre{20, 0, 0};

// The damage is one more than the remaining hit points, so a single call is enough whatever the
// explosive started with. The blast does its work over the following time steps, so the 0.3 s must
// pass before a test reads any result.
void Blast(BlastWorld& h, ExplosiveObject* explosive) {
  h.w.StepFrames(1);
  explosive->ApplyDamage(explosive->hitPoints + 1);
  h.w.StepSeconds(0.3f);
}

TEST(ExplosiveSoldiers, AGrenadeKillsTwoSoldiersThroughTheKillContract) {
  BlastWorld h;
  Soldier a = h.BlastSoldier("Enemy A", kCentre + Vector3{0, 0, 1.5f});
  Soldier b = h.BlastSoldier("Enemy B", kCentre + Vector3{-2, 0, 0});
  // Both soldiers go on the shared tracking list, and the dog's two targets are split between
  // them. Each death must therefore clear a different reference, and the list ends empty only if
  // both are removed.
  DogSigth::trackingTargets.emplace_back(a.stats);
  DogSigth::trackingTargets.emplace_back(b.stats);
  h.dog->Target = a.root;
  h.dogSight->DogTarget = b.root;
  // The slot is read before the blast because the check below is that it did not move, whatever
  // value it starts from.
  const int feedSlot = h.feed->CurrentXpObj;
  ExplosiveObject* grenade = h.Explosive(kCentre, 1, "Grenade(Clone)");
  Blast(h, grenade);

  EXPECT_EQ(h.count->Counter, 3);  // 5 less one each
  for (const Soldier* s : {&a, &b}) {
    EXPECT_EQ(h.Deaths(*s), 1) << s->root->GetName();
    EXPECT_EQ(s->stats->deathCalls, 1);  // the reach pass kills; the alerting pass deals nothing
    EXPECT_TRUE(s->stats->BlastDeath);
    EXPECT_FALSE(s->stats->EnemyNotDied);
    EXPECT_TRUE(s->stats->alert);
    EXPECT_FALSE(h.EnemyListed(*s));
    EXPECT_TRUE(s->dropped->activeSelf());
    // The head collider is gone while the corpse's capsule is switched on, so the body can still
    // be hit but no longer by the head.
    EXPECT_FALSE(s->HeadCapsule());
    EXPECT_TRUE(s->corpse->GetComponent<engine::CapsuleCollider>()->enabled());
    // The alerting pass calls the allies, and so does the reach pass for a soldier it reaches.
    EXPECT_EQ(s->allies->ranges, (std::vector<float>{40, 40}));
    EXPECT_EQ(s->allies->towards.front(), h.playerStats);
  }
  EXPECT_FALSE(h.dog->Target);
  EXPECT_FALSE(h.dogSight->DogTarget);
  EXPECT_TRUE(DogSigth::trackingTargets.empty());
  // No kill feed, no streak, no points.
  EXPECT_EQ(h.feed->CurrentXpObj, feedSlot);
  for (engine::Text* line : h.lines) EXPECT_TRUE(line->text.empty());
  EXPECT_EQ(h.feed->CounterForKillsInTimer, 0);
  EXPECT_EQ(h.score->HeadShoots, 0);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Points"), 200);  // a new player's wallet, nothing added
}

TEST(ExplosiveSoldiers, EverySoldierInRangeIsAlertedAndTakesTheFalloffOnlyWhenTheBlastReachesIt) {
  // Damage is 200 * (7 - distance) / 7. At 5 that is about 57.1, leaving 42.9 of 100 health. At 2
  // it is about 142.9, so the soldier dies with health near -42.9, which is not clamped to zero.
  // Behind the wall the health stays at 100 at both distances, yet the alert level still reaches
  // 100.
  struct Case {
    const char* what;
    float distance;
    bool wall;
    float health;
    bool dead;
  } cases[] = {{"in the open at 5 of 7", 5, false, 100 - 200 * (2.0f / 7), false},
               {"in the open at 2 of 7", 2, false, 100 - 200 * (5.0f / 7), true},
               {"behind a wall at 5 of 7", 5, true, 100, false},
               {"behind a wall at 2 of 7", 2, true, 100, false}};
  for (const Case& c : cases) {
    BlastWorld h;
    Soldier s = h.BlastSoldier("Enemy", kCentre + Vector3{c.distance, 0, 0});
    // The block stands halfway, 2.5 or 1 from the centre, so it cuts the straight line from the
    // blast to the soldier.
    if (c.wall) h.Block(kCentre + Vector3{c.distance / 2, 0, 0});
    Blast(h, h.Explosive(kCentre));
    EXPECT_NEAR(s.stats->health, c.health, 0.01f) << c.what;
    EXPECT_EQ(h.Deaths(s), c.dead ? 1 : 0) << c.what;
    EXPECT_EQ(h.count->Counter, c.dead ? 4 : 5) << c.what;
    EXPECT_TRUE(s.stats->alert) << c.what;
    EXPECT_EQ(s.stats->alertLevel, 100) << c.what;
  }
}

TEST(ExplosiveSoldiers, ABodyPartReachedFirstHurtsItsSoldierAndADogBittenOneIsLeftToTheDog) {
  BlastWorld h;
  // A hit box in front of the capsule: the reach pass meets it, not the soldier's own collider.
  Soldier s = h.BlastSoldier("Enemy", kCentre + Vector3{5, 0, 0});
  // The chest moves to 4.3 while the capsule stays at 5. The chest's damage is about 77.1 and the
  // capsule's would be about 57.1. Either kills a soldier with 50 health, so only the exact
  // health, about -27.1, shows which collider was used.
  s.chest->transform()->SetPosition(kCentre + Vector3{4.3f, 0, 0});
  s.stats->health = 50;
  // The chest was moved after the soldier was built, so physics needs the new position before the
  // blast looks for colliders.
  engine::Physics::SyncTransforms();
  Soldier bitten = h.BlastSoldier("Bitten", kCentre + Vector3{0, 0, -5});
  // At distance 5 this soldier would lose about 57 health. With 1000 he would survive that, so an
  // unchanged value shows that no damage was dealt, while the alert still reaches him.
  bitten.stats->DogAttacking = true;
  bitten.stats->health = 1000;
  Blast(h, h.Explosive(kCentre));
  // The chest's falloff (at 4.3); the chest shields the capsule behind it.
  EXPECT_NEAR(s.stats->health, 50 - 200 * (2.7f / 7), 0.01f);
  EXPECT_EQ(h.Deaths(s), 1);
  EXPECT_FLOAT_EQ(bitten.stats->health, 1000);
  EXPECT_TRUE(bitten.stats->alert);
}

TEST(ExplosiveSoldiers, ASecondBlastOnTheDeadCountsNothingAgain) {
  BlastWorld h;
  Soldier s = h.BlastSoldier("Enemy", kCentre + Vector3{0, 0, 2});
  s.stats->MainObjective = true;
  GameObject* counterObj = Obj("Enemies Counter").Children({Obj("Count").With<engine::Text>()}).Build();
  // The mission is built disabled and wired by hand, so that the count of 6 set below changes
  // through the kill and not through the mission's own running.
  auto* mission = Obj("Mission").With<KillAllEnemies_EnemiesInstantiatingMission>(
                          [](KillAllEnemies_EnemiesInstantiatingMission& m) { m.SetEnabled(false); }).Build()
                      ->GetComponent<KillAllEnemies_EnemiesInstantiatingMission>();
  KillAllEnemies_EnemiesInstantiatingMission::Instance = mission;
  mission->EnemiesCounter = counterObj;
  mission->HowManyEnemies = 6;
  Blast(h, h.Explosive(kCentre, 1, "First"));
  EXPECT_EQ(mission->HowManyEnemies, 5);  // both passes kill, the mission counts one
  EXPECT_FALSE(s.marker->enabled());
  EXPECT_EQ(s.point->objectiveHits, 1);
  EXPECT_EQ(h.count->Counter, 4);

  // The second explosive is half a unit nearer to where the soldier stood. The mission, the
  // objective, the enemy counter and the death count must all keep the values that the first blast
  // left.
  Blast(h, h.Explosive(kCentre + Vector3{0, 0, 0.5f}, 1, "Second"));
  EXPECT_EQ(mission->HowManyEnemies, 5);
  EXPECT_EQ(s.point->objectiveHits, 1);
  EXPECT_EQ(h.count->Counter, 4);
  EXPECT_EQ(h.Deaths(s), 1);
}

TEST(ExplosiveSoldiers, WithoutABrainACharacterOnlyReportsItsObjective) {
  // Characters take blast damage where the reach pass hurts them (layer 15); elsewhere they are
  // only alerted.
  for (int layer : {15, 13}) {
    SCOPED_TRACE(layer);
    BlastWorld h;
    // The hostage has stats and an objective as first child but no brain. At distance 1 the damage
    // would be about 171, well over his 100 health, so on layer 15 one blast brings him to zero or
    // below.
    GameObject* hostage = Obj("Hostage").Layer(layer).At(kCentre + Vector3{0, 0, 1}).With<engine::CapsuleCollider>()
                              .With<testing_hits::SpyStats>().Children({Obj("Objective").With<testing_hits::SpyPoint>()})
                              .Build();
    auto* stats = hostage->GetComponent<testing_hits::SpyStats>();
    stats->MainObjective = true;
    engine::Physics::SyncTransforms();
    Blast(h, h.Explosive(kCentre));
    const bool reached = layer == 15;
    if (reached) {
      EXPECT_LE(stats->health, 0);
    } else {
      EXPECT_FLOAT_EQ(stats->health, 100);
    }
    EXPECT_TRUE(stats->alert);
    // Even with no health left the death routine is not called and the enemy counter stays at 5.
    // The objective's hit is the only sign of the kill.
    EXPECT_EQ(stats->deathCalls, 0);
    EXPECT_EQ(hostage->transform()->GetChild(0)->gameObject()->GetComponent<testing_hits::SpyPoint>()->objectiveHits,
              reached ? 1 : 0);
    EXPECT_EQ(h.count->Counter, 5);
  }
}

// Everything a blast among several soldiers and props decides, in one record.
std::vector<float> BlastOutcome(int seed) {
  // The seeded generator lives until the function returns, so it covers both the building of the
  // scene and the blast. The record holds health and deaths for four soldiers, damage and position
  // for four props, then the enemy counter and the second explosive's hit points, 26 values in
  // all.
  BlastWorld h;
  testing_support::SeededRandom seeded(seed);
  std::vector<Soldier> soldiers;
  for (int i = 0; i < 4; ++i) {
    soldiers.push_back(h.BlastSoldier("Enemy " + std::to_string(i), kCentre + Vector3{1.5f * (i + 1), 0, i % 2 ? 1.f : -1.f}));
  }
  std::vector<BreakableObject*> props;
  for (int i = 0; i < 4; ++i) props.push_back(h.Prop(kCentre + Vector3{-1.5f * (i + 1), 0, 0.5f * i}));
  // The second explosive lies 4 from the first, inside the radius of 7, so its hit points join the
  // record as one more thing the blast may change.
  ExplosiveObject* second = h.Explosive(kCentre + Vector3{0, 0, 4}, 1, "Second");
  ExplosiveObject* first = h.Explosive(kCentre, 1, "First");
  Blast(h, first);
  // The extra second lets pushed props move before their positions are recorded.
  h.w.StepSeconds(1);
  std::vector<float> out;
  for (const Soldier& s : soldiers) out.insert(out.end(), {s.stats->health, static_cast<float>(h.Deaths(s))});
  for (BreakableObject* p : props) {
    out.push_back(BlastWorld::Taken(p));
    const Vector3 at = p->transform()->position();
    out.insert(out.end(), {at.x, at.y, at.z});
  }
  out.push_back(static_cast<float>(h.count->Counter));
  out.push_back(second->hitPoints);
  return out;
}

TEST(ExplosiveSoldiers, TheSameSeedGivesTheSameBlast) {
  const std::vector<float> once = BlastOutcome(11);
  // The vectors are compared exactly, without tolerance, so the smallest difference in any float
  // fails the test. The next check reads the enemy counter, second from the end, so that two
  // blasts without effect cannot pass as equal.
  EXPECT_EQ(once, BlastOutcome(11));
  EXPECT_LT(once[once.size() - 2], 5);  // it did kill
}

}  // namespace explosive_soldiers_test
}  // namespace game
