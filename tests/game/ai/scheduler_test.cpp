// The soldier scheduler: which soldiers and trails each frame steps, the skipped frame after a
// spawn, the cinematic freeze and resume, and the manager made on demand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/LineFade.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/player/FPSPlayer.h"
#include "stats_rig.h"
#include "support/TestWorld.h"

namespace {

using ai_rig::TestSoldierAI;
using engine::GameObject;
using game::EnemiesManager;
using game::EnemyAI;

// A soldier that can fail its step or freeze the scheduler from inside it.
class ScriptedSoldier : public TestSoldierAI {
 public:
  // The base tick runs first, so the step is already in tickFrames when the throw or the freeze
  // comes. A soldier that throws therefore still shows up in Frame's result. The check on ticks()
  // limits the freeze to the first step, so a later resume is not undone at once.
  void Tick() override {
    TestSoldierAI::Tick();
    if (throws) throw std::runtime_error("broken step");
    if (freezeOnTick && ticks() == 1) EnemiesManager::Instance->FreezeEnemies();
  }
  bool throws = false;
  bool freezeOnTick = false;
};

// Each test starts with a scene, a manager and a player. Soldiers enter the manager's lists only
// through Soldier() or a direct push, so a test decides the exact order in which they are stepped.
// Frame() then advances the world by one frame and reads the result from the soldiers' own
// records.
class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    managerObj = GameObject::Create("Enemy Manager");
    manager = managerObj->AddComponent<EnemiesManager>();
    GameObject* player = GameObject::Create("FPS Player");
    // The instance is set by hand because enemy batches need a player or a wave manager. One test
    // clears it again to see the batches stop.
    game::FPSPlayer::Instance = player->AddComponent<game::FPSPlayer>();
  }

  // Wires up what a freeze and a resume touch: the stats, the animator and the agent. The ally
  // flag and the list are chosen from the same argument, so the two cannot disagree.
  ScriptedSoldier* Soldier(const std::string& name, bool ally = false) {
    GameObject* go = GameObject::Create(name);
    auto* anim = go->AddComponent<engine::Animator>();
    go->AddComponent<engine::NavMeshAgent>();
    auto* stats = go->AddComponent<game::CharacterStats>();
    auto* ai = go->AddComponent<ScriptedSoldier>();
    ai->charStats = stats;
    ai->anim = anim;
    ai->PlayerSoldier = ally;
    (ally ? manager->Allies : manager->AllEnemies).push_back(ai);
    all.push_back(ai);
    return ai;
  }
  // The numbers in the names are one above the index in AllEnemies, as in Frame's result:
  // enemies[6] is "Enemy 7" and is reported as 7.
  std::vector<ScriptedSoldier*> Enemies(int n) {
    std::vector<ScriptedSoldier*> out;
    for (int i = 0; i < n; ++i) out.push_back(Soldier("Enemy " + std::to_string(i + 1)));
    return out;
  }

  // Steps one frame and tells which of `soldiers` were ticked in it (1-based), and how often.
  std::vector<int> Frame(const std::vector<ScriptedSoldier*>& soldiers) {
    // Remembers how long each record was before the frame; entries past that length were added in
    // it. A soldier stepped twice would appear twice, as in {2, 2}. The result follows the order
    // of `soldiers`, not the order in which they were ticked.
    std::vector<std::size_t> before;
    for (auto* s : soldiers) before.push_back(s->tickFrames.size());
    w.StepFrames(1);
    std::vector<int> ticked;
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
      for (std::size_t k = before[i]; k < soldiers[i]->tickFrames.size(); ++k) ticked.push_back(static_cast<int>(i) + 1);
    }
    return ticked;
  }

  testing_support::TestWorld w;
  GameObject* managerObj = nullptr;
  EnemiesManager* manager = nullptr;
  std::vector<ScriptedSoldier*> all;
};

using Ticks = std::vector<int>;

TEST_F(SchedulerTest, DistantEnemiesAreSteppedInBatchesOfFive) {
  auto enemies = Enemies(12);
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3, 4, 5}));
  EXPECT_EQ(Frame(enemies), (Ticks{6, 7, 8, 9, 10}));
  // The last batch is short: after 5 and 10 only two of the twelve are left, and it is not filled
  // up from the front. The next frame starts again at enemy 1.
  EXPECT_EQ(Frame(enemies), (Ticks{11, 12}));
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3, 4, 5}));
  EXPECT_EQ(EnemiesManager::Instance, manager);
}

TEST_F(SchedulerTest, AlliesAndNearEnemiesEveryFrameAndNoSoldierTwice) {
  auto enemies = Enemies(7);
  ScriptedSoldier* ally = Soldier("Ally", true);
  // Near soldiers are indices 6 and 1, so enemies 7 and 2. In the first frame enemy 2 is also in
  // the batch 1 to 5, in the second enemy 7 is also in the batch 6 to 7. Each must be reported
  // once; the ally is number 8.
  manager->overrideUpdateOrder = {enemies[6], enemies[1]};
  std::vector<ScriptedSoldier*> watched = enemies;
  watched.push_back(ally);
  EXPECT_EQ(Frame(watched), (Ticks{1, 2, 3, 4, 5, 7, 8}));  // enemy 2 is in both lists
  EXPECT_EQ(Frame(watched), (Ticks{2, 6, 7, 8}));
  EXPECT_EQ(Frame(watched), (Ticks{1, 2, 3, 4, 5, 7, 8}));
}

TEST_F(SchedulerTest, WithoutPlayerOrWaveManagerNoBatchButTheIndexAndAlliesGoOn) {
  game::FPSPlayer::Instance = nullptr;
  auto enemies = Enemies(12);
  ScriptedSoldier* ally = Soldier("Ally", true);
  std::vector<ScriptedSoldier*> watched = enemies;
  watched.push_back(ally);
  // The index moves on by five although no enemy is stepped: 5, 10, then 15 is past the twelve
  // enemies and becomes 0, then 5 again.
  const int expectedIndex[] = {5, 10, 0, 5};
  for (int idx : expectedIndex) {
    EXPECT_EQ(Frame(watched), Ticks{13});
    EXPECT_EQ(manager->enemyIndex, idx);
  }
  // The wave manager is enough to start the batches while the player is still null. The index
  // stands at 5, so the first batch is enemies 6 to 10, not 1 to 5.
  GameObject::Create("Waves")->AddComponent<game::MachineGunner_EnemiesManager>();
  EXPECT_EQ(Frame(watched), (Ticks{6, 7, 8, 9, 10, 13}));
}

TEST_F(SchedulerTest, ASpawnSkipsTheNearSoldiersForOneFrame) {
  auto enemies = Enemies(6);
  manager->overrideUpdateOrder = {enemies[5]};
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3, 4, 5, 6}));
  // This is the manager's static flag, not the soldier's member of the same name. The scheduler
  // sets it back to true in the frame it skips, so one spawn costs the near soldiers a single
  // frame.
  EnemiesManager::RunUpdate = false;
  EXPECT_EQ(Frame(enemies), Ticks{6}) << "enemy 6 is in this frame's batch anyway";
  EXPECT_TRUE(EnemiesManager::RunUpdate);
  EnemiesManager::RunUpdate = false;
  // The batch has wrapped to enemies 1 to 5, so enemy 6 could only come from the near list, and
  // that is skipped. This is the frame that really shows the skip.
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3, 4, 5}));
  EXPECT_TRUE(EnemiesManager::RunUpdate);
  EXPECT_EQ(Frame(enemies), Ticks{6});
}

TEST_F(SchedulerTest, PausedTicksNoEnemyButAllies) {
  auto enemies = Enemies(3);
  manager->overrideUpdateOrder = {enemies[0]};
  enemies.push_back(Soldier("Ally", true));
  // Enemy 1 is in both the batch list and the near list, so the pause has to hold back both ways
  // of being stepped.
  manager->Paused = true;
  EXPECT_EQ(Frame(enemies), Ticks{4});
  manager->Paused = false;
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3, 4}));
}

TEST_F(SchedulerTest, BulletTrailsAreSteppedFourAFrame) {
  for (int i = 0; i < 6; ++i) {
    manager->BulletTrails.push_back(GameObject::Create("Trail")->AddComponent<game::Tracerline::LineFade>());
  }
  // With six trails the index goes to 4, and the next four would pass the end, so it returns to 0.
  const int expectedIndex[] = {4, 0, 4, 0};
  for (int idx : expectedIndex) {
    w.StepFrames(1);
    EXPECT_EQ(manager->BulletTrailsIndex, idx);
  }
  game::Tracerline::LineFade* second = manager->BulletTrails[1].get();
  manager->RemoveThisTrail(second);
  // The second removal finds no such trail and must leave the list alone: five of six remain, not
  // four.
  manager->RemoveThisTrail(second);
  EXPECT_EQ(manager->BulletTrails.size(), 5u);
}

TEST_F(SchedulerTest, AFailingSoldierDoesNotStopTheOthers) {
  auto enemies = Enemies(3);
  enemies[0]->throws = true;
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3}));
  // A second frame is needed: the first shows that the others in the batch go on, this one that
  // the chain itself outlives the exception and that the failing soldier stays in it.
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2, 3}));
  EXPECT_TRUE(w.HasError("broken step"));
}

TEST_F(SchedulerTest, ClearEnemiesLeavesAlliesStepping) {
  auto enemies = Enemies(3);
  manager->overrideUpdateOrder = {enemies[0]};
  manager->EnemiesOnPatrol = {enemies[1]};
  manager->EnemiesAvailableToChase = {enemies[2]};
  enemies.push_back(Soldier("Ally", true));
  w.StepFrames(1);
  // Every enemy list has been given an entry before this call, so an empty list afterwards is the
  // work of the clear.
  manager->ClearEnemies();
  EXPECT_TRUE(manager->AllEnemies.empty());
  EXPECT_TRUE(manager->overrideUpdateOrder.empty());
  EXPECT_TRUE(manager->EnemiesOnPatrol.empty());
  EXPECT_TRUE(manager->EnemiesAvailableToChase.empty());
  EXPECT_EQ(manager->Allies.size(), 1u);
  EXPECT_EQ(Frame(enemies), Ticks{4});
}

// ---- freeze and resume ----

TEST_F(SchedulerTest, FreezeStopsEveryoneButParachutistsRunnersAndTruckRiders) {
  auto enemies = Enemies(5);
  ScriptedSoldier* ally = Soldier("Ally", true);
  enemies[1]->aiStates = EnemyAI::AIstates::Airborne;
  enemies[2]->aiStates = EnemyAI::AIstates::moveToPos;
  enemies[3]->JumpFromTruckLookPos = GameObject::Create("TruckLook");
  enemies[4]->charStats->health = 0;
  // Leaves a destroyed soldier in AllEnemies, which both the freeze and the resume have to step
  // over.
  GameObject* gone = GameObject::Create("Gone");
  manager->AllEnemies.push_back(gone->AddComponent<ScriptedSoldier>());
  engine::DestroyImmediate(gone);
  std::vector<ScriptedSoldier*> watched = enemies;
  watched.push_back(ally);
  Frame(watched);

  manager->FreezeEnemies();
  EXPECT_TRUE(manager->EnemyFreezesOrNot);
  // No soldier is stepped while frozen, not even those whose animator and agent are left running.
  // The exceptions below concern only animation and movement.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Frame(watched).empty());
  auto speed = [](ScriptedSoldier* s) { return s->anim->speed; };
  auto agentOn = [](ScriptedSoldier* s) { return s->GetComponent<engine::NavMeshAgent>()->enabled(); };
  EXPECT_EQ(speed(enemies[0]), 0);
  EXPECT_FALSE(agentOn(enemies[0]));
  EXPECT_EQ(speed(ally), 0);
  // These are indices: airborne, moving to a position, riding a truck, and the one with zero
  // health.
  for (int kept : {1, 2, 3, 4}) {
    EXPECT_EQ(speed(enemies[kept]), 1) << kept;
    EXPECT_TRUE(agentOn(enemies[kept])) << kept;
  }

  // Clears the soldier's own flag to see that the resume sets it again.
  enemies[0]->RunUpdate = false;
  manager->UnFreezeEnemies();
  manager->UnFreezeEnemies();  // the level's restore and the slow-motion end may both resume
  EXPECT_FALSE(manager->EnemyFreezesOrNot);
  EXPECT_EQ(speed(enemies[0]), 1);
  EXPECT_TRUE(agentOn(enemies[0]));
  EXPECT_TRUE(enemies[0]->RunUpdate);
  // If each of the two resumes started a chain, the ally would get eight ticks in four frames
  // instead of four.
  const std::size_t allyTicks = ally->tickFrames.size();
  w.StepFrames(4);
  EXPECT_EQ(ally->tickFrames.size() - allyTicks, 4u) << "one chain only, however often a resume comes";
}

TEST_F(SchedulerTest, AFreezeFromInsideAStepStopsTheChain) {
  auto enemies = Enemies(2);
  // Enemy 2 freezes everything during the first frame, while the scheduler is still in its loop.
  // The chain has to notice this after the step and not schedule itself again.
  enemies[1]->freezeOnTick = true;
  Frame(enemies);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Frame(enemies).empty());
  manager->UnFreezeEnemies();
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2}));
}

TEST_F(SchedulerTest, AResumeGoesOnPastAFailingSoldier) {
  auto enemies = Enemies(2);
  Frame(enemies);
  manager->FreezeEnemies();
  enemies[0]->anim = nullptr;  // its resume fails
  manager->UnFreezeEnemies();
  EXPECT_EQ(enemies[1]->anim->speed, 1);
  EXPECT_EQ(Frame(enemies), (Ticks{1, 2}));
}

// ---- the enemy voice at a death ----

TEST_F(SchedulerTest, TheVoiceIsDroppedOnlyWhenNoEnemyIsAlert) {
  auto* voice = managerObj->AddComponent<game::EnemyVoiceManager>();
  // The manager picks up the voice component during this frame; the check below relies on that
  // link.
  w.StepFrames(1);
  ASSERT_EQ(manager->enemyVoiceManager, voice);
  engine::AudioClip line("Achtung", 1);
  auto enemies = Enemies(3);
  for (auto* e : enemies) e->charStats->alert = false;
  GameObject* gone = GameObject::Create("Gone");
  manager->AllEnemies.push_back(gone->AddComponent<ScriptedSoldier>());
  engine::DestroyImmediate(gone);
  struct Row {
    int alertEnemy;  // -1: none
    bool dropped;
  };
  for (const Row& r : {Row{2, false}, Row{0, false}, Row{-1, true}}) {
    SCOPED_TRACE(r.alertEnemy);
    // With -1 no index matches, so all three enemies are calm and only the destroyed entry is left
    // over.
    for (std::size_t i = 0; i < enemies.size(); ++i) enemies[i]->charStats->alert = static_cast<int>(i) == r.alertEnemy;
    // Refilled for each row. A drop empties the clip but keeps the entry, which is why element 0
    // can still be read afterwards.
    voice->audioClipsToBePlayed = {game::Audio_Clip{game::VoiceType::attacking, &line}};
    manager->Check_To_Disable_The_Enemy_Voice();
    EXPECT_EQ(!voice->audioClipsToBePlayed[0].audioClip, r.dropped);
  }
}

// ---- the manager made on demand ----

TEST(SchedulerOnDemand, GetInstanceMakesAManagerThatStepsWithoutAVoice) {
  testing_support::TestWorld w;
  w.world().CreateScene("level");
  EXPECT_EQ(EnemiesManager::GetInstance(), EnemiesManager::GetInstance());
  EnemiesManager* manager = EnemiesManager::GetInstance();
  EXPECT_EQ(manager->GetName(), "Enemy Manager");
  // Making the manager does not set Instance; that happens once frames run, as checked after the
  // steps.
  EXPECT_FALSE(EnemiesManager::Instance);
  // A static value outlives its manager, so it is set to the wrong value first to see the new
  // manager put it right.
  EnemiesManager::EnemyCanShoot = false;
  GameObject* go = GameObject::Create("Ally");
  auto* ally = go->AddComponent<TestSoldierAI>();
  manager->Allies.push_back(ally);
  w.StepFrames(3);
  EXPECT_EQ(EnemiesManager::Instance, manager);
  EXPECT_TRUE(EnemiesManager::EnemyCanShoot);
  EXPECT_EQ(ally->ticks(), 3);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
