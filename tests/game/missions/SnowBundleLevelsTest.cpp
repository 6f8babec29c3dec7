// Snow levels 21, 27 and 30 take their objective's model from the content bundle into child 1 of
// their group, a holder that the scene leaves at the world's origin, where the player starts. The
// level moves the holder onto its objective's own collider and logic, and the objective's wreck
// puts the model away. Played on the shipped scene with the shipped bundle.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/AssetBundle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/missions/ModelDestroy.h"
#include "support/Briefing.h"
#include "support/LevelShots.h"
#include "support/ObjectBuilder.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace snow_bundle_levels_test {

using engine::GameObject;
using engine::Vector3;
using testing_support::Obj;

GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

// The level reached with a download recorded and its bundle loaded in this run.
struct BundleLevel {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  explicit BundleLevel(int level) {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
    // The download's holder and loader come from the menu and outlive its scene.
    w.world().CreateScene("Menu");
    Obj("Download Holder").With<LoadAddressables>().Build();
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFolder(w.world().contentRoot() / "bundle");
    Obj("Bundle Loader").With<AssetBundleSceneLoader>([&](AssetBundleSceneLoader& l) { l.bundle = bundle; }).Build();
    w.world().LoadSceneNow("2");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }
  // The downloaded model, under the group's child 1.
  GameObject& Model(int level) {
    return Need("Level_" + std::to_string(level) + "/Objective/2_level" + std::to_string(level) +
                "_objective(Clone)");
  }
};

struct Case {
  int level;
  const char* objective;  // the collider that carries the objective's logic
  float standsAt;         // the height of what the model stands on
};
constexpr Case kCases[] = {
    {21, "Level_21/Objective Chain/Radio Post/Terminal", 0},
    {27, "Level_27/Ammunition Store", 0},
    {30, "Level_30/Targets/Field Radio", 0.6f},  // on the radio's crate
};

TEST(SnowBundleLevels, TheDownloadedModelStandsOnItsObjectiveNotAtThePlayersStart) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    BundleLevel l(c.level);
    GameObject& model = l.Model(c.level);
    EXPECT_TRUE(model.activeInHierarchy());
    const Vector3 at = model.transform()->position();
    const Vector3 objective = Need(c.objective).transform()->position();
    EXPECT_LT(engine::Distance(Vector3(at.x, 0, at.z), Vector3(objective.x, 0, objective.z)), 0.05f);
    EXPECT_LT(std::abs(at.y - c.standsAt), 0.05f);
    EXPECT_GT(engine::Distance(at, Need("FPS Player").transform()->position()), 20.0f);
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

TEST(SnowBundleLevels, TheWreckPutsTheDownloadedModelAway) {
  // Level 30's radio goes to any hit; level 27's store to the charge's blast, which wrecks the
  // models it reaches.
  struct Wreck {
    int level;
    const char* objective;
    bool shot;
    const char* called;  // what the wreck switches on
  };
  const Wreck cases[] = {
      {30, "Level_30/Targets/Field Radio", true, "Level_30/Enemies/Radio Relief"},
      {27, "Level_27/Ammunition Store", false, "Level_27/Relief"},
  };
  for (const Wreck& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    BundleLevel l(c.level);
    GameObject& objective = Need(c.objective);
    GameObject& holder = Need("Level_" + std::to_string(c.level) + "/Objective");
    ASSERT_TRUE(holder.activeInHierarchy());
    EXPECT_FALSE(Need(c.called).activeSelf());
    if (c.shot) {
      testing_support::PlayerBulletOn(objective);
    } else {
      objective.GetComponent<ModelDestroy>()->DestroyModel();
    }
    l.w.StepSeconds(0.2f);
    EXPECT_FALSE(objective.activeSelf());
    EXPECT_FALSE(holder.activeSelf()) << "the downloaded model stays standing on the wreck";
    EXPECT_TRUE(Need(c.called).activeSelf());
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

}  // namespace snow_bundle_levels_test
}  // namespace game
