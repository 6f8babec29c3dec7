// The alarm's spawner: a wave of soldiers a few seconds apart, each alerted a second after it
// appears, and a full count again for the next alarm.
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/InstantiateEnemies.h"
#include "spawner_rig.h"
#include "support/SeededRandom.h"

namespace spawner_rig {
namespace {

// Runs the alarm's spawner through whole waves and counts who has appeared and who has been
// alerted at chosen moments. Arm builds the spawner and has to come first; setting
// InstantiateEnemy then starts a wave, and stepping the world carries it on. Wave gathers the
// soldiers alive at that moment and Alerted judges each one against the player. The random seed is
// fixed in each test, so the choice of templates repeats from run to run.
class AlarmSpawnerTest : public SpawnerLevel {
 protected:
  game::InstantiateEnemies* alarm = nullptr;
  GameObject* door = nullptr;

  // The fields are set while the object is built, and the frame stepped at the end lets the
  // spawner start up with them before a test raises the alarm.
  void Arm(int count, float wait) {
    door = Point("Door", {4, 0, -6}, 120);
    alarm = Obj("Alarm spawner").With<game::InstantiateEnemies>([&](game::InstantiateEnemies& s) {
      s.Enemy1 = foot;
      s.Enemy2 = para;
      s.Enemy3 = rider;
      s.InstantiatePoint = door;
      s.HowManyEnemiesToInstantiate = count;
      s.WaitToInstantiateOtherEnemy = wait;
    }).Build()->GetComponent<game::InstantiateEnemies>();
    w.StepFrames(1);
  }

  // Soldiers come out grouped by template, not in order of appearance, so a test that needs the
  // first one has to take it from the spawner's `enemy`.
  std::vector<GameObject*> Wave() const {
    std::vector<GameObject*> all;
    for (const char* name : {"Foot", "Para", "Rider"}) {
      for (GameObject* s : Spawned(name)) all.push_back(s);
    }
    return all;
  }

  static bool Alerted(GameObject* soldier, CharacterStats* player) {
    auto* ai = soldier->GetComponent<EnemyAI>();
    return ai->target.get() == player && soldier->GetComponent<CharacterStats>()->alertLevel == 100 &&
           ai->aiStates == AIstates::chase;
  }
};

TEST_F(AlarmSpawnerTest, WaveOfThreeTwoSecondsApartEachAlertedASecondLater) {
  testing_support::SeededRandom seeded(7);
  Arm(3, 2);
  EXPECT_EQ(alarm->DefaultEnemyInstantiate, 3);
  w.StepSeconds(1);
  EXPECT_TRUE(Wave().empty());  // idle with a full count

  alarm->InstantiateEnemy = true;
  // (seconds after the alarm, soldiers there, soldiers alerted)
  struct Step {
    float at;
    std::size_t made;
    std::size_t alerted;
  };
  // Soldiers appear at about 0, 2 and 4 seconds and are alerted at about 1, 3 and 5, and the rows
  // sit either side of those moments. The row at 9 shows that no fourth follows.
  const Step steps[] = {{0.05f, 1, 0}, {0.95f, 1, 0}, {1.1f, 1, 1}, {2.1f, 2, 1},
                        {2.95f, 2, 1}, {3.15f, 2, 2}, {4.15f, 3, 2}, {5.2f, 3, 3}, {9, 3, 3}};
  float clock = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    w.StepSeconds(s.at - clock);
    clock = s.at;
    std::vector<GameObject*> wave = Wave();
    EXPECT_EQ(wave.size(), s.made);
    std::size_t alerted = 0;
    for (GameObject* soldier : wave) alerted += Alerted(soldier, playerStats) ? 1 : 0;
    EXPECT_EQ(alerted, s.alerted);
  }
  for (GameObject* soldier : Wave()) {
    EXPECT_EQ(soldier->transform()->position(), door->transform()->position());
    EXPECT_EQ(soldier->transform()->rotation(), engine::kIdentity);
    EXPECT_TRUE(soldier->GetComponent<engine::NavMeshAgent>()->enabled());
  }
  // Refilled once the count ran out: the next alarm starts a full wave.
  EXPECT_EQ(alarm->HowManyEnemiesToInstantiate, 3);
  EXPECT_FALSE(alarm->InstantiateEnemy);
  alarm->InstantiateEnemy = true;
  // Long enough for soldiers at 0, 2 and 4 seconds, which makes three more beside the first three.
  w.StepSeconds(4.5f);
  EXPECT_EQ(Wave().size(), 6u);
}

TEST_F(AlarmSpawnerTest, EachTemplateEquallyLikely) {
  testing_support::SeededRandom seeded(11);
  Arm(60, 0);
  alarm->InstantiateEnemy = true;
  w.StepFrames(150);
  const std::size_t feet = Spawned("Foot").size(), paras = Spawned("Para").size(), riders = Spawned("Rider").size();
  EXPECT_EQ(feet + paras + riders, 60u);
  // An even choice gives 20 of each on average; the bounds leave 12 either way, more than three
  // standard deviations.
  for (std::size_t n : {feet, paras, riders}) {
    EXPECT_GE(n, 8u);
    EXPECT_LE(n, 32u);
  }
}

TEST_F(AlarmSpawnerTest, QuickWaveAlertsEachSoldierASecondAfterItCame) {
  testing_support::SeededRandom seeded(3);
  Arm(3, 0.25f);
  alarm->InstantiateEnemy = true;
  w.StepFrames(1);
  GameObject* first = alarm->enemy.get();
  ASSERT_NE(first, nullptr);
  // With soldiers 0.25 seconds apart, all three are there by 0.5, but their alerts fall at about
  // 1, 1.25 and 1.5. Only the first is due by now, although `enemy` has moved on to a later
  // soldier.
  w.StepSeconds(1.1f);
  std::vector<GameObject*> wave = Wave();
  ASSERT_EQ(wave.size(), 3u);
  EXPECT_NE(alarm->enemy.get(), first);
  std::size_t alerted = 0;
  for (GameObject* soldier : wave) alerted += Alerted(soldier, playerStats) ? 1 : 0;
  EXPECT_EQ(alerted, 1u);
  EXPECT_TRUE(Alerted(first, playerStats));
  w.StepSeconds(1);
  for (GameObject* soldier : Wave()) {
    EXPECT_TRUE(Alerted(soldier, playerStats)) << soldier->GetName();
  }

  // A soldier gone before its alert is skipped; the next one still gets its own.
  w.StepFrames(2);
  alarm->InstantiateEnemy = true;
  w.StepFrames(1);
  // Removed at once, well before its alert falls due. Three from the first wave and two from this
  // one make the five counted below.
  engine::DestroyImmediate(alarm->enemy.get());
  w.StepSeconds(2);
  EXPECT_EQ(Wave().size(), 5u);
  for (GameObject* soldier : Wave()) {
    EXPECT_TRUE(Alerted(soldier, playerStats)) << soldier->GetName();
  }
  EXPECT_FALSE(w.HasError("AlertEnemy"));
}

}  // namespace
}  // namespace spawner_rig
