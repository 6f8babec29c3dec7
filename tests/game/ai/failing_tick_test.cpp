// A shipped soldier whose tick fails every frame in the shipped Skirmish: the failure is logged
// once, then at most once every ten seconds with the count held back, and the level plays on.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/player/FPSPlayer.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::EnemyAI;

class FailingTick : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;

  int Lines(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : w.logs())
      if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  static EnemyAI* Soldier(const char* name) {
    GameObject* obj = GameObject::Find(name);
    return obj ? obj->GetComponent<EnemyAI>() : nullptr;
  }
};

TEST_F(FailingTick, ASoldierThatFailsEveryFrameIsLoggedOnceAnIntervalAndTheLevelGoesOn) {
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(1);
  EnemyAI* broken = Soldier("Enemy 1");
  EnemyAI* other = Soldier("Enemy 2");
  game::FPSPlayer* player = game::FPSPlayer::Instance.get();
  ASSERT_TRUE(broken && other && player);
  // Its stats gone, every step of this soldier ends in a missing reference.
  broken->charStats = nullptr;
  w.ClearLogs();

  w.StepSeconds(3);
  EXPECT_EQ(Lines("EnemyAI.Tick on \"Enemy 1\" failed: MissingReference"), 1);
  EXPECT_EQ(Lines("EnemiesManager"), 0) << "the failure stays inside the soldier's step";

  // The others are still stepped: one measures the player where the player now is.
  player->transform()->SetPosition(player->transform()->position() + engine::Vector3{0, 0, 3});
  w.StepSeconds(0.5f);
  EXPECT_NEAR(other->Distance2, engine::Distance(other->transform()->position(), player->transform()->position()),
              0.5f);

  // Past the interval the failure shows again, telling how many were held back.
  w.StepSeconds(8);
  EXPECT_EQ(Lines("EnemyAI.Tick on \"Enemy 1\" failed"), 2);
  EXPECT_EQ(Lines("more like this held back"), 1);
}

// Allies see any living character, so one may see someone while its own target is gone (killed
// and cleared away): it then has nothing to attack and takes up the chase, its steps never fail.
TEST_F(FailingTick, AnAllyWhoseTargetIsGoneLeavesTheAttackWithoutAFailingStep) {
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(1);
  EnemyAI* ally = Soldier("Ally 1");
  EnemyAI* enemy = Soldier("Enemy 1");
  ASSERT_TRUE(ally && enemy);
  // The ally in its attack, facing a living enemy close in front, with no target of its own.
  ally->transform()->SetPosition(enemy->transform()->position() + enemy->transform()->forward() * 4.0f);
  w.StepFrames(2);
  ally->target = nullptr;
  ally->lastKnownPosition = enemy->transform()->position();
  ally->aiStates = EnemyAI::AIstates::attack;
  w.ClearLogs();
  w.StepSeconds(1);
  EXPECT_EQ(Lines("EnemyAI.Tick"), 0);
  EXPECT_NE(ally->aiStates, EnemyAI::AIstates::attack);
}

}  // namespace
