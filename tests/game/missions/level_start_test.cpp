// Scene "1" as a level starts: the player looks where the level's start pose faces, the dialogue
// without lines hands the level over at once (the camera's playing distance, the cutscene flag,
// the second dispatcher in the first levels), the player walks in level 1, and a fresh data folder
// gets a look sensitivity that turns the view.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/frontend/SensitivityScript.h"
#include "game/missions/TempGameManager.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "support/Briefing.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Stores the mode and level (0: nothing stored, the scene started by hand) and loads scene "1".
void LoadLevel(testing_support::TestWorld& w, int level) {
  if (level > 0) {
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", level);
  }
  w.world().LoadSceneNow("1");
}
GameObject* Camera() { return TempGameManager::Instance ? TempGameManager::Instance->CamObj.get() : nullptr; }
GameObject* Body() { return GameObject::Find("FPS Player"); }

float AngleBetweenDegrees(const Vector3& a, const Vector3& b) { return engine::AngleBetween(a, b); }

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return engine::Normalized(v);
}

TEST(LevelStart, TheViewFacesTheLevelsStartPose) {
  struct Case {
    int level;
    float x, y;  // the level's start rotation
  } cases[] = {{1, 0, 20.627f}, {5, -1.547f, -0.103f}, {8, -1.547f, -69.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    LoadLevel(world, c.level);
    world.StepSeconds(1.5f);
    GameObject* camera = Camera();
    GameObject* body = Body();
    ASSERT_TRUE(camera && body);
    const Vector3 expected = engine::Euler(c.x, c.y, 0) * Vector3{0, 0, 1};
    EXPECT_LT(AngleBetweenDegrees(camera->transform()->forward(), expected), 0.5f);
    // The walker turns the body to the view, so the body keeps the start yaw as well.
    EXPECT_LT(AngleBetweenDegrees(Flat(body->transform()->forward()), Flat(expected)), 0.5f);
  }
}

TEST(LevelStart, AnEmptyDialogueHandsTheLevelOverAtOnce) {
  for (int level : {0, 1, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    LoadLevel(world, level);
    testing_support::SkipBriefing();
    world.StepFrames(2);
    ASSERT_NE(Camera(), nullptr);
    auto* cam = Camera()->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(cam->farClipPlane, 120) << "the playing distance, not the dialogue's 2 m";
    EXPECT_TRUE(cam->enabled());
    EXPECT_TRUE(TempGameManager::CutsceneOver);
    auto* hud = TempGameManager::Instance->HUDCanvas->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(hud->alpha(), 1);
    world.StepSeconds(3);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 120) << "nothing takes it back";
  }
}

TEST(LevelStart, InLevelOneTheDialogueGivesThePlayerItsSecondDispatcherAndWeaponSound) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  LoadLevel(w, 1);
  w.StepFrames(2);
  GameObject* body = Body();
  ASSERT_NE(body, nullptr);
  auto* second = body->GetComponent<OptimzeCodeForPlayer2>();
  EXPECT_FALSE(TempGameManager::CutsceneOver) << "the briefing shows first";
  testing_support::PlayThroughBriefing(w);
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(OptimzeCodeForPlayer2::RunUpdate);
  EXPECT_TRUE(body->GetComponent<OptimizeCodeForPlayer>()->playerWeapons->CanPlayChangeSnd);

  // And the player walks, along the level's start facing.
  w.StepSeconds(1);
  engine::InputSystem& in = w.world().GetSystem<engine::InputSystem>();
  const Vector3 start = body->transform()->position();
  in.SetAxis("Joystick Move Y", 1);
  w.StepSeconds(1);
  in.SetAxis("Joystick Move Y", 0);
  w.StepSeconds(0.5f);
  const Vector3 walked = body->transform()->position() - start;
  EXPECT_GT(engine::Magnitude(walked), 2.0f);
  const Vector3 facing = engine::Euler(0, 20.627f, 0) * Vector3{0, 0, 1};
  EXPECT_LT(AngleBetweenDegrees(Flat(walked), facing), 3.0f);
}

TEST(LevelStart, AFreshDataFolderGetsALookSensitivityAndTheLookTurns) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  LoadLevel(w, 5);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Aim"), 0.5f);
  w.StepSeconds(1);
  auto* look = Camera()->transform()->parent()->gameObject()->GetComponent<SmoothMouseLook>();
  const float yaw = look->rotationX;
  engine::InputSystem& in = w.world().GetSystem<engine::InputSystem>();
  in.SetAxis("Mouse X", 1);
  w.StepSeconds(0.5f);
  in.SetAxis("Mouse X", 0);
  EXPECT_GT(look->rotationX - yaw, 5.0f);
}

TEST(LevelStart, AStoredLookSensitivityIsKept) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  engine::PlayerPrefs::SetFloat("Aim", 1.75f);
  LoadLevel(w, 5);
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Aim"), 1.75f);
}

// The other scenes with a level manager start the same way: their empty dialogue gives the camera
// its playing distance at once and a fresh data folder gets its look sensitivity.
TEST(LevelStart, EverySceneWithALevelManagerHandsItsLevelOverAndStoresTheSensitivity) {
  for (const char* scene : {"Sandbox", "Range", "Skirmish", "Convoy"}) {
    SCOPED_TRACE(scene);
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    world.world().LoadSceneNow(scene);
    world.StepFrames(2);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_FLOAT_EQ(Camera()->GetComponent<engine::Camera>()->farClipPlane, 120);
    EXPECT_TRUE(TempGameManager::CutsceneOver);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Aim"), 0.5f);
  }
}

// The settings panel's sensitivity slider on its creation: a fresh store gets 0.5 and the slider
// keeps its own value; a stored sensitivity is shown on the slider.
TEST(SensitivityScriptCreation, StoresTheFreshSensitivityOrShowsTheStoredOne) {
  struct Case {
    float stored, storedAfter, slider;
  } cases[] = {{0, 0.5f, 0.3f}, {0.8f, 0.8f, 0.8f}, {2.5f, 2.5f, 2.5f}};
  for (const Case& c : cases) {
    testing_support::TestWorld world;
    testing_support::MemoryPrefs store;
    world.world().CreateScene("settings");
    if (c.stored != 0) engine::PlayerPrefs::SetFloat("Aim", c.stored);
    GameObject* aim = testing_support::Obj("Aim Slider").With<engine::Slider>([](engine::Slider& s) {
      s.SetMaxValue(3);
      s.SetValue(0.3f);
    }).Build();
    GameObject* panel = testing_support::Obj("Settings").Inactive().With<SensitivityScript>().Build();
    auto* script = panel->GetComponent<SensitivityScript>();
    script->AimObj = aim;
    panel->SetActive(true);  // its creation
    EXPECT_EQ(SensitivityScript::Instance.get(), script);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Aim"), c.storedAfter) << c.stored;
    EXPECT_FLOAT_EQ(aim->GetComponent<engine::Slider>()->value(), c.slider) << c.stored;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The level's ground ends 45 m out: a player who walks on to its edge is held there instead of
// falling off the world.
TEST(LevelStart, APlayerWhoWalksToTheGroundsEdgeStaysOnTheGround) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  LoadLevel(w, 5);  // starts facing along +z
  testing_support::PlayThroughBriefing(w);
  GameObject* body = Body();
  ASSERT_NE(body, nullptr);
  body->transform()->SetPosition({-40, 1, 20});
  engine::Physics::SyncTransforms();
  engine::InputSystem& in = w.world().GetSystem<engine::InputSystem>();
  in.SetAxis("Joystick Move X", -1);  // sideways, towards the west edge
  w.StepSeconds(10);
  in.SetAxis("Joystick Move X", 0);
  w.StepSeconds(1);
  const Vector3 p = body->transform()->position();
  EXPECT_GT(p.y, 0.0f) << "fell off the world at " << p.x << ", " << p.y << ", " << p.z;
  EXPECT_GT(p.x, -45.5f);
  EXPECT_LT(p.x, -42.0f) << "walked to the edge";
}

}  // namespace
}  // namespace game
