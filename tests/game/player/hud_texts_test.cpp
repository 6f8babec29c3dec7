// The HUD texts of the shipped soldier rig in the "Skirmish" scene follow the game: the health
// text the player's hit points, the grenade button's count the grenades left.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

class HudTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().LoadSceneNow("Skirmish");
    w.StepSeconds(2.5f);
    ASSERT_TRUE(FPSPlayer::Instance && PlayerWeapons::Instance);
    canvas = FPSPlayer::Instance->canvasObj.get();
    ASSERT_NE(canvas, nullptr);
  }
  std::string TextOf(const std::string& path) {
    return canvas->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text;
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* canvas = nullptr;
};

TEST_F(HudTexts, TheHealthTextFollowsTheHitPoints) {
  FPSPlayer& player = *FPSPlayer::Instance;
  EXPECT_EQ(TextOf("Health"), "100");
  struct Step {
    const char* what;
    float damage;  // negative: hit points written as the revive offer and the rewarded heal write them
    const char* text;
  };
  const Step steps[] = {{"a hit of 25", 25, "75"}, {"a hit of 30.5", 30.5f, "44"},
                        {"hit points written back", -100, "100"}, {"a hit past zero", 140, "0"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.damage >= 0) {
      player.ApplyDamage(s.damage, nullptr, false);
    } else {
      player.hitPoints = -s.damage;
    }
    w.StepFrames(1);
    EXPECT_EQ(TextOf("Health"), s.text);
  }
}

TEST_F(HudTexts, TheGrenadeCountFollowsTheThrows) {
  PlayerWeapons& armoury = *PlayerWeapons::Instance;
  WeaponBehavior& grenade = *armoury.weaponOrder.at(0)->GetComponent<WeaponBehavior>();
  ASSERT_EQ(grenade.ammo, 3);
  EXPECT_EQ(TextOf("GernadeButton/Count"), "3");
  armoury.GernadeThrow();
  w.StepSeconds(4);
  ASSERT_EQ(grenade.ammo, 2);
  EXPECT_EQ(TextOf("GernadeButton/Count"), "2");
}

}  // namespace
}  // namespace game
