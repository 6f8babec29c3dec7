// The gunner level 17 and the anti-aircraft level 20 of the shipped scene "1", played from their
// briefing through the mounted gun: the hand-over from the first-person rig to the gun, the waves
// that complete each level only once they are all down, the planes that lose it when they get
// through, the vehicles the gun blows up and the gunner's death, by a flag or by enemy fire.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/MachineGunner_EnemiesManager.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/Aircraft.h"
#include "game/vehicles/AircraftsManager.h"
#include "game/vehicles/SmoothMouseLook1.h"
#include "game/vehicles/gun/FireMachineGun.h"
#include "game/vehicles/gun/GunnerHealth.h"
#include "game/vehicles/gun/PlayerDead.h"
#include "support/Briefing.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "support/GunLook.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A path of names from a root object, through inactive objects too.
GameObject* Find(const std::string& path) {
  const std::size_t cut = path.find('/');
  const std::string root = path.substr(0, cut);
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
    if (t->parent() || t->gameObject()->GetName() != root) continue;
    if (cut == std::string::npos) return t->gameObject();
    if (engine::Transform* hit = t->Find(path.substr(cut + 1))) return hit->gameObject();
  }
  return nullptr;
}
bool Shown(const std::string& path) {
  GameObject* obj = Find(path);
  return obj && obj->activeInHierarchy();
}

class GunnerLevel : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  int level = 0;

  void Load(int selected) {
    level = selected;
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", selected);
    w.world().LoadSceneNow("1");
  }
  // Presses through the briefing; the level's hand-over comes the frame after its end, and the
  // gun's own first frame the one after that.
  void ManTheGun() {
    testing_support::PlayThroughBriefing(w);
    w.StepFrames(2);
  }
  std::string Group() const { return "Level_" + std::to_string(level); }
  GameObject& Gun() const { return *Find(Group() + "/Gun Nest/Gun"); }
  GameObject& Part(const std::string& path) const { return *Gun().transform()->Find(path)->gameObject(); }

  // Turns the gun camera's look onto a point, as the touch look would.
  void LookAt(const Vector3& point) {
    GameObject& cam = Part("Gun Camera");
    testing_support::AimGunCamera(*cam.GetComponent<game::SmoothMouseLook1>(), *cam.transform(), point);
  }
  void Press(bool down) {
    GameObject& button = Part("HUD/Fire");
    if (down != game::FireMachineGun::Fire) down ? engine::SendPointerDown(button) : engine::SendPointerUp(button);
  }

  // One frame of a gunner who looks at the nearest living soldier's chest and holds fire while
  // there is one.
  void FightInfantry() {
    game::EnemyAI* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    if (game::EnemiesManager* registry = game::EnemiesManager::Instance.get()) {
      for (const auto& ref : registry->AllEnemies) {
        game::EnemyAI* ai = ref.get();
        if (!ai) continue;
        const float d = engine::Distance(ai->transform()->position(), Gun().transform()->position());
        if (d < best) best = d, nearest = ai;
      }
    }
    if (nearest) LookAt(nearest->transform()->position() + Vector3{0, 1.0f, 0});
    Press(nearest != nullptr);
    w.StepFrames(1);
  }

  // One frame of a gunner who looks at the nearest plane still flying and holds fire on it.
  void FightPlanes() {
    game::Aircraft* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (game::Aircraft* plane : engine::FindObjectsOfType<game::Aircraft>()) {
      if (plane->Rotate) continue;
      const float d = engine::Distance(plane->transform()->position(), Gun().transform()->position());
      if (d < best) best = d, nearest = plane;
    }
    if (nearest) LookAt(nearest->transform()->position());
    Press(nearest != nullptr);
    w.StepFrames(1);
  }

  static bool Complete() { return Shown("End Screens/GameComplete"); }
  static bool Over() { return Shown("End Screens/GameOver"); }
};

// What the briefing leaves switched on, before its end and the frame after: the gunner levels swap
// the first-person rig for the gun and start their waves; a soldier level keeps its rig.
struct HandOverRow {
  int level;
  const char* spawner;  // switched on with the gun; null for a level on foot
};

class GunnerHandOver : public GunnerLevel, public ::testing::WithParamInterface<HandOverRow> {};

TEST_P(GunnerHandOver, TheBriefingsEndHandsTheGunnerLevelsToTheGunAndNoOtherLevel) {
  const HandOverRow& r = GetParam();
  Load(r.level);
  w.StepSeconds(3);  // the briefing shows
  const bool gunner = r.spawner != nullptr;
  EXPECT_TRUE(!gunner || !Gun().activeSelf()) << "no gun during the briefing";
  EXPECT_TRUE(!gunner || !Shown(r.spawner)) << "nothing comes during the briefing";
  ManTheGun();
  EXPECT_EQ(Shown("FPS Player"), !gunner);
  EXPECT_EQ(Shown("SoldierPlayer/Canvas"), !gunner);
  if (!gunner) {
    EXPECT_TRUE(game::FPSPlayer::Instance) << "a level on foot keeps its first-person player";
    return;
  }
  EXPECT_TRUE(Gun().activeInHierarchy());
  EXPECT_TRUE(Part("HUD/Fire").activeInHierarchy());
  EXPECT_TRUE(Shown(r.spawner));
  EXPECT_FALSE(game::FPSPlayer::Instance) << "the manned gun takes the first-person player out of play";
  w.StepSeconds(5);
  EXPECT_FALSE(Shown("FPS Player")) << "the hand-over happens once and stays";
}

INSTANTIATE_TEST_SUITE_P(Levels, GunnerHandOver,
                         ::testing::Values(HandOverRow{17, "Level_17/Waves"},
                                           HandOverRow{20, "Level_20/Aircraft Manager"}, HandOverRow{5, nullptr}),
                         [](const ::testing::TestParamInfo<HandOverRow>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST_F(GunnerLevel, TheInfantryLevelCompletesOnlyOnceItsLastWaveIsShotDown) {
  Load(17);
  ManTheGun();
  auto* waves = Find("Level_17/Waves")->GetComponent<game::MachineGunner_EnemiesManager>();
  ASSERT_NE(waves, nullptr);
  const int lastWave = static_cast<int>(waves->enemiesInstantiation.size());
  for (float t = 0; t < 300 && !Complete(); t += w.dt()) {
    FightInfantry();
    if (Complete()) break;
    const bool anyAlive = game::EnemiesManager::Instance && !game::EnemiesManager::Instance->AllEnemies.empty();
    ASSERT_FALSE(Complete() && (anyAlive || waves->Index < lastWave));
  }
  ASSERT_TRUE(Complete()) << "the gun never cleared the waves";
  EXPECT_EQ(waves->Index, lastWave);
  EXPECT_FALSE(Over());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level17Completed"), 1);
}

TEST_F(GunnerLevel, OneHitOfTheGunBlowsAParkedSupplyVehicle) {
  Load(17);
  ManTheGun();
  GameObject* truck = Find("Level_17/Vehicles/Fuel Truck");
  ASSERT_NE(truck, nullptr);
  LookAt(truck->transform()->position());
  w.StepFrames(1);
  Press(true);
  w.StepFrames(2);  // one shot
  Press(false);
  w.StepFrames(1);
  EXPECT_TRUE(Shown("Fuel Truck Wreck"));
  EXPECT_FALSE(Shown("Level_17/Vehicles/Fuel Truck"));
  EXPECT_TRUE(Shown("Level_17/Vehicles/Supply Truck")) << "only the vehicle in the sights";
}

// Both gunner levels: the death hides the gun's controls, the gunner stops being a target, and
// the level is lost half a second later.
class GunnerDeathInLevel : public GunnerLevel, public ::testing::WithParamInterface<int> {};

TEST_P(GunnerDeathInLevel, TheGunnersDeathLosesTheLevelHalfASecondLater) {
  Load(GetParam());
  ManTheGun();
  w.StepSeconds(1);
  GameObject* gunner = Find(Group() + "/Gun Nest/Gunner");
  ASSERT_NE(gunner, nullptr);
  gunner->GetComponent<game::PlayerDead>()->Dead = true;
  w.StepFrames(1);
  EXPECT_FALSE(Part("HUD").activeSelf());
  EXPECT_EQ(gunner->tag, "Untagged");
  EXPECT_EQ(gunner->layer, 0);
  EXPECT_EQ(gunner->GetComponent<game::CharacterStats>(), nullptr);
  w.StepSeconds(0.4f);
  EXPECT_FALSE(Over());
  w.StepSeconds(0.2f);
  EXPECT_TRUE(Over());
  EXPECT_FALSE(Complete());
}

INSTANTIATE_TEST_SUITE_P(Levels, GunnerDeathInLevel, ::testing::Values(17, 20),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The gunner who wounds the first wave and then holds his fire: the soldiers he hit stand and shoot
// at the gun, every hit wears the gunner's health and its bar down, and only when it has run out
// does he die and the level end in game over, half a second later.
TEST_F(GunnerLevel, SoldiersLeftToFireWearTheGunnerDownUntilTheLevelIsLost) {
  Load(17);
  ManTheGun();
  w.StepSeconds(20);  // the first wave at its marks
  auto* registry = game::EnemiesManager::Instance.get();
  ASSERT_NE(registry, nullptr);
  std::vector<engine::Ref<game::EnemyAI>> wave = registry->AllEnemies;
  ASSERT_FALSE(wave.empty());
  for (const auto& ai : wave) {
    LookAt(ai->transform()->position() + Vector3{0, 1.0f, 0});
    w.StepFrames(1);
    Press(true);
    w.StepFrames(1);  // one shot
    Press(false);
    w.StepSeconds(0.2f);
  }
  for (const auto& ai : wave) ASSERT_EQ(ai->charStats->health, 50) << "each soldier hit once";

  auto& health = *Gun().GetComponent<game::GunnerHealth>();
  engine::Image& bar = *Find("Level_17/Gunner HUD/Health Bar/Health")->GetComponent<engine::Image>();
  EXPECT_TRUE(Shown("Level_17/Gunner HUD/Health Bar"));
  const float start = 400;
  EXPECT_EQ(health.health, start) << "the gun's nest shields nobody before the soldiers are roused";
  float last = health.health;
  float deadAt = -1;
  float t = 0;
  for (; t < 400 && !Over(); t += w.dt()) {
    w.StepFrames(1);
    ASSERT_LE(health.health, last) << "nothing heals the gunner";
    last = health.health;
    EXPECT_FLOAT_EQ(bar.fillAmount(), health.health / start);
    if (health.health > 0) {
      ASSERT_TRUE(Part("HUD").activeSelf()) << "the gun is manned while the gunner lives";
    } else if (deadAt < 0) {
      deadAt = t;
    }
  }
  ASSERT_TRUE(Over()) << "the soldiers never took the gunner down";
  ASSERT_GE(deadAt, 0);
  EXPECT_GT(deadAt, 30) << "a gunner stands a long while under fire";
  EXPECT_NEAR(t - deadAt, 0.5f, 3 * w.dt()) << "game over half a second after the death";
  EXPECT_FALSE(Part("HUD").activeSelf());
  EXPECT_EQ(health.health, 0);
  EXPECT_TRUE(Find("Level_17/Gun Nest/Gunner")->GetComponent<game::PlayerDead>()->Dead);
  EXPECT_FALSE(Complete());
  for (const auto& ai : wave) EXPECT_TRUE(ai) << "no soldier fell while the gunner held his fire";
}

TEST_F(GunnerLevel, PlanesShotDownCountDownAndTheLastWaveCompletesTheAirLevel) {
  Load(20);
  ManTheGun();
  auto* spawner = game::AircraftsManager::Instance.get();
  ASSERT_NE(spawner, nullptr);
  engine::Text& left = *Find("Level_20/Sky HUD/Planes Panel/Planes Left")->GetComponent<engine::Text>();
  int planes = 0;
  for (const auto& wave : spawner->instantiationPositions) planes += static_cast<int>(wave.Pos.size());
  EXPECT_EQ(left.text, std::to_string(planes));
  EXPECT_TRUE(Shown("Level_20/Sky HUD/Planes Panel"));
  int lowest = planes;
  for (float t = 0; t < 200 && !Complete(); t += w.dt()) {
    FightPlanes();
    const int shown = std::stoi(left.text);
    ASSERT_LE(shown, lowest) << "the counter only falls";
    lowest = shown;
    ASSERT_FALSE(Complete() && game::AircraftsManager::ActiveAircraft > 0) << "complete with a plane in the air";
  }
  ASSERT_TRUE(Complete());
  EXPECT_EQ(left.text, "0");
  EXPECT_EQ(spawner->Index, static_cast<int>(spawner->instantiationPositions.size()));
  EXPECT_FLOAT_EQ(Find("Level_20/Sky HUD/Escape Bar/Escaped")->GetComponent<engine::Image>()->fillAmount(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level20Completed"), 1);
}

// Nobody fires: each plane that gets through fills a fifth of the bar, the fifth loses the level,
// and the waves still to come and the spawner's end do not turn the defeat into a win.
TEST_F(GunnerLevel, FivePlanesThroughLoseTheAirLevelForGood) {
  Load(20);
  ManTheGun();
  engine::Image& bar = *Find("Level_20/Sky HUD/Escape Bar/Escaped")->GetComponent<engine::Image>();
  float last = 0;
  for (float t = 0; t < 120 && !Over(); t += w.dt()) {
    w.StepFrames(1);
    if (bar.fillAmount() != last) {
      EXPECT_NEAR(bar.fillAmount() - last, 0.2f, 1e-4f) << "a fifth per plane";
      EXPECT_EQ(Over(), bar.fillAmount() >= 1 - 1e-4f) << "lost at the fifth plane, not before";
      last = bar.fillAmount();
    }
  }
  ASSERT_TRUE(Over());
  auto* spawner = game::AircraftsManager::Instance.get();
  ASSERT_NE(spawner, nullptr);
  for (float t = 0; t < 120 && spawner->RunUpdate; t += 0.5f) w.StepSeconds(0.5f);
  EXPECT_FALSE(spawner->RunUpdate) << "the spawner ran through its waves";
  EXPECT_TRUE(Over());
  EXPECT_FALSE(Complete());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level20Completed"), 0);
}

}  // namespace
