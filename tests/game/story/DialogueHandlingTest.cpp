// The end of the level-start dialogue hands the level to the player: the cutscene is over, the
// player camera gets its playing distance by mode, its list comes back on ("FPS Main" with its
// weapon-change sound and second dispatcher) and a running tutorial gets its first step.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/story/DialogueHandling.h"
#include "game/weapons/PlayerWeapons.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_support::Obj;

struct Level {
  engine::GameObject* camera = nullptr;
  engine::GameObject* fpsMain = nullptr;
  engine::GameObject* hud = nullptr;
  DialogueHandling* dialogue = nullptr;
};

// A level manager with its camera (far clip 2, as the set-up leaves it), the rig "FPS Main" and a
// HUD object both switched off for the dialogue, and the dialogue listing them (and an empty entry).
Level MakeLevel() {
  Level l;
  l.camera = Obj("Main Camera").With<engine::Camera>([](engine::Camera& c) {
    c.farClipPlane = 2;
    c.SetEnabled(false);
  }).Build();
  engine::GameObject* weapons = Obj("Weapons").With<PlayerWeapons>([](PlayerWeapons& w) { w.CanPlayChangeSnd = false; }).Build();
  l.fpsMain = Obj("FPS Main").Inactive().With<OptimizeCodeForPlayer>().With<OptimzeCodeForPlayer2>().Build();
  l.fpsMain->GetComponent<OptimizeCodeForPlayer>()->playerWeapons = weapons->GetComponent<PlayerWeapons>();
  l.fpsMain->GetComponent<OptimzeCodeForPlayer2>()->SetEnabled(false);
  l.hud = Obj("Objectives").Inactive().Build();
  engine::GameObject* camera = l.camera;
  auto* manager = Obj("Level").With<TempGameManager>().Build()->GetComponent<TempGameManager>();
  manager->CamObj = camera;
  TempGameManager::Instance = manager;
  l.dialogue = Obj("Dialogue").With<DialogueHandling>().Build()->GetComponent<DialogueHandling>();
  l.dialogue->ObjectWhichYouWantToDisable = {l.fpsMain, nullptr, l.hud};
  return l;
}

TEST(DialogueHandling, NextButtonGivesTheCameraItsPlayingDistanceByMode) {
  struct Case {
    const char* label;
    int soldier, sniper;
    float farClip;
  } cases[] = {
      {"soldier", 1, 0, 120},
      {"sniper", 0, 1, 170},
      {"both keys: sniper first", 1, 1, 170},
      {"no mode (a level scene started by hand): the soldier's", 0, 0, 120},
  };
  for (const Case& c : cases) {
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    Level l = MakeLevel();
    engine::PlayerPrefs::SetInt("SoldierMode", c.soldier);
    engine::PlayerPrefs::SetInt("SniperMode", c.sniper);
    TempGameManager::CutsceneOver = false;
    l.dialogue->NextButton();
    auto* cam = l.camera->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(cam->farClipPlane, c.farClip) << c.label;
    EXPECT_TRUE(cam->enabled()) << c.label;
    EXPECT_TRUE(TempGameManager::CutsceneOver) << c.label;
  }
}

TEST(DialogueHandling, NextButtonSwitchesItsListOnAndGivesTheRigItsDispatcherBack) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  Level l = MakeLevel();
  // Stored after the level manager's set-up, which would want a whole level scene.
  engine::PlayerPrefs::SetInt("SoldierMode", 1);
  l.dialogue->NextButton();
  EXPECT_TRUE(l.fpsMain->activeSelf());
  EXPECT_TRUE(l.hud->activeSelf());  // after the empty entry: the walk goes on
  EXPECT_TRUE(l.fpsMain->GetComponent<OptimzeCodeForPlayer2>()->enabled());
  EXPECT_TRUE(l.fpsMain->GetComponent<OptimizeCodeForPlayer>()->playerWeapons->CanPlayChangeSnd);
  EXPECT_FALSE(w.HasError("")) << w.Errors().front();
}

TEST(DialogueHandling, NextButtonStartsARunningTutorial) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  Level l = MakeLevel();
  engine::GameObject* panels = Obj("Tutorial Panels").Inactive().Build();
  auto* tutorial = Obj("Tutorial").With<TutorialHandling>().Build()->GetComponent<TutorialHandling>();
  tutorial->ParentTutorialObj = panels;
  TutorialHandling::Instance = tutorial;
  l.dialogue->NextButton();
  EXPECT_TRUE(panels->activeSelf());
  EXPECT_TRUE(tutorial->MoveTheJoystick);

  // Without a tutorial or a level manager the rest still happens.
  TutorialHandling::Instance = nullptr;
  TempGameManager::Instance = nullptr;
  TempGameManager::CutsceneOver = false;
  l.dialogue->NextButton();
  EXPECT_TRUE(TempGameManager::CutsceneOver);
}

TEST(DialogueHandling, ADialogueEndsOnThePressOnItsLastLineOrAtItsStartWithoutLines) {
  for (int lines : {0, 1, 3}) {
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    Level l = MakeLevel();
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    TempGameManager::CutsceneOver = false;
    l.dialogue->Text.assign(static_cast<std::size_t>(lines), "line");
    l.dialogue->Init();
    auto* second = l.fpsMain->GetComponent<OptimzeCodeForPlayer2>();
    if (lines == 0) {
      EXPECT_TRUE(TempGameManager::CutsceneOver) << "no lines: over at once";
      EXPECT_TRUE(second->enabled());
      EXPECT_FLOAT_EQ(l.camera->GetComponent<engine::Camera>()->farClipPlane, 120);
      continue;
    }
    for (int press = 1; press < lines; ++press) {
      l.dialogue->NextButton();
      EXPECT_FALSE(TempGameManager::CutsceneOver) << lines << " lines, press " << press;
      EXPECT_FALSE(second->enabled());
    }
    l.dialogue->NextButton();
    EXPECT_TRUE(TempGameManager::CutsceneOver) << lines << " lines";
    EXPECT_TRUE(second->enabled());
    EXPECT_EQ(l.dialogue->Counter, lines);
  }
}

TEST(DialogueHandling, TheEndGivesTheSecondDispatcherItNamesBackAndTheRigOfTheLevelCountsAsFPSMain) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  Level l = MakeLevel();
  // A rig under another name, named by the level as its `Control` and listed by the dialogue.
  engine::GameObject* weapons = Obj("Weapons2").With<PlayerWeapons>([](PlayerWeapons& p) { p.CanPlayChangeSnd = false; }).Build();
  engine::GameObject* body = Obj("FPS Player").With<OptimizeCodeForPlayer>().With<OptimzeCodeForPlayer2>().Build();
  body->GetComponent<OptimizeCodeForPlayer>()->playerWeapons = weapons->GetComponent<PlayerWeapons>();
  auto* second = body->GetComponent<OptimzeCodeForPlayer2>();
  second->SetEnabled(false);
  OptimzeCodeForPlayer2::RunUpdate = false;
  TempGameManager::Instance->Control = body;
  l.dialogue->ObjectWhichYouWantToDisable = {body};
  l.dialogue->NextButton();
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(weapons->GetComponent<PlayerWeapons>()->CanPlayChangeSnd);

  // The field alone reaches the dispatcher and lets it run again.
  second->SetEnabled(false);
  OptimzeCodeForPlayer2::RunUpdate = false;
  l.dialogue->ObjectWhichYouWantToDisable.clear();
  l.dialogue->optimizeCodeForPlayer2 = second;
  l.dialogue->Counter = 0;
  l.dialogue->NextButton();
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(OptimzeCodeForPlayer2::RunUpdate);
}

}  // namespace
}  // namespace game
