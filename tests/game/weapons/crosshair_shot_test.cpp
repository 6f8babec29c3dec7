// In the shipped level the first shot goes where the crosshair is: the recoil kick throws off the
// next shot, not the one that caused it. A soldier 14 m off, aimed at the chest, is hit.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/Briefing.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "game/weapons/level_five.h"

namespace game {
namespace {

using engine::GameObject;

// The weapons of the selection table, each with a kick strong enough to lift a kicked ray over a
// soldier's head at this range.
struct Case {
  int selected;  // "WeaponSelectedIndex"
};

class CrosshairShot : public ::testing::TestWithParam<Case> {};

TEST_P(CrosshairShot, TheFirstShotAtTheChestHitsTheSoldier) {
  LevelFive level(GetParam().selected);
  ASSERT_TRUE(level.stats && level.look && PlayerWeapons::Instance);
  WeaponBehavior& weapon = *PlayerWeapons::Instance->CurrentWeaponBehaviorComponent;
  ASSERT_GT(weapon.kickUp, 2) << weapon.GetName();

  level.AimAt(1.2f);
  const float health = level.stats->health;
  const int bullets = weapon.bulletsLeft;
  level.PressFire();
  level.w.StepFrames(2);
  ASSERT_EQ(weapon.bulletsLeft, bullets - 1) << "one shot, from " << weapon.GetName();
  EXPECT_LT(level.stats->health, health) << weapon.GetName() << " shot over the crosshair";
}

// Shot by the player until dead, a soldier falls and stays down, also when its body is shot again:
// the hit that killed it, or a later one, must not play the flinch that stands it up.
TEST(ShotSoldier, FallsAndStaysDownWhenShotAgain) {
  LevelFive level(3);
  ASSERT_TRUE(level.stats && level.look);
  auto shoot = [&](float height) {
    level.AimAt(height);
    level.PressFire();
    level.w.StepSeconds(0.3f);
  };
  for (int i = 0; i < 12 && !level.stats->dead; ++i) shoot(1.2f);
  ASSERT_TRUE(level.stats->dead) << "twelve shots at the chest";
  engine::Transform* body = level.enemy->transform()->Find("GermanSoldier/Body");
  ASSERT_NE(body, nullptr);
  level.w.StepSeconds(1);
  EXPECT_LT(std::fabs(body->up().y), 0.2f) << "the body lies flat";
  shoot(0.3f);  // the corpse on the ground
  shoot(0.3f);
  level.w.StepSeconds(2);
  EXPECT_LT(std::fabs(body->up().y), 0.2f) << "a shot body stays down";
  EXPECT_LT(body->position().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Weapons, CrosshairShot, ::testing::Values(Case{3}, Case{0}),
                         [](const auto& info) { return "Selection" + std::to_string(info.param.selected); });

}  // namespace
}  // namespace game
