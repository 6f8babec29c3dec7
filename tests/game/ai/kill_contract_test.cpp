// The kill and enemy-removed contracts every killer shares, as a table of the variants the
// killers choose between.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/PointCollision.h"
#include "game/sniper/Gun.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_support::Obj;

// Replaces the objective's reaction with a counter, so a test can tell one report from two without
// running what a real hit would set off.
struct SpyPoint : PointCollision {
  int reports = 0;
  void BulletHitObjective() override { ++reports; }
};

// Keeps the real counting of EnemyCount but records the opening of the panel instead of performing
// it.
struct SpyCount : EnemyCount {
  int panels = 0;
  void ActiveObjectivePanel() override { ++panels; }
};

// Compares by identity, so two soldiers with the same set-up are not mistaken for one another.
bool Lists(const std::vector<engine::Ref<EnemyAI>>& list, const EnemyAI* ai) {
  for (const auto& r : list) {
    if (r.get() == ai) return true;
  }
  return false;
}

// A small level in which the victim is registered everywhere a kill may have to remove it: the
// manager's lists, the dog's two targets and the tracking list. Each expectation that it is gone
// therefore starts from it being there.
struct Level {
  // Declared first, so the world exists before the constructor builds objects in it and is
  // destroyed after the other members.
  testing_support::TestWorld w;
  EnemiesManager* manager = nullptr;
  SpyCount* count = nullptr;
  DogScript* dog = nullptr;
  DogSigth* dogSight = nullptr;
  CharacterStats* victim = nullptr;
  EnemyAI* ai = nullptr;
  SpyPoint* point = nullptr;
  CharacterStats* other = nullptr;  // another soldier the dog could be after
  std::vector<engine::GameObject*> speech;

  // The default name is not Boss, which the boss rule case depends on.
  explicit Level(const std::string& victimName = "Enemy") {
    manager = Obj("Enemy Manager").With<EnemiesManager>().Build()->GetComponent<EnemiesManager>();
    // The instances are static and outlive a Level, so each construction points them at its own
    // objects. This also restores the dog after the case that sets its instance to null.
    EnemiesManager::Instance = manager;
    // Four lines give indexes 0 to 3, enough for a counter of 3 used as an index before the
    // decrement and 2 after it. All start inactive, so a lit one was lit by the kill.
    for (int i = 0; i < 4; ++i) speech.push_back(Obj("Line " + std::to_string(i)).Inactive().Build());
    engine::GameObject* left = Obj("Enemies Left").With<engine::Text>().Build();
    count = Obj("Counter").With<SpyCount>([&](SpyCount& c) {
      // Starting at 3 leaves room for one kill without reaching zero, which would open the panel.
      c.Counter = 3;
      c.KillAllEnemies = true;
      c.EnemyLeft = left->GetComponent<engine::Text>();
      for (auto* s : speech) c.PlayerCharacterSpeak_InEnemyKill.push_back(s);
    }).Build()->GetComponent<SpyCount>();
    EnemyCount::Instance = count;
    engine::GameObject* dogObj = Obj("Dog").With<DogScript>().With<DogSigth>().Build();
    dog = dogObj->GetComponent<DogScript>();
    dogSight = dogObj->GetComponent<DogSigth>();
    DogScript::Instance = dog;
    DogSigth::Instance = dogSight;
    engine::GameObject* v = Obj(victimName).Layer(15).With<EnemyAI>().With<CharacterStats>([](CharacterStats& s) {
      s.MainObjective = true;
    }).Children({Obj("Objective").With<SpyPoint>()}).Build();
    victim = v->GetComponent<CharacterStats>();
    ai = v->GetComponent<EnemyAI>();
    point = v->GetComponentInChildren<SpyPoint>();
    other = Obj("Other").Layer(15).With<EnemyAI>().With<CharacterStats>().Build()->GetComponent<CharacterStats>();
    // The other soldier is listed here too, so a removal that clears the whole list instead of one
    // entry would be noticed.
    manager->AllEnemies = {ai, other->GetComponent<EnemyAI>()};
    manager->overrideUpdateOrder = {ai};
    manager->toTick = {ai};
    dog->Target = v;
    dogSight->DogTarget = v;
    // The tracking list is static as well; assigning it whole discards entries left by an earlier
    // Level.
    DogSigth::trackingTargets = {victim, other};
  }
};

// One row of the table: how the level is changed, which options the killer passes, and what must
// hold afterwards. Fields are filled by position, so a new field needs a value in the matching
// place of the rows.
struct Case {
  std::string name;
  std::function<void(Level&)> setup;
  KillOptions options;
  int counter;             // the counter afterwards (started at 3)
  int reports;             // objective reports
  int litLine;             // the speech line switched on, -1 for none
  bool dogForgets;         // the dog's target and attack target cleared
  bool trackingDropped;    // the victim left the dog's tracking list
  bool listsDropped;       // the victim left the scheduler's lists
};

// Starts from the default options and changes what the callback touches, so a row shows just its
// difference from a plain kill.
KillOptions With(const std::function<void(KillOptions&)>& f) {
  KillOptions o;
  f(o);
  return o;
}

TEST(KillContract, VariantsAsTheKillersUseThem) {
  // Several rows are pairs that differ in one thing. The boss level leaves the counter at 3 with
  // the rule and drops it to 2 without; a dog busy elsewhere keeps the tracking entry under
  // KeepWhileBusy and loses it under the plain removal.
  const std::vector<Case> cases = {
      {"plain kill", {}, {}, 2, 1, -1, true, true, true},
      {"boss rule, a soldier not named Boss on a boss level", [](Level& l) { l.count->BossLevel = true; },
       With([](KillOptions& o) { o.bossRule = true; }), 3, 1, -1, true, true, true},
      {"boss level without the rule", [](Level& l) { l.count->BossLevel = true; }, {}, 2, 1, -1, true, true, true},
      {"speech at the index after the decrement", {},
       With([](KillOptions& o) { o.speech = KillOptions::Speech::AfterDecrement; }), 2, 1, 2, true, true, true},
      {"speech at the index before the decrement", {},
       With([](KillOptions& o) { o.speech = KillOptions::Speech::BeforeDecrement; }), 2, 1, 3, true, true, true},
      {"a level whose counter does not count kills", [](Level& l) { l.count->KillAllEnemies = false; }, {}, 3, 1, -1,
       true, true, true},
      {"no objective report asked", {}, With([](KillOptions& o) { o.reportObjective = false; }), 2, 0, -1, true, true,
       true},
      {"dog busy with another soldier keeps the tracking entry",
       [](Level& l) { l.dogSight->DogTarget = l.other->gameObject(); },
       With([](KillOptions& o) { o.dogVariant = DogRemoval::KeepWhileBusy; }), 2, 1, -1, true, false, true},
      {"dog busy with another soldier, plain removal", [](Level& l) { l.dogSight->DogTarget = l.other->gameObject(); },
       {}, 2, 1, -1, true, true, true},
      {"sniper mode leaves the dog's lists to the sniper",
       [](Level&) { Gun::Instance = Obj("Rifle").With<Gun>().Build()->GetComponent<Gun>(); },
       With([](KillOptions& o) { o.dogOnlyOutsideSniperMode = true; }), 2, 1, -1, false, false, true},
      {"no dog in the level", [](Level&) { DogScript::Instance = nullptr; }, {}, 2, 1, -1, false, false, true},
      {"the scheduler left alone", {}, With([](KillOptions& o) { o.removeFromScheduler = false; }), 2, 1, -1, true,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level per row, so the counter is 3 again and no removal carries over.
    Level l;
    // Rows written with {} hold an empty function, and calling one would throw.
    if (c.setup) c.setup(l);
    engine::GameObject* victimObj = l.victim->gameObject();
    // Taken before the kill, because the kill may clear the attack target and the answer would be
    // lost.
    const bool dogTargetWasVictim = l.dogSight->DogTarget == victimObj;
    KillSoldier(l.victim, c.options);
    EXPECT_EQ(l.count->Counter, c.counter);
    // The label stays empty where kills are not counted. The boss row also ends at 3 but on a
    // counting level, so there the label must read "3".
    EXPECT_EQ(l.count->EnemyLeft->text, c.counter == 3 && !l.count->KillAllEnemies ? "" : std::to_string(c.counter));
    EXPECT_EQ(l.victim->EnemyNotDied, !l.count->KillAllEnemies);
    EXPECT_EQ(l.point->reports, c.reports);
    // With litLine at -1 no index matches, so all four lines must be dark.
    for (int i = 0; i < static_cast<int>(l.speech.size()); ++i) EXPECT_EQ(l.speech[i]->activeSelf(), i == c.litLine);
    if (DogScript::Instance) {
      EXPECT_EQ(l.dog->Target == victimObj, !c.dogForgets);
      // In the busy rows the attack target was the other soldier from the start, so comparing it
      // with the victim would prove nothing.
      if (dogTargetWasVictim) {
        EXPECT_EQ(l.dogSight->DogTarget == victimObj, !c.dogForgets);
      }
    }
    bool tracked = false;
    for (const auto& t : DogSigth::trackingTargets) tracked = tracked || t.get() == l.victim;
    // Checked even without a dog instance; in that row the entry is expected to remain.
    EXPECT_EQ(tracked, !c.trackingDropped);
    EXPECT_EQ(Lists(l.manager->AllEnemies, l.ai), !c.listsDropped);
    EXPECT_EQ(Lists(l.manager->overrideUpdateOrder, l.ai), !c.listsDropped);
    EXPECT_EQ(Lists(l.manager->toTick, l.ai), !c.listsDropped);
    EXPECT_TRUE(Lists(l.manager->AllEnemies, l.other->GetComponent<EnemyAI>()));
  }
}

TEST(KillContract, TheLastCountedKillOpensTheObjectivePanel) {
  Level l;
  // One kill away from zero: the decrement from 1 to 0 is what opens the panel.
  l.count->Counter = 1;
  KillSoldier(l.victim);
  EXPECT_EQ(l.count->Counter, 0);
  EXPECT_EQ(l.count->panels, 1);
}

TEST(KillContract, ASecondKillCountsAndReportsNothing) {
  Level l;
  KillSoldier(l.victim);
  // The first call clears KillOnce, and the repeat must leave the counter at 2 and the reports at
  // 1.
  KillSoldier(l.victim);
  EXPECT_EQ(l.count->Counter, 2);
  EXPECT_EQ(l.point->reports, 1);
  EXPECT_FALSE(l.victim->KillOnce);
}

TEST(KillContract, ADespawnDiesSilentlyAndSoon) {
  Level l;
  // A despawn changes the sound and the delay before removal, yet it still counts as a kill: the
  // counter goes from 3 to 2.
  KillSoldier(l.victim, With([](KillOptions& o) { o.despawn = true; }));
  EXPECT_EQ(l.victim->DestroyTime, 1);
  EXPECT_TRUE(l.victim->NoDeadSound);
  EXPECT_EQ(l.count->Counter, 2);
}

TEST(KillContract, ADeadAllyLeavesTheAllies) {
  Level l;
  // Level does not fill the allies, so the victim is added here to give the kill something to
  // remove.
  l.manager->Allies = {l.ai};
  KillSoldier(l.victim);
  EXPECT_FALSE(Lists(l.manager->Allies, l.ai));
}

}  // namespace
}  // namespace game
