// Level 36 of scene "2": three enemy parties walk in on the wounded officer's shelter. The first
// man to reach it loses the level, and only reaching it does: a party shot down before it sets
// off leaves the level going.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/WeaponEffects.h"
#include "support/Briefing.h"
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
  // One player bullet on the rifleman's head, as the weapon's hit hands it on.
  void ShootHead(GameObject& rifleman) {
    engine::Transform* head = rifleman.transform()->Find("Rig/Armature/Hips/Spine/Chest/UpperChest/Neck/Head");
    ASSERT_NE(head, nullptr);
    auto* col = head->gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(col, nullptr);
    ASSERT_TRUE(WeaponEffects::Instance);
    WeaponEffects::Instance->ImpactEffects(col, col->transform()->position(), false, false, {0, 0, -1});
  }
  bool Lost() {
    GameOverAndCompleteHandler* handler = GameOverAndCompleteHandler::Instance.get();
    return handler && handler->GameOver && handler->GameOver->activeInHierarchy();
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
    lv.ShootHead(man);
    lv.w.StepSeconds(0.2f);
    ASSERT_LE(man.GetComponent<CharacterStats>()->health, 0) << name;
  }
  // Left alone, the party on the rise walks in at about 35 s; the far parties are still out.
  lv.w.StepSeconds(40);
  EXPECT_EQ(lv.Lost(), c.lost);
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
