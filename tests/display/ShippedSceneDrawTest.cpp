// The shipped scenes and the shipped player rig as a window draws them: every scene shows its
// world through a camera, and the weapon in hand is drawn in front of the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/display/gl/SceneDraw.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/weapons/PlayerWeapons.h"
#include "support/DisplayTest.h"
#include "support/TempPrefs.h"

namespace shipped_scene_draw_test {

using engine::GameObject;
namespace display = engine::display;

constexpr int kW = 320;
constexpr int kH = 180;

class ShippedSceneDraw : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(scene.Init(error)) << error;
    engine::Screen::width = kW;
    engine::Screen::height = kH;
  }

  display::Pixels Draw() {
    auto& t = Target(kW, kH);
    scene.Draw(w.world(), kW, kH);
    return t.Read();
  }

  static bool Same(const std::uint8_t* a, const std::uint8_t* b, int tolerance = 12) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
  }

  testing_support::MemoryPrefs prefs;
  display::SceneDraw scene;
};

class EveryShippedScene : public ShippedSceneDraw, public ::testing::WithParamInterface<const char*> {};

// More than sky: the ground and what stands on it are drawn, through a camera the scene has.
TEST_P(EveryShippedScene, ShowsItsWorldThroughACamera) {
  w.world().LoadSceneNow(GetParam());
  w.StepFrames(60);
  int cameras = 0;
  for (auto* cam : engine::FindObjectsOfType<engine::Camera>()) {
    if (!cam->isActiveAndEnabled()) continue;
    ++cameras;
    // The level-start far plane of 2 m lasts until the level-start dialogue ends; the world
    // seen from the playing distance is what this is about.
    if (cam->farClipPlane < 10) cam->farClipPlane = 120;
  }
  ASSERT_GT(cameras, 0) << "no camera: the window stays black";

  const display::Pixels p = Draw();
  const std::uint8_t* sky = p.At(kW / 2, kH - 2);  // the top row, above the horizon
  const std::uint8_t black[3] = {0, 0, 0};
  int world = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) world += !Same(p.At(x, y), sky) && !Same(p.At(x, y), black) ? 1 : 0;
  EXPECT_GT(world, kW * kH / 3) << "mostly sky or black";
  // Straight below the view lies the ground.
  const std::uint8_t* below = p.At(kW / 2, 4);
  EXPECT_FALSE(Same(below, sky));
  EXPECT_FALSE(Same(below, black));
}

INSTANTIATE_TEST_SUITE_P(BuildList, EveryShippedScene,
                         ::testing::Values("1", "Skirmish", "Range", "Convoy", "Waves", "Controller", "Sandbox"));

// The pixels the rig's weapon camera adds to the view.
int WeaponPixels(const display::Pixels& with, const display::Pixels& without, bool rightHalfOnly = false) {
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = rightHalfOnly ? kW / 2 : 0; x < kW; ++x) {
      const std::uint8_t* a = with.At(x, y);
      const std::uint8_t* b = without.At(x, y);
      n += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
    }
  return n;
}

TEST_F(ShippedSceneDraw, TheWeaponInHandIsDrawnAndASwitchShowsTheNextOne) {
  engine::PlayerPrefs::SetInt("SWeaponSelectedIndex", 1);  // the pistol besides the rifle
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(150);  // the level-start switch is over
  GameObject* weaponCamera = GameObject::Find("Look Pivot/Main Camera/Weapon Camera");
  ASSERT_NE(weaponCamera, nullptr);
  ASSERT_TRUE(weaponCamera->activeInHierarchy()) << "the rig's two-camera set-up switches it on";
  auto* cam = weaponCamera->GetComponent<engine::Camera>();
  auto* weapons = game::PlayerWeapons::Instance.get();
  ASSERT_NE(weapons, nullptr);
  const int rifle = weapons->currentWeapon;

  const display::Pixels withRifle = Draw();
  cam->SetEnabled(false);
  const display::Pixels bare = Draw();
  cam->SetEnabled(true);
  const int rifleArea = WeaponPixels(withRifle, bare);
  EXPECT_GT(rifleArea, kW * kH / 100) << "the rifle covers a part of the view";
  EXPECT_GT(WeaponPixels(withRifle, bare, true), rifleArea * 3 / 4) << "held on the right";

  // The wheel takes the next weapon; its own model shows in place of the rifle.
  auto& in = w.world().GetSystem<engine::InputSystem>();
  in.SetAxis("Mouse Scroll Wheel", 0.1f);
  w.StepFrames(1);
  in.SetAxis("Mouse Scroll Wheel", 0);
  w.StepFrames(60);
  ASSERT_NE(weapons->currentWeapon, rifle);
  const display::Pixels withPistol = Draw();
  cam->SetEnabled(false);
  const display::Pixels bare2 = Draw();
  cam->SetEnabled(true);
  const int pistolArea = WeaponPixels(withPistol, bare2);
  EXPECT_GT(pistolArea, kW * kH / 400);
  EXPECT_GT(WeaponPixels(withPistol, withRifle), kW * kH / 100) << "another model than the rifle";
}

}  // namespace shipped_scene_draw_test
