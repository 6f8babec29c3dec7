// Level 36 of scene "2": three enemy parties walk in on the wounded officer's shelter. The first
// man to reach it loses the level, and only reaching it does: a party shot down before it sets
// off leaves the level going.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/missions/EnemyCount.h"
#include "game/player/FPSPlayer.h"
#include "support/Briefing.h"
#include "support/LevelShots.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace officer_shelter_test {

using engine::GameObject;

GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

struct Level36 {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  Level36() {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 36);
    w.world().LoadSceneNow("2");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }
  float Bar() { return Need("Level_36/Aid Post HUD/Fail Bar/Fill").GetComponent<engine::Image>()->fillAmount(); }
  int Left() { return Need("Level_36/Enemies").GetComponent<EnemyCount>()->Counter; }
};

struct ShelterCase {
  const char* name;
  std::vector<std::string> shotFirst;  // killed where they stand before they set off
  bool lost;
};
void PrintTo(const ShelterCase& c, std::ostream* os) { *os << c.name; }

class OfficerShelter : public ::testing::TestWithParam<ShelterCase> {};

TEST_P(OfficerShelter, OnlyAManReachingTheShelterLosesTheLevel) {
  const ShelterCase& c = GetParam();
  Level36 lv;
  ASSERT_TRUE(Need("Level_36/Aid Post HUD/Fail Bar").activeInHierarchy());
  ASSERT_EQ(lv.Left(), 7);
  for (const std::string& name : c.shotFirst) {
    GameObject& man = Need("Level_36/Enemies/" + name);
    testing_support::PlayerBulletOn(man, testing_support::kSoldierHead);
    lv.w.StepSeconds(0.2f);
    ASSERT_LE(man.GetComponent<CharacterStats>()->health, 0) << name;
  }
  // Left alone, the party on the rise walks in at about 35 s; the far parties are still out.
  lv.w.StepSeconds(40);
  EXPECT_EQ(testing_support::LevelLost(), c.lost);
  EXPECT_FLOAT_EQ(lv.Bar(), c.lost ? 1.0f : 0.0f);
  if (c.lost) {
    // The officer was lost, not the player: he still stands.
    ASSERT_TRUE(FPSPlayer::Instance);
    EXPECT_GT(FPSPlayer::Instance->hitPoints, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Level36, OfficerShelter,
    ::testing::Values(ShelterCase{"LeftAlone", {}, true},
                      ShelterCase{"RisePartyDown", {"Ridge Rifleman 1", "Ridge Rifleman 2", "Ridge Rifleman 3"}, false}),
    [](const ::testing::TestParamInfo<ShelterCase>& info) { return std::string(info.param.name); });

}  // namespace officer_shelter_test
}  // namespace game
