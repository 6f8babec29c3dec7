// The shipped Waves scene manned at its mounted gun: the gun's first frame, a wave soldier shot
// down through the gun camera with the HUD fire button held, and the heat gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/player/FPSPlayer.h"
#include "game/vehicles/SmoothMouseLook1.h"
#include "game/vehicles/gun/CoolDownImageMachineGun.h"
#include "game/vehicles/gun/FireMachineGun.h"
#include "game/vehicles/gun/TurretFiring.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "support/GunLook.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class WavesGun : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* gun = nullptr;

  void Load() {
    w.world().LoadSceneNow("Waves");
    gun = GameObject::Find("Mounted Gun/Gun");
    ASSERT_NE(gun, nullptr);
  }
  GameObject* Part(const std::string& path) const { return gun->transform()->Find(path)->gameObject(); }
  engine::Image& Gauge() const { return *Part("HUD/Heat Gauge")->GetComponent<engine::Image>(); }
  int ActiveCasings() const {
    int n = 0;
    for (const auto& c : gun->GetComponent<game::TurretFiring>()->BulletCasing) n += c->activeSelf() ? 1 : 0;
    return n;
  }

  // Turns the gun camera's look onto a point, as the touch look would.
  void LookAt(const Vector3& point) {
    GameObject* cam = Part("Gun Camera");
    testing_support::AimGunCamera(*cam->GetComponent<game::SmoothMouseLook1>(), *cam->transform(), point);
  }
  void Press(bool down) {
    GameObject& button = *Part("HUD/Fire");
    down ? engine::SendPointerDown(button) : engine::SendPointerUp(button);
  }
};

TEST_F(WavesGun, ManningTheGunTakesTheFirstPersonPlayerOutOfPlayAndReadiesThePoolAndGauge) {
  Load();
  // A first-person player left over from a soldier level, kept inactive so it does nothing itself.
  GameObject* stray = testing_support::Obj("Stray Player").Inactive().Build();
  game::FPSPlayer::Instance = stray->AddComponent<game::FPSPlayer>();
  w.StepFrames(1);
  EXPECT_EQ(game::FPSPlayer::Instance.get(), nullptr);
  EXPECT_EQ(game::TurretFiring::Instance.get(), gun->GetComponent<game::TurretFiring>());
  ASSERT_TRUE(game::CoolDownImageMachineGun::Instance);
  EXPECT_EQ(game::CoolDownImageMachineGun::Instance->cooldownimage.get(), &Gauge());
  EXPECT_EQ(ActiveCasings(), 0) << "the pool starts put away";
  EXPECT_FLOAT_EQ(Gauge().fillAmount(), 1);
  EXPECT_FALSE(game::FireMachineGun::Fire);
}

TEST_F(WavesGun, TheGunShootsDownAWaveSoldierInTwoHitsWhileTheGaugeDrainsThenRefills) {
  Load();
  w.StepSeconds(12);  // the first wave stands at its marks
  auto* registry = game::EnemiesManager::Instance.get();
  ASSERT_TRUE(registry && !registry->AllEnemies.empty());
  game::EnemyAI* target = registry->AllEnemies.front().get();
  auto* stats = target->GetComponent<game::CharacterStats>();
  ASSERT_EQ(stats->health, 100);
  LookAt(target->transform()->position() + Vector3{0, 1.0f, 0});
  w.StepFrames(1);

  Press(true);
  // Each row: what the gunner sees after the next shot of a held button.
  struct Row {
    const char* what;
    float health;
    int casings;
  };
  const Row rows[] = {{"first hit", 50, 1}, {"second hit kills", 0, 2}};
  for (const Row& r : rows) {
    const float before = stats->health;
    for (int frame = 0; frame < 30 && stats->health == before; ++frame) w.StepFrames(1);
    EXPECT_FLOAT_EQ(stats->health, r.health) << r.what;
    EXPECT_EQ(ActiveCasings(), r.casings) << r.what;
  }
  EXPECT_TRUE(stats->dead);
  EXPECT_TRUE(stats->alert) << "a shot alerts the soldier it hits";
  EXPECT_TRUE(Gauge().fillAmount() < 1) << "every shot drains the gauge";

  w.StepSeconds(1);
  const float held = Gauge().fillAmount();
  EXPECT_LT(held, 0.99f);
  Press(false);
  EXPECT_FALSE(game::FireMachineGun::Fire);
  w.StepSeconds(0.1f);
  EXPECT_GT(Gauge().fillAmount(), held) << "the gauge refills once the button is up";
  w.StepSeconds(2);
  EXPECT_FLOAT_EQ(Gauge().fillAmount(), 1);
}

}  // namespace
