// Soldier levels 23, 26 and 29 of scene "1" with the published content bundle: the downloaded
// objective stands on the level's own logic (or goes with it), and the valley roadblock of level
// 29 is not won while one of its targets still stands.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Mathf.h"
#include "engine/net/AssetBundle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/missions/DestroyTank.h"
#include "game/missions/EnemyCount.h"
#include "game/weapons/OilDrum.h"
#include "support/Briefing.h"
#include "support/LevelShots.h"
#include "support/ObjectBuilder.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace temperate_bundle_levels_test {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kHead = testing_support::kSoldierHead;

GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

// Scene "1" on soldier level `level`, reached from the menu after the content download (the
// download holder and the bundle loader kept from the menu) or without it.
struct Level {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  Level(int level, bool downloaded) {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    engine::PlayerPrefs::SetInt("AssetBundleDownloaded", downloaded ? 1 : 0);
    if (downloaded) {
      w.world().CreateScene("MainMenu");
      engine::AssetBundle* bundle =
          engine::AssetBundle::LoadFromFolder(std::filesystem::path(KESTREL_BINARY_DIR) / "bundle");
      testing_support::Obj("Download Holder").With<LoadAddressables>().Build();
      testing_support::Obj("Bundle Loader")
          .With<AssetBundleSceneLoader>([bundle](AssetBundleSceneLoader& l) { l.bundle = bundle; })
          .Build();
    }
    w.world().LoadSceneNow("1");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }
  // The copy of the downloaded objective under the group's holder, or null.
  GameObject* Downloaded(int level) {
    engine::Transform* holder = Need("Level_" + std::to_string(level) + "/Objective").transform();
    return holder->childCount() > 0 ? holder->GetChild(0)->gameObject() : nullptr;
  }
};

float YawGap(const engine::Transform& a, const engine::Transform& b) {
  return std::abs(engine::Mathf::DeltaAngle(a.eulerAngles().y, b.eulerAngles().y));
}

TEST(TemperateBundleLevels, TheDownloadedObjectiveStandsWhereTheLevelsObjectiveWorks) {
  struct Case {
    int level;
    const char* logic;  // the object the player works on
  };
  const Case cases[] = {
      {23, "Level_23/Objective Chain/Radio Post/Terminal"},
      {26, "Level_26/Objective Chain/Battery/Site"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logic);
    Level l(c.level, true);
    GameObject* model = l.Downloaded(c.level);
    ASSERT_NE(model, nullptr) << "no copy of the downloaded objective";
    EXPECT_TRUE(model->activeInHierarchy());
    const engine::Transform& logic = *Need(c.logic).transform();
    const Vector3 gap = model->transform()->position() - logic.position();
    EXPECT_LT(std::hypot(gap.x, gap.z), 0.01f) << "the model stands " << gap.x << ", " << gap.z << " m off";
    EXPECT_LT(YawGap(*model->transform(), logic), 0.1f);
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

// Level 29 puts its copy far under the holder; the detonator box destroys the holder, so the
// model never outlives the box it stands for.
TEST(TemperateBundleLevels, TheDetonatorBoxTakesTheDownloadedModelWithIt) {
  Level l(29, true);
  engine::Ref<GameObject> model(l.Downloaded(29));
  ASSERT_TRUE(model);
  engine::Ref<GameObject> holder(&Need("Level_29/Objective"));
  auto* drum = Need("Level_29/Targets/Fuel Drum").GetComponent<OilDrum>();
  ASSERT_NE(drum, nullptr);
  drum->OilDrumOnFire();  // what a bullet in the drum does
  l.w.StepSeconds(1.5f);
  EXPECT_TRUE(Need("Level_29/Targets/Detonator Box").GetComponent<DestroyTank>()->Destroyed);
  EXPECT_FALSE(Need("Level_29/Targets/Detonator Box/Box").activeSelf());
  EXPECT_FALSE(holder);
  EXPECT_FALSE(model);
  EXPECT_TRUE(Need("Level_29/Enemies/Culvert Relief").activeSelf()) << "the blast calls up its man";
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

// Each target calls up one man of the kill-all: with every soldier at the roadblock dead the
// level stays open until both targets are gone and their men are dead too.
TEST(TemperateBundleLevels, TheRoadblockIsNotWonWhileATargetStands) {
  Level l(29, false);
  auto& count = *Need("Level_29/Enemies").GetComponent<EnemyCount>();
  EXPECT_EQ(count.Counter, 7);
  for (const char* name : {"Box Sentry", "Roadblock Sentry", "Lorry Guard", "Ditch Rifleman", "Culvert Rifleman"}) {
    SCOPED_TRACE(name);
    testing_support::PlayerBulletOn(Need(std::string("Level_29/Enemies/") + name), kHead);
    l.w.StepSeconds(0.5f);
  }
  l.w.StepSeconds(5);
  EXPECT_EQ(count.Counter, 2);
  EXPECT_FALSE(testing_support::LevelComplete());
  EXPECT_FALSE(Need("Level_29/Enemies/Lorry Relief").activeSelf());
  EXPECT_FALSE(Need("Level_29/Enemies/Culvert Relief").activeSelf());

  struct Target {
    const char* what;
    const char* relief;
  };
  const Target targets[] = {{"Ammunition Lorry", "Lorry Relief"}, {"Fuel Drum", "Culvert Relief"}};
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    testing_support::PlayerBulletOn(Need(std::string("Level_29/Targets/") + t.what));
    l.w.StepSeconds(1.5f);
    GameObject& relief = Need(std::string("Level_29/Enemies/") + t.relief);
    ASSERT_TRUE(relief.activeInHierarchy());
    EXPECT_FALSE(testing_support::LevelComplete());
    testing_support::PlayerBulletOn(relief, kHead);
    l.w.StepSeconds(0.5f);
  }
  l.w.StepSeconds(3);
  EXPECT_EQ(count.Counter, 0);
  EXPECT_TRUE(testing_support::LevelComplete());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level29Completed"), 1);
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

}  // namespace temperate_bundle_levels_test
}  // namespace game
