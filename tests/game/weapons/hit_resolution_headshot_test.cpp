// Head shots (with and without the first-person player) and the multi-kill streak of the feed.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/weapons/hit_resolution_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_hits::HitWorld;
using testing_hits::Soldier;
using testing_support::Obj;

// The head shot tests strike a head collider and follow the kill through points, score, counter,
// spoken line, feed and corpse, with and without the first-person player. Payment comes early in
// that path and sound late, so a hit that stops on the way leaves the earlier effects in place.
// The streak tests kill by chest hits instead, because head shots do not count towards the streak,
// and check its banners and its three-second window.
TEST(HeadShots, KillAtFullHealthAndPayTwentyFive) {
  HitWorld h;
  engine::PlayerPrefs::SetFloat("Points", 200);
  Soldier s = h.AddSoldier();
  h.count->Counter = 5;
  for (int i = 0; i < 6; ++i) h.count->PlayerCharacterSpeak_InEnemyKill.emplace_back(Obj("Line").Inactive().Build());
  bool killedByHeadShotAtDeath = false;
  // The flag is sampled inside the death call. Reading it after the hit could not tell whether it
  // was set before the death or only later.
  s.stats->atDeath = [&] { killedByHeadShotAtDeath = s.stats->KilledByHeadShoot; };

  ASSERT_TRUE(h.Hit(s.head));
  EXPECT_EQ(s.stats->deathCalls, 1);
  EXPECT_TRUE(killedByHeadShotAtDeath);
  EXPECT_FLOAT_EQ(s.stats->health, 100) << "a head shot does not touch the health";
  EXPECT_TRUE(s.head->GetComponent<EnemyHead>()->HitOnHead);
  EXPECT_FALSE(s.HeadCapsule());
  EXPECT_TRUE(s.corpse->GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_TRUE(s.dropped->activeSelf());
  EXPECT_FALSE(h.EnemyListed(s));
  EXPECT_EQ(h.count->Counter, 4);
  EXPECT_TRUE(h.count->PlayerCharacterSpeak_InEnemyKill[4]->activeSelf());
  EXPECT_EQ(s.allies->ranges, std::vector<float>{40});

  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Points"), 225);
  EXPECT_EQ(h.score->HeadShoots, 1);
  EXPECT_EQ(h.pointsText->text, "225");
  EXPECT_EQ(h.CurrentLine().color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(h.LineKey(h.CurrentLine()), "headshoot1");
  EXPECT_EQ(h.feed->CounterForKillsInTimer, 0) << "head shots are not part of the streak";
  EXPECT_FALSE(h.feed->TimerStart);
  EXPECT_TRUE(h.headShootObj->activeSelf()) << "the head-shot feedback";
}

TEST(HeadShots, AllyOnTheSoldierIsNotAlarmed) {
  HitWorld h;
  Soldier ally = h.AddSoldier("Ally");
  // A soldier with this flag still dies from the head shot, but his death calls nobody, so no
  // alarm range is recorded.
  ally.ai->PlayerSoldier = true;
  ASSERT_TRUE(h.Hit(ally.head));
  EXPECT_TRUE(ally.allies->ranges.empty());
  EXPECT_EQ(ally.stats->deathCalls, 1);
}

TEST(HeadShots, ABossKeepsItsCounterRuleAndTheHeadColliderGoes) {
  HitWorld h;
  // On a boss level the first soldier's death leaves the counter at 5 and only the second one's
  // lowers it to 4. The two soldiers differ in nothing but name and place.
  h.count->BossLevel = true;
  Soldier grunt = h.AddSoldier("Enemy");
  Soldier boss = h.AddSoldier("Boss", {4, 0, 10});
  ASSERT_TRUE(h.Hit(grunt.head));
  EXPECT_EQ(h.count->Counter, 5);
  ASSERT_TRUE(h.Hit(boss.head));
  EXPECT_EQ(h.count->Counter, 4);
  EXPECT_FALSE(boss.HeadCapsule()) << "the struck head collider itself is removed";
}

TEST(HeadShots, WithoutThePlayerTheSoldierIsTheRoot) {
  HitWorld h;
  h.WithoutPlayer();
  // Sniper scenes keep soldiers at the root, with the head anywhere below.
  GameObject* root = Obj("Enemy").Layer(15).With<testing_hits::SpyStats>().With<testing_hits::SpyBrain>()
                         .With<engine::Animator>().Children({Obj("Neck").Children({
                             Obj("Head").Tag("Flesh").With<engine::CapsuleCollider>().With<EnemyHead>()}),
                                               Obj("Marker").With<engine::hud::HudMarker>()})
                         .Build();
  auto* stats = root->GetComponent<testing_hits::SpyStats>();
  auto* ai = root->GetComponent<testing_hits::SpyBrain>();
  GameObject* head = root->transform()->Find("Neck/Head")->gameObject();
  ai->Head = head;
  ai->enManager = h.manager;
  // The animator starts disabled so that the later check proves that the kill itself switches it
  // on.
  root->GetComponent<engine::Animator>()->SetEnabled(false);
  h.count->Counter = 3;
  // The boss flag is set to show that this path ignores it: the counter still goes from 3 to 2 for
  // an ordinary enemy. The spoken line is number 3, the count before the kill, unlike the path
  // with the player.
  h.count->BossLevel = true;
  for (int i = 0; i < 4; ++i) h.count->PlayerCharacterSpeak_InEnemyKill.emplace_back(Obj("Line").Inactive().Build());
  h.manager->AllEnemies.emplace_back(ai);
  h.dog->Target = root;

  ASSERT_TRUE(h.Hit(head));
  EXPECT_EQ(stats->DestroyTime, 5);
  EXPECT_EQ(stats->deathCalls, 1);
  EXPECT_TRUE(stats->KilledByHeadShoot);
  EXPECT_FALSE(root->transform()->Find("Marker")->gameObject()->GetComponent<engine::hud::HudMarker>()->enabled());
  EXPECT_TRUE(root->GetComponent<engine::Animator>()->enabled());
  EXPECT_FALSE(h.dog->Target);
  EXPECT_TRUE(h.manager->AllEnemies.empty());
  EXPECT_EQ(h.count->Counter, 2) << "no boss rule here";
  EXPECT_TRUE(h.count->PlayerCharacterSpeak_InEnemyKill[3]->activeSelf()) << "the line at the count before";
  EXPECT_FALSE(h.count->PlayerCharacterSpeak_InEnemyKill[2]->activeSelf());
  EXPECT_FALSE(head->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(h.score->HeadShoots, 1);
  EXPECT_TRUE(h.headShootObj->activeSelf());
}

TEST(HeadShots, AHeadNotEightLevelsDownStopsAfterThePoints) {
  HitWorld h;
  engine::PlayerPrefs::SetFloat("Points", 0);
  // The head hangs directly below the soldier, too shallow for the climb that finds the soldier
  // when the player is present. The 25 points are paid before that climb, so the wallet goes from
  // 0 to 25 although the hit returns false, with no death, sound or feedback.
  GameObject* soldier = Obj("Enemy").With<testing_hits::SpyStats>().With<testing_hits::SpyBrain>().Children({
      Obj("Head").Tag("Flesh").With<engine::CapsuleCollider>()}).Build();
  EXPECT_FALSE(h.Hit(soldier->transform()->GetChild(0)->gameObject()));
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Points"), 25) << "as the game has it: paid, not killed";
  EXPECT_EQ(soldier->GetComponent<testing_hits::SpyStats>()->deathCalls, 0);
  EXPECT_FALSE(h.SoundPlayed());
  EXPECT_FALSE(h.headShootObj->activeSelf());
}

TEST(HeadShots, NeedTheSoundService) {
  HitWorld h;
  Soldier s = h.AddSoldier();
  // The service is destroyed at once, so it is already gone when the hit lands. The hit then
  // returns false at the sound, after the death has been carried out.
  engine::DestroyImmediate(SoundEffectsHelper::Instance.get());
  EXPECT_FALSE(h.Hit(s.head));
  EXPECT_EQ(s.stats->deathCalls, 1) << "the kill is done before";
  EXPECT_FALSE(h.SoundPlayed());
}

TEST(KillStreak, BannersForTheSecondToFourthKillOfAWindow) {
  HitWorld h;
  // Index k stands for kill k + 1, so the second, third and fourth kills have banners, while the
  // first, fifth and sixth have none.
  const char* banners[] = {nullptr, "doublekill", "triplekill", "frizzykill", nullptr, nullptr};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k + 1);
    Soldier s = h.AddSoldier("Enemy", {static_cast<float>(2 * k), 0, 10});
    // With 10 health one chest hit kills, so each round adds exactly one to the streak.
    s.stats->health = 10;
    // Banner and key are reset in every round, so whatever shows afterwards comes from this kill
    // and not from an earlier one.
    h.banner->gameObject()->SetActive(false);
    h.banner->GetComponent<Localize>()->localizationKey.clear();
    ASSERT_TRUE(h.Hit(s.chest));
    EXPECT_EQ(h.feed->CounterForKillsInTimer, k + 1);
    EXPECT_TRUE(h.feed->TimerStart);
    if (banners[k]) {
      EXPECT_TRUE(h.banner->gameObject()->activeSelf());
      EXPECT_EQ(h.BannerKey(), banners[k]);
      EXPECT_TRUE(h.feed->IsInvoking("DeativeText"));
    } else {
      EXPECT_FALSE(h.banner->gameObject()->activeSelf());
    }
  }
  // The banner hides 2 s after it showed.
  h.banner->gameObject()->SetActive(true);
  // The last rounds left the banner hidden, so it was shown again by hand. The hiding call set up
  // by the banner kills is still pending and takes it away within the 2.1 s.
  h.w.StepSeconds(2.1f);
  EXPECT_FALSE(h.banner->gameObject()->activeSelf());
}

TEST(KillStreak, WindowClosesThreeSecondsAfterTheFirstKill) {
  HitWorld h;
  Soldier first = h.AddSoldier("First");
  first.stats->health = 10;
  ASSERT_TRUE(h.Hit(first.chest));
  EXPECT_FLOAT_EQ(h.feed->DefTimer, 3);
  h.w.StepSeconds(2.0f);
  Soldier second = h.AddSoldier("Second", {3, 0, 10});
  second.stats->health = 10;
  ASSERT_TRUE(h.Hit(second.chest));
  EXPECT_EQ(h.BannerKey(), "doublekill");
  // This makes 3.2 s since the first kill but only 1.2 s since the second. The window is closed,
  // so the second kill did not restart its three seconds.
  h.w.StepSeconds(1.2f);
  EXPECT_FALSE(h.feed->TimerStart) << "later kills do not stretch the window";
  EXPECT_EQ(h.feed->CounterForKillsInTimer, 0);
  EXPECT_FLOAT_EQ(h.feed->timer, 3);

  Soldier third = h.AddSoldier("Third", {-3, 0, 10});
  third.stats->health = 10;
  // The key still reads doublekill from the second kill and must be cleared, or the check for no
  // banner would see the old text.
  h.banner->GetComponent<Localize>()->localizationKey.clear();
  ASSERT_TRUE(h.Hit(third.chest));
  EXPECT_EQ(h.BannerKey(), "") << "a new window starts without a banner";
  EXPECT_TRUE(h.feed->TimerStart);
}

TEST(KillStreak, NoFeedNoStreak) {
  HitWorld h;
  // Only the shared instance is cleared. The rig keeps its own pointer to the feed, so the test
  // can still read that its counter and lines stayed untouched while the kills and the head shot
  // score went through.
  XP_Handling::Instance = nullptr;
  Soldier s = h.AddSoldier();
  s.stats->health = 10;
  ASSERT_TRUE(h.Hit(s.chest));
  EXPECT_EQ(s.stats->deathCalls, 1);
  EXPECT_EQ(h.feed->CounterForKillsInTimer, 0);
  Soldier t = h.AddSoldier("Other", {3, 0, 10});
  ASSERT_TRUE(h.Hit(t.head));
  EXPECT_EQ(h.LineKey(*h.lines[0]), "");
  EXPECT_EQ(h.score->HeadShoots, 1);
}

}  // namespace
}  // namespace game
