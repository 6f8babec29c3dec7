// Bullet hits on soldiers: damage and the first hit's chase, the hit reaction, the dog's bite,
// and the kill with its bookkeeping (feed, counters, lists, dog, objective, colliders), once.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "game/sniper/KillAllEnemies_EnemiesInstantiatingMission.h"
#include "game/weapons/hit_resolution_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_hits::HitWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// Health starts at 300 so that the soldier survives even the larger damage. The weapon's 30 leaves
// 270; without an armoury the hit deals a fixed 200 and leaves 100.
TEST(SoldierHits, BodyAndDirectHitsDealTheWeaponsDamage) {
  struct Case {
    const char* name;
    // `direct` strikes the root's own capsule instead of the chest box, so both ways into the
    // damage code are covered with and without an armoury.
    bool direct, armoury;
    float health;
  };
  const Case cases[] = {
      {"chest, weapon of 30", false, true, 270},
      {"soldier's own collider, weapon of 30", true, true, 270},
      {"chest, no armoury", false, false, 100},
      {"own collider, no armoury", true, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitWorld h;
    Soldier s = h.AddSoldier();
    s.stats->health = 300;
    // AddSoldier delivers soldiers already alerted; the state is lowered first so that the hit has
    // to raise it.
    s.stats->alert = false;
    s.stats->alertLevel = 0;
    // The player stays in place, because a direct hit without the player deals no damage at all.
    if (!c.armoury) PlayerWeapons::Instance = nullptr;
    ASSERT_TRUE(h.Hit(c.direct ? s.root : s.chest));
    EXPECT_FLOAT_EQ(s.stats->health, c.health);
    EXPECT_TRUE(s.stats->alert);
    EXPECT_EQ(s.stats->alertLevel, 100);
    EXPECT_EQ(s.stats->deathCalls, 0);
  }
}

// OnlyOnceChase works as a latch: it starts true, and the first hit that sends an enemy after the
// player turns it false. The second hit finds it spent, so neither the chase nor the ally alarm of
// range 40 is repeated.
TEST(SoldierHits, OnlyTheFirstHitOnAnEnemyStartsTheChase) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  ASSERT_TRUE(h.Hit(s.chest));
  EXPECT_EQ(s.ai->chases, 1);
  EXPECT_EQ(s.ai->target.get(), h.playerStats);
  EXPECT_EQ(s.allies->ranges, std::vector<float>{40});
  EXPECT_EQ(s.allies->towards, std::vector<CharacterStats*>{h.playerStats});
  EXPECT_FALSE(s.ai->OnlyOnceChase);
  ASSERT_TRUE(h.Hit(s.leg));
  EXPECT_EQ(s.ai->chases, 1);
  EXPECT_EQ(s.allies->ranges.size(), 1u);

  Soldier ally = h.AddSoldier("Ally", {3, 0, 10});
  // A soldier on the player's side is hurt, 100 to 70, but does not turn on the player, and its
  // latch stays unspent.
  ally.ai->PlayerSoldier = true;
  ASSERT_TRUE(h.Hit(ally.chest));
  EXPECT_EQ(ally.ai->chases, 0);
  EXPECT_TRUE(ally.allies->ranges.empty());
  EXPECT_TRUE(ally.ai->OnlyOnceChase);
  EXPECT_FLOAT_EQ(ally.stats->health, 70) << "allies take the damage all the same";

  // Without the player a body-part hit still hurts, but nobody is sent after the player.
  Soldier lone = h.AddSoldier("Lone", {-3, 0, 10});
  h.WithoutPlayer();
  ASSERT_TRUE(h.Hit(lone.arm));
  EXPECT_FLOAT_EQ(lone.stats->health, -100) << "no armoury: 200";
  EXPECT_EQ(lone.ai->chases, 0);
  EXPECT_TRUE(lone.ai->OnlyOnceChase);
  EXPECT_TRUE(lone.allies->ranges.empty());
}

// Direct hits are stricter than hits on a body part. Without the player a body-part hit still
// deals 200, while a direct one deals nothing, yet the hit itself still succeeds.
TEST(SoldierHits, DirectHitsNeedThePlayerAndALiveSoldier) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  h.WithoutPlayer();
  ASSERT_TRUE(h.Hit(s.root));
  EXPECT_FLOAT_EQ(s.stats->health, 100);

  // Constructing this world sets the static instances that WithoutPlayer() just cleared, so from
  // here on the player exists again.
  HitWorld h2;
  Soldier down = h2.AddSoldier();
  // Health of exactly 0 already counts as dead: a direct hit neither lowers it further nor reports
  // another death. A hit box on a corpse does both.
  down.stats->health = 0;
  ASSERT_TRUE(h2.Hit(down.root));
  EXPECT_FLOAT_EQ(down.stats->health, 0);
  EXPECT_EQ(down.stats->deathCalls, 0);
}

TEST(SoldierHits, HitReactionAlternatesBetweenTwoAnimations) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  // Enough to stay alive through four hits of 30, which leave 880, so no death gets in the way of
  // the reactions.
  s.stats->health = 1000;
  auto* face = Obj("Face").With<engine::Animator>().Build(s.root->transform())->GetComponent<engine::Animator>();
  face->controller = h.controller.get();
  s.ai->Enemy_Face_Animator = face;

  // The first reaction picks 1 and each later one flips the number.
  int expected[] = {1, 0, 1, 0};
  for (int n : expected) {
    ASSERT_TRUE(h.Hit(s.chest));
    EXPECT_EQ(s.animator->GetInteger("BulletHitNum"), n);
  }
  EXPECT_TRUE(s.stats->BulletHit);
  EXPECT_TRUE(s.animator->applyRootMotion);
  EXPECT_TRUE(s.animator->GetBool("BulletHit"));
  EXPECT_TRUE(face->GetBool("BulletHit"));
}

// The melee attack suppresses the reaction but not the damage. BulletHitNum staying 0 shows that
// the alternation did not advance either, as a first reaction would have set it to 1.
TEST(SoldierHits, NoHitReactionDuringAMeleeAttack) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  s.stats->MeleeAttack = true;
  ASSERT_TRUE(h.Hit(s.chest));
  EXPECT_FLOAT_EQ(s.stats->health, 70);
  EXPECT_FALSE(s.stats->BulletHit);
  EXPECT_FALSE(s.animator->GetBool("BulletHit"));
  EXPECT_EQ(s.animator->GetInteger("BulletHitNum"), 0);
}

TEST(SoldierHits, TheDogsVictimTakesNoBulletDamageButDiesByTheHead) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  s.stats->DogAttacking = true;
  // The chest comes before the root on purpose: the root has no HitAtBodyPart, and the later check
  // shows that hitting it leaves the noted chest in place.
  for (GameObject* part : {s.chest, s.root}) {
    ASSERT_TRUE(h.Hit(part));
    EXPECT_FLOAT_EQ(s.stats->health, 100) << part->GetName();
  }
  EXPECT_EQ(h.fx->hitAtBodyPart.get(), s.chest->GetComponent<HitAtBodyPart>()) << "the body part is still noted";
  // Comes last because it kills. The head is exempt from the rule that spares the dog's victim.
  ASSERT_TRUE(h.Hit(s.head));
  EXPECT_EQ(s.stats->deathCalls, 1);
  EXPECT_TRUE(s.stats->KilledByHeadShoot);
}

TEST(SoldierKills, FeedLineNamesTheBodyPart) {
  struct Case {
    const char* part;
    const char* key;  // "" : no text
  };
  const Case cases[] = {
      {"Chest", "chestshoot"}, {"Arm", "armshoot"}, {"Leg", "legshoot"}, {"Hip", ""}, {"Enemy", "kill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    HitWorld h;
    Soldier s = h.AddSoldier();
    // A single hit of 30 takes this to -20, so every row ends in a kill.
    s.stats->health = 10;
    // Stale text and a red colour are planted in the slot, so the test fails if the kill reuses
    // the line without resetting it.
    h.lines[0]->text = "earlier line";
    h.lines[0]->color = {1, 0, 0, 1};
    // The hit boxes are direct children of the root and are found by name; "Enemy" stands for the
    // root itself. One side is a std::string so that the contents are compared and not the
    // pointers.
    GameObject* part = c.part == std::string("Enemy") ? s.root : s.root->transform()->Find(c.part)->gameObject();
    ASSERT_TRUE(h.Hit(part));
    EXPECT_EQ(s.stats->deathCalls, 1);
    ASSERT_EQ(h.feed->CurrentXpObj, 0);
    engine::Text& line = h.CurrentLine();
    EXPECT_EQ(line.color, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(h.LineKey(line), c.key);
    if (std::string(c.key).empty()) EXPECT_EQ(line.text, "");
    else EXPECT_NE(line.text, "earlier line");
    // A new line sets all three slots moving, not just the one that was written.
    for (const auto& slot : h.feed->Objs) EXPECT_TRUE(slot.Move);
    EXPECT_TRUE(h.feed->IsInvoking("DeativeXPHandlingPanel"));
    EXPECT_EQ(h.feed->CounterForKillsInTimer, 1);
    EXPECT_TRUE(h.feed->TimerStart);
  }
}

// The end state alone cannot show the order of steps, so atDeath takes a snapshot from inside
// KillCharacter. The first checks read that snapshot, the later ones the state after the hit.
TEST(SoldierKills, BookkeepingRunsAroundTheDeathInItsOrder) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  s.stats->health = 10;
  s.stats->MainObjective = true;
  // Switched off beforehand, so finding it on at the death proves the resolution enabled it first.
  s.animator->SetEnabled(false);
  h.count->Counter = 5;
  h.count->EnemyLeft = Obj("Left").With<engine::Text>().Build()->GetComponent<engine::Text>();
  for (int i = 0; i < 6; ++i) h.count->PlayerCharacterSpeak_InEnemyKill.emplace_back(Obj("Line").Inactive().Build());
  h.dog->Target = s.root;
  h.dogSight->DogTarget = s.root;
  // trackingTargets is static, the third place besides the two pointers above where the dog's side
  // can still hold the dead soldier.
  DogSigth::trackingTargets.emplace_back(s.stats);

  // Each flag starts at the opposite of its expected value, so the checks also fail if the
  // callback is not run at all.
  struct AtDeath {
    bool listed = true, counted = false, dogCleared = false, reported = false, dropped = false, animatorOn = false;
    bool headCollider = false, corpseCollider = true;
  } at;
  s.stats->atDeath = [&] {
    at.listed = h.EnemyListed(s);
    at.counted = !s.stats->EnemyNotDied && h.count->Counter == 4;
    at.dogCleared = !h.dog->Target && !h.dogSight->DogTarget && DogSigth::trackingTargets.empty();
    at.reported = s.point->objectiveHits == 1;
    at.dropped = s.dropped->activeSelf();
    at.animatorOn = s.animator->enabled();
    at.headCollider = s.HeadCapsule();
    at.corpseCollider = s.corpse->GetComponent<engine::CapsuleCollider>()->enabled();
  };
  ASSERT_TRUE(h.Hit(s.chest));

  EXPECT_EQ(s.stats->deathCalls, 1);
  EXPECT_FALSE(at.listed);
  EXPECT_TRUE(h.manager->toTick.empty());
  EXPECT_TRUE(h.manager->overrideUpdateOrder.empty());
  EXPECT_TRUE(at.counted);
  EXPECT_TRUE(at.dogCleared);
  EXPECT_TRUE(at.reported);
  EXPECT_TRUE(at.dropped);
  EXPECT_TRUE(at.animatorOn);
  EXPECT_TRUE(at.headCollider) << "the head collider goes after the death";
  EXPECT_FALSE(at.corpseCollider);

  // The colliders change over after the death: the head's capsule is removed and the corpse's is
  // enabled, the reverse of the snapshot.
  EXPECT_FALSE(s.HeadCapsule());
  EXPECT_TRUE(s.corpse->GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(h.count->EnemyLeft->text, "4");
  EXPECT_TRUE(h.count->PlayerCharacterSpeak_InEnemyKill[4]->activeSelf()) << "the line at the new count";
  EXPECT_FALSE(h.count->PlayerCharacterSpeak_InEnemyKill[5]->activeSelf());
  EXPECT_FALSE(s.stats->KilledByHeadShoot);
}

// An ordinary soldier on a boss level leaves the counter at 5 but is still marked as dead. Whether
// the head collider stays depends on the soldier being the boss, not on the level.
TEST(SoldierKills, OnABossLevelOnlyTheBossLowersTheCounter) {
  struct Case {
    const char* name;
    bool bossLevel;
    int counter;
    bool headColliderKept;
  };
  const Case cases[] = {
      {"Enemy", false, 4, false},
      {"Enemy", true, 5, false},
      {"Boss", true, 4, true},
      {"Boss", false, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.bossLevel ? " on a boss level" : ""));
    HitWorld h;
    h.count->BossLevel = c.bossLevel;
    Soldier s = h.AddSoldier(c.name);
    // Replaces the 200 health that AddSoldier gives a boss, which one hit would only lower to 170.
    s.stats->health = 10;
    ASSERT_TRUE(h.Hit(s.chest));
    EXPECT_EQ(h.count->Counter, c.counter);
    EXPECT_FALSE(s.stats->EnemyNotDied) << "counted as done either way";
    EXPECT_EQ(s.HeadCapsule(), c.headColliderKept);
  }
}

// Two hits of 30 take the health from 10 to -20 and then to -50. The counters and the objective
// must keep the values of the first, while the feed takes a line for each.
TEST(SoldierKills, ACorpseHitShowsInTheFeedButCountsNothingTwice) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  s.stats->health = 10;
  s.stats->MainObjective = true;
  GameObject* counterObj = Obj("Enemies Counter").Children({Obj("Count").With<engine::Text>()}).Build();
  // The component is disabled so its own frame code does not run. The kill is still counted,
  // because what matters is that the mission's object is active.
  auto* mission = Obj("Mission").With<KillAllEnemies_EnemiesInstantiatingMission>(
                          [](KillAllEnemies_EnemiesInstantiatingMission& m) { m.SetEnabled(false); }).Build()
                      ->GetComponent<KillAllEnemies_EnemiesInstantiatingMission>();
  KillAllEnemies_EnemiesInstantiatingMission::Instance = mission;
  mission->EnemiesCounter = counterObj;
  mission->HowManyEnemies = 3;

  ASSERT_TRUE(h.Hit(s.chest));
  EXPECT_EQ(mission->HowManyEnemies, 2);
  EXPECT_EQ(counterObj->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "2");
  EXPECT_FALSE(s.marker->enabled());

  ASSERT_TRUE(h.Hit(s.leg));
  EXPECT_EQ(h.count->Counter, 4);
  EXPECT_EQ(mission->HowManyEnemies, 2);
  EXPECT_EQ(s.point->objectiveHits, 1);
  EXPECT_EQ(h.feed->CounterForKillsInTimer, 2) << "the feed shows the corpse hit";
  EXPECT_EQ(h.LineKey(h.CurrentLine()), "legshoot");
  EXPECT_EQ(s.stats->deathCalls, 2) << "the death guards itself";
  EXPECT_EQ(s.stats->health, -50);
}

// With the mission's object inactive, the count stays at 3 and the soldier's HUD marker stays on;
// both belong to the same branch of the kill.
TEST(SoldierKills, TheSniperMissionCounterCountsOnlyWhileItShows) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    HitWorld h;
    Soldier s = h.AddSoldier();
    s.stats->health = 10;
    GameObject* counterObj = Obj("Enemies Counter").Children({Obj("Count").With<engine::Text>()}).Build();
    GameObject* missionObj = Obj("Mission").With<KillAllEnemies_EnemiesInstantiatingMission>(
                          [](KillAllEnemies_EnemiesInstantiatingMission& m) { m.SetEnabled(false); }).Build();
    auto* mission = missionObj->GetComponent<KillAllEnemies_EnemiesInstantiatingMission>();
    KillAllEnemies_EnemiesInstantiatingMission::Instance = mission;
  mission->EnemiesCounter = counterObj;
    mission->HowManyEnemies = 3;
    if (!shown) missionObj->SetActive(false);
    ASSERT_TRUE(h.Hit(s.root));
    EXPECT_EQ(mission->HowManyEnemies, shown ? 2 : 3);
    EXPECT_EQ(s.marker->enabled(), !shown);
  }
}

}  // namespace
}  // namespace game
