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
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_hits::BlastWorld;
using testing_hits::Soldier;
using testing_support::Obj;

const Vector3 kCentre{20, 0, 0};

void Blast(BlastWorld& h, ExplosiveObject* explosive) {
  h.w.StepFrames(1);
  explosive->ApplyDamage(explosive->hitPoints + 1);
  h.w.StepSeconds(0.3f);
}

TEST(ExplosiveSoldiers, AGrenadeKillsTwoSoldiersThroughTheKillContract) {
  BlastWorld h;
  Soldier a = h.BlastSoldier("Enemy A", kCentre + Vector3{0, 0, 1.5f});
  Soldier b = h.BlastSoldier("Enemy B", kCentre + Vector3{-2, 0, 0});
  DogSigth::trackingTargets.emplace_back(a.stats);
  DogSigth::trackingTargets.emplace_back(b.stats);
  h.dog->Target = a.root;
  h.dogSight->DogTarget = b.root;
  const int feedSlot = h.feed->CurrentXpObj;
  ExplosiveObject* grenade = h.Explosive(kCentre, 1, "Grenade(Clone)");
  Blast(h, grenade);

  EXPECT_EQ(h.count->Counter, 3);  // 5 less one each
  for (const Soldier* s : {&a, &b}) {
    EXPECT_EQ(h.Deaths(*s), 1) << s->root->GetName();
    EXPECT_EQ(s->stats->deathCalls, 2);  // both passes run the kill; the second changes nothing
    EXPECT_TRUE(s->stats->BlastDeath);
    EXPECT_FALSE(s->stats->EnemyNotDied);
    EXPECT_TRUE(s->stats->alert);
    EXPECT_FALSE(h.EnemyListed(*s));
    EXPECT_TRUE(s->dropped->activeSelf());
    EXPECT_FALSE(s->HeadCapsule());
    EXPECT_TRUE(s->corpse->GetComponent<engine::CapsuleCollider>()->enabled());
    // The first pass calls the allies, and so does the second for a soldier it reaches.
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
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Points"), 0);
}

TEST(ExplosiveSoldiers, EverySoldierInRangeTakesItsFalloffOnceAndOnceMoreWhenTheBlastReachesIt) {
  struct Case {
    const char* what;
    bool wall;
    float health;  // 100 less 57.14 per pass at 5 of 7
    bool dead;
  } cases[] = {{"in the open", false, 100 - 2 * 200 * (2.0f / 7), true},
               {"behind a wall", true, 100 - 200 * (2.0f / 7), false}};
  for (const Case& c : cases) {
    BlastWorld h;
    Soldier s = h.BlastSoldier("Enemy", kCentre + Vector3{5, 0, 0});
    if (c.wall) h.Block(kCentre + Vector3{2.5f, 0, 0});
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
  s.chest->transform()->SetPosition(kCentre + Vector3{4.3f, 0, 0});
  engine::Physics::SyncTransforms();
  Soldier bitten = h.BlastSoldier("Bitten", kCentre + Vector3{0, 0, -5});
  bitten.stats->DogAttacking = true;
  bitten.stats->health = 1000;
  Blast(h, h.Explosive(kCentre));
  // The capsule's own falloff in the first pass, the chest's (at 4.3) in the second.
  EXPECT_NEAR(s.stats->health, 100 - 200 * (2.0f / 7) - 200 * (2.7f / 7), 0.01f);
  EXPECT_EQ(h.Deaths(s), 1);
  EXPECT_NEAR(bitten.stats->health, 1000 - 200 * (2.0f / 7), 0.01f);  // the first pass only
}

TEST(ExplosiveSoldiers, ASecondBlastOnTheDeadCountsNothingAgain) {
  BlastWorld h;
  Soldier s = h.BlastSoldier("Enemy", kCentre + Vector3{0, 0, 2});
  s.stats->MainObjective = true;
  GameObject* counterObj = Obj("Enemies Counter").Children({Obj("Count").With<engine::Text>()}).Build();
  auto* mission = Obj("Mission").With<KillAllEnemies_EnemiesInstantiatingMission>().Build()
                      ->GetComponent<KillAllEnemies_EnemiesInstantiatingMission>();
  mission->EnemiesCounter = counterObj;
  mission->HowManyEnemies = 6;
  Blast(h, h.Explosive(kCentre, 1, "First"));
  EXPECT_EQ(mission->HowManyEnemies, 5);  // both passes kill, the mission counts one
  EXPECT_FALSE(s.marker->enabled());
  EXPECT_EQ(s.point->objectiveHits, 1);
  EXPECT_EQ(h.count->Counter, 4);

  Blast(h, h.Explosive(kCentre + Vector3{0, 0, 0.5f}, 1, "Second"));
  EXPECT_EQ(mission->HowManyEnemies, 5);
  EXPECT_EQ(s.point->objectiveHits, 1);
  EXPECT_EQ(h.count->Counter, 4);
  EXPECT_EQ(h.Deaths(s), 1);
}

TEST(ExplosiveSoldiers, WithoutABrainACharacterOnlyReportsItsObjective) {
  BlastWorld h;
  GameObject* hostage = Obj("Hostage").Layer(13).At(kCentre + Vector3{0, 0, 1}).With<engine::CapsuleCollider>()
                            .With<testing_hits::SpyStats>().Children({Obj("Objective").With<testing_hits::SpyPoint>()})
                            .Build();
  auto* stats = hostage->GetComponent<testing_hits::SpyStats>();
  stats->MainObjective = true;
  engine::Physics::SyncTransforms();
  Blast(h, h.Explosive(kCentre));
  EXPECT_LE(stats->health, 0);
  EXPECT_EQ(stats->deathCalls, 0);
  EXPECT_EQ(hostage->transform()->GetChild(0)->gameObject()->GetComponent<testing_hits::SpyPoint>()->objectiveHits, 1);
  EXPECT_EQ(h.count->Counter, 5);
}

// Everything a blast among several soldiers and props decides, in one record.
std::vector<float> BlastOutcome(int seed) {
  BlastWorld h;
  testing_support::SeededRandom seeded(seed);
  std::vector<Soldier> soldiers;
  for (int i = 0; i < 4; ++i) {
    soldiers.push_back(h.BlastSoldier("Enemy " + std::to_string(i), kCentre + Vector3{1.5f * (i + 1), 0, i % 2 ? 1.f : -1.f}));
  }
  std::vector<BreakableObject*> props;
  for (int i = 0; i < 4; ++i) props.push_back(h.Prop(kCentre + Vector3{-1.5f * (i + 1), 0, 0.5f * i}));
  ExplosiveObject* second = h.Explosive(kCentre + Vector3{0, 0, 4}, 1, "Second");
  ExplosiveObject* first = h.Explosive(kCentre, 1, "First");
  Blast(h, first);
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
  EXPECT_EQ(once, BlastOutcome(11));
  EXPECT_LT(once[once.size() - 2], 5);  // it did kill
}

}  // namespace
}  // namespace game
