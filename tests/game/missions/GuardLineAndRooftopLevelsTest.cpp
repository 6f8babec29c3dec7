// Desert levels 16 and 19 of scene "3", loaded as shipped and played by the real dispatchers.
// Level 16: troopers who get to the guard line before the officer's post fill the fail bar, and a
// full bar loses the level; dropping each as he comes keeps the bar empty to the end. Level 19: the
// troop truck brakes in its zone and unloads its riders, and the gun's line to it on the road is
// not stopped by that zone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/vehicles/truck/AICarScript.h"
#include "game/vehicles/gun/TurretFiring.h"
#include "support/Briefing.h"
#include "support/LevelShots.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace guard_line_rooftop_test {

using engine::GameObject;
using engine::Vector3;

GameObject& Need(const std::string& path) { return testing_support::NeedPath(path); }

struct DesertLevel {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs store;

  explicit DesertLevel(int level) {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
    w.world().LoadSceneNow("3");
    testing_support::SkipBriefing();
    w.StepSeconds(0.5f);
  }
  std::vector<EnemyAI*> Living(const std::string& name) {
    std::vector<EnemyAI*> out;
    for (EnemyAI* ai : engine::FindObjectsOfType<EnemyAI>()) {
      CharacterStats* stats = ai->GetComponent<CharacterStats>();
      if (ai->GetName() == name && stats && stats->health > 0) out.push_back(ai);
    }
    return out;
  }
};

struct GuardLineCase {
  const char* name;
  bool dropEachTrooper;
  bool lost;
};

class Level16GuardLine : public ::testing::TestWithParam<GuardLineCase> {};

TEST_P(Level16GuardLine, FullBarLosesAndAHeldLineWins) {
  const GuardLineCase c = GetParam();
  DesertLevel l(16);
  auto* bar = Need("Level_16/Officer HUD/Bar/Fill").GetComponent<engine::Image>();
  ASSERT_NE(bar, nullptr);
  float most = 0;
  for (float t = 0; t < 90 && !testing_support::LevelLost() && !testing_support::LevelComplete(); t += 0.25f) {
    if (c.dropEachTrooper)
      for (EnemyAI* trooper : l.Living("Assault Trooper(Clone)")) testing_support::PlayerBulletOn(*trooper->gameObject(), testing_support::kSoldierHead);
    l.w.StepSeconds(0.25f);
    most = std::max(most, bar->fillAmount());
  }
  l.w.StepSeconds(3);
  EXPECT_EQ(testing_support::LevelLost(), c.lost);
  EXPECT_EQ(testing_support::LevelComplete(), !c.lost);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level16Completed"), c.lost ? 0 : 1);
  if (c.lost) {
    EXPECT_GE(most, 1.0f) << "three troopers at the line fill the bar";
  } else {
    EXPECT_EQ(most, 0.0f) << "no trooper got to the line";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Level16GuardLine,
                         ::testing::Values(GuardLineCase{"LeftAlone", false, true},
                                           GuardLineCase{"EachDroppedOnSight", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Level19Truck, BrakesInItsZoneUnloadsItsRidersAndStaysInTheGunsLine) {
  DesertLevel l(19);
  GameObject& truck = Need("Level_19/Enemy Truck");
  ASSERT_TRUE(truck.activeInHierarchy()) << "the hand-over sends the truck in";
  auto* driver = truck.GetComponent<AICarScript>();
  ASSERT_NE(driver, nullptr);
  TurretFiring* gun = Need("Level_19/Gun Nest/Gun").GetComponent<TurretFiring>();
  ASSERT_NE(gun, nullptr);
  const engine::Transform& camera = *gun->CameraObj->transform();

  const Vector3 zone = Need("Level_19/Braking Zone").transform()->position();
  int nearZone = 0;
  for (float t = 0; t < 20 && !driver->inSector; t += 0.25f) {
    l.w.StepSeconds(0.25f);
    const Vector3 at = truck.transform()->position();
    if (engine::Distance(at, zone) > 8) continue;
    // Closing on the zone the truck is behind it from the roof: the shot must pass through.
    ++nearZone;
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(camera.position(), engine::Normalized(at - camera.position()), hit,
                                         engine::Distance(at, camera.position()) + 3, gun->layerMask));
    EXPECT_EQ(hit.collider->gameObject(), &truck) << "the shot meets " << hit.collider->gameObject()->GetName();
  }
  EXPECT_TRUE(driver->inSector) << "the truck reached its braking zone";
  EXPECT_GT(nearZone, 0);
  l.w.StepSeconds(8);
  EXPECT_GE(l.Living("EnemySoldier(Clone)").size(), 3u) << "its three riders are out and fighting";
}

}  // namespace guard_line_rooftop_test
}  // namespace game
