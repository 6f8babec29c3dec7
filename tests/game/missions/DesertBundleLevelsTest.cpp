// Desert levels 22, 25, 28 and 35 of scene "3" with the content bundle at hand: the objective model
// the set-up takes from the shipped bundle lands on the level's own objective (the terminal, the
// depot's charge site, the fire-control post), and goes with the target it stands on. The campaign
// scripts play these levels without the bundle; this is the run with it.
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/AssetBundle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/TempGameManager.h"
#include "support/Briefing.h"
#include "support/LevelShots.h"
#include "support/ObjectBuilder.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace desert_bundle_levels_test {

using engine::GameObject;
using testing_support::Obj;

struct DesertLevel {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  // Level `n` of scene "3" reached after a recorded download whose bundle this run holds.
  explicit DesertLevel(int n) {
    engine::PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", n);
    engine::PlayerPrefs::SetString("LevelName", "3");
    w.world().CreateScene("Boot");
    Obj("Download Holder").With<LoadAddressables>().Build();
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFolder(w.world().contentRoot() / "bundle");
    Obj("Bundle Loader").With<AssetBundleSceneLoader>([&](AssetBundleSceneLoader& l) { l.bundle = bundle; }).Build();
    w.world().LoadSceneNow("3");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }

  static GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

  // The group as the set-up knows it (an inactive group is not found by its name).
  static GameObject& Group(int n) {
    GameObject* group = TempGameManager::Instance ? TempGameManager::Instance->LevelGroup(n) : nullptr;
    if (!group) throw std::runtime_error("no Level_" + std::to_string(n));
    return *group;
  }

  GameObject& Model(int group, int level) {
    engine::Transform* holder = Group(group).transform()->GetChild(1);
    const std::string name = "3_level" + std::to_string(level) + "_objective(Clone)";
    engine::Transform* model = holder->Find(name);
    if (!model) throw std::runtime_error("no " + name + " under Level_" + std::to_string(group));
    return *model->gameObject();
  }
};

double Ground(const GameObject& a, const GameObject& b) {
  const engine::Vector3 p = a.transform()->position(), q = b.transform()->position();
  return std::hypot(p.x - q.x, p.z - q.z);
}

TEST(DesertBundleLevelsTest, TheBundlesModelStandsOnTheLevelsObjective) {
  struct Case {
    int level;
    const char* objective;  // the level's own object that does the objective's work
  };
  const Case cases[] = {
      {22, "Level_22/Objective Chain/Radio Post/Terminal"},
      {25, "Level_25/Objective Chain/Depot/Site"},
      {28, "Level_28/Targets/Fire-Control Post"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    DesertLevel s(c.level);
    for (const auto& e : s.w.Errors()) ADD_FAILURE() << e;
    GameObject& model = s.Model(c.level, c.level);
    EXPECT_TRUE(model.activeInHierarchy());
    EXPECT_LT(Ground(model, DesertLevel::Need(c.objective)), 0.05) << "the model stands apart from " << c.objective;
    EXPECT_NEAR(model.transform()->position().y, 0, 0.01) << "the model stands on the ground";
  }
}

TEST(DesertBundleLevelsTest, TheModelGoesWithTheTargetItStandsOn) {
  {
    SCOPED_TRACE("level 28: the fire-control post shot");
    DesertLevel s(28);
    GameObject& post = DesertLevel::Need("Level_28/Targets/Fire-Control Post");
    testing_support::PlayerBulletOn(post);
    s.w.StepFrames(2);
    EXPECT_FALSE(post.activeSelf());
    EXPECT_FALSE(s.Model(28, 28).activeInHierarchy());
    EXPECT_TRUE(DesertLevel::Need("Level_28/Enemies/Relief Gunner 4").activeSelf()) << "the post's relief comes";
  }
  {
    SCOPED_TRACE("level 25: the pump house in the charge's blast");
    DesertLevel s(25);
    GameObject& pump = DesertLevel::Need("Level_25/Objective Chain/Depot/Pump House");
    pump.GetComponent<ModelDestroy>()->DestroyModel();
    s.w.StepFrames(2);
    EXPECT_FALSE(s.Model(25, 25).activeInHierarchy());
  }
}

// Level 22 is won by killing the rest after the hack: the terminal's last call brings the runner,
// who is counted from the start, so the guards dead before the hack do not end the level.
TEST(DesertBundleLevelsTest, Level22sGuardsDeadBeforeTheHackDoNotWinIt) {
  DesertLevel s(22);
  EnemyCount& count = *DesertLevel::Need("Level_22/Guards").GetComponent<EnemyCount>();
  ASSERT_EQ(count.Counter, 6);
  for (const char* name : {"Gate Rifleman", "Ring Rifleman Left", "Ring Rifleman Right", "Far Wall Rifleman",
                           "Roof Lookout"}) {
    testing_support::PlayerBulletOn(DesertLevel::Need(std::string("Level_22/Guards/") + name), testing_support::kSoldierHead);
    s.w.StepSeconds(0.5f);
  }
  s.w.StepSeconds(5);
  EXPECT_EQ(count.Counter, 1);
  GameOverAndCompleteHandler* handler = GameOverAndCompleteHandler::Instance.get();
  ASSERT_NE(handler, nullptr);
  EXPECT_FALSE(handler->GameComplete->activeInHierarchy());
  EXPECT_FALSE(DesertLevel::Group(22).transform()->Find("Guards/Radio Runner")->gameObject()->activeSelf());
}

// Level 35 shares level 25's ground and its objective group: the model goes under level 25's
// group, which stays off, so the night raid never shows it and does not need it.
TEST(DesertBundleLevelsTest, TheNightRaidLeavesLevel25sModelHidden) {
  DesertLevel s(35);
  for (const auto& e : s.w.Errors()) ADD_FAILURE() << e;
  EXPECT_TRUE(DesertLevel::Group(35).activeSelf());
  EXPECT_FALSE(DesertLevel::Group(25).activeSelf());
  EXPECT_FALSE(s.Model(25, 25).activeInHierarchy());
}

}  // namespace desert_bundle_levels_test
}  // namespace game
