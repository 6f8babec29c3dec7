// Every soldier level on its shipped scene, set up as the menu leaves it: only its own group is
// on, its soldiers stand on the ground and the navigation mesh where the player can reach them,
// and nothing wins or loses the level while the player does nothing.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/FPSPlayer.h"
#include "support/Briefing.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace soldier_levels_test {

using engine::GameObject;
using engine::Vector3;

// The scene of each level: "1" temperate, "2" snow, "3" desert.
std::string SceneOf(int level) {
  if (level == 1) return "1";
  if (level == 2) return "3";
  if (level <= 30) return level % 3 == 0 ? "2" : level % 3 == 1 ? "3" : "1";
  return std::string(1, "132132"[level - 31]);
}

bool Under(engine::Transform* t, engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// Level 32's fort yard is shut until the player blows its gate.
bool YardShutAtTheStart(int level) { return level == 32; }

bool Shown(const engine::Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }

class SoldierLevel : public ::testing::TestWithParam<int> {};

TEST_P(SoldierLevel, StandsReadyAndWaitsForThePlayer) {
  const int level = GetParam();
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;
  engine::PlayerPrefs::SetInt("SoldierMode", 1);
  engine::PlayerPrefs::SetInt("LevelSelected", level);
  engine::PlayerPrefs::SetString("LevelName", SceneOf(level));
  w.world().LoadSceneNow(SceneOf(level));
  testing_support::SkipBriefing();
  w.StepSeconds(0.5f);

  const std::string name = "Level_" + std::to_string(level);
  GameObject* group = GameObject::Find(name);
  ASSERT_NE(group, nullptr) << name << " is not on";
  for (int other = 1; other <= 36; ++other) {
    if (other == level) continue;
    EXPECT_EQ(GameObject::Find("Level_" + std::to_string(other)), nullptr) << other;
  }
  int content = 0;
  for (int i = 0; i < group->transform()->childCount(); ++i) {
    const std::string child = group->transform()->GetChild(i)->gameObject()->GetName();
    if (child != "Mission Marker" && child != "Objective") ++content;
  }
  EXPECT_GT(content, 0) << "the group holds no more than its marker";

  // At a gun the first-person player is out of play; the soldiers come to the gun's nest.
  const bool onFoot = static_cast<bool>(FPSPlayer::Instance);
  engine::NavMeshHit from;
  if (onFoot) {
    ASSERT_TRUE(engine::NavMesh::SamplePosition(FPSPlayer::Instance->transform()->position(), from, 2.0f,
                                                engine::NavMesh::AllAreas));
  }
  for (EnemyAI* ai : engine::FindObjectsOfType<EnemyAI>()) {
    if (!Under(ai->transform(), group->transform())) continue;
    SCOPED_TRACE(ai->gameObject()->GetName());
    const Vector3 at = ai->transform()->position();
    EXPECT_LT(std::abs(at.x), 45.0f);
    EXPECT_GT(at.z, -25.0f);
    EXPECT_LT(at.z, 65.0f);
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.5f, engine::NavMesh::AllAreas)) << "off the mesh";
    // A man posted up on a wall or a roof may stay there; one on the ground must be reachable.
    if (!onFoot || at.y > 0.5f || YardShutAtTheStart(level)) continue;
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from.position, hit.position, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "walled in";
  }

  w.StepSeconds(6);
  GameOverAndCompleteHandler* end = GameOverAndCompleteHandler::Instance.get();
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(Shown(end->GameComplete)) << "won without playing";
  EXPECT_FALSE(Shown(end->GameOver)) << "lost while the player waits";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level" + std::to_string(level) + "Completed"), 0);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Campaign, SoldierLevel, ::testing::Range(1, 37),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace soldier_levels_test
}  // namespace game
