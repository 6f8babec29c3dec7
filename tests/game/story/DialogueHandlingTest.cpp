// Which key each briefing line takes; and the end of the level-start dialogue hands the level to the player: the cutscene is over, the
// player camera gets its playing distance by mode, its list comes back on ("FPS Main" with its
// weapon-change sound and second dispatcher) and a running tutorial gets its first step.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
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

TEST(DialogueHandling, EachLineTakesItsKeyFromTheModeTheLevelAndItsPlace) {
  struct Case {
    int soldier, sniper, level, counter;  // counter 0 is the first line
    const char* key;                       // " ": no lookup
  } cases[] = {
      {1, 0, 1, 0, "leveloo"},         {1, 0, 1, 1, "levelot"},          {1, 0, 1, 4, "levelot"},
      {1, 0, 2, 0, "leveltro"},        {0, 1, 2, 0, "Slevelto"},         {1, 0, 3, 0, "levelto"},
      {0, 1, 3, 0, "Sleveltro"},       {1, 0, 3, 1, "leveltrt"},         {1, 0, 3, 2, "levelttt"},
      {1, 0, 3, 5, "levelttt"},        {1, 0, 4, 1, "levelfot"},         {1, 0, 4, 2, "levelfott"},
      {0, 1, 2, 1, "leveltt"},         {0, 1, 12, 0, " "},               {0, 1, 11, 0, "Slevelelo"},
      {1, 1, 5, 0, "levelfio"},        {0, 0, 5, 0, " "},                {0, 0, 5, 1, "levelfit"},
      {1, 0, 31, 0, "levelthirtyone"}, {1, 0, 31, 1, "levelfifty"},      {1, 0, 34, 0, "levelthirtyFour"},
      {1, 0, 32, 1, " "},              {1, 0, 36, 3, " "},               {1, 0, 0, 0, " "},
      {1, 0, 37, 1, " "},
  };
  for (const Case& c : cases) {
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    engine::GameObject* label = Obj("Line").With<engine::Text>().With<Localize>().Build();
    auto* dialogue = Obj("Dialogue").With<DialogueHandling>().Build()->GetComponent<DialogueHandling>();
    dialogue->TextObj = label;
    engine::PlayerPrefs::SetInt("SoldierMode", c.soldier);
    engine::PlayerPrefs::SetInt("SniperMode", c.sniper);
    engine::PlayerPrefs::SetInt("LevelSelected", c.level);
    auto* localize = label->GetComponent<Localize>();
    localize->localizationKey = "untouched";
    dialogue->Counter = c.counter;
    const std::string shown = c.counter == 0 ? dialogue->BeforeNextLocalization() : dialogue->AfterNextLocalization();
    const std::string where = std::to_string(c.level) + "/" + std::to_string(c.counter) + " mode " +
                              std::to_string(c.soldier) + std::to_string(c.sniper);
    if (std::string(c.key) == " ") {
      EXPECT_EQ(shown, " ") << where;
      EXPECT_EQ(localize->localizationKey, "untouched") << where;
    } else {
      EXPECT_EQ(localize->localizationKey, c.key) << where;
    }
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
