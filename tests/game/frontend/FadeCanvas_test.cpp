// The panel transition: show, timer, the hand-over by flag, the reset, and the level loading
// screen's single scene load.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "CanvasPanelHandlerRig.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::FadeCanvas;
using menu_rig::AlphaOf;
using menu_rig::MakePanel;

// One panel with every hand-over target wired.
struct Chain {
  // Members are initialised in declaration order, before the constructor body runs, so `self` has
  // to stay above `fade`, which looks up its component on it.
  GameObject* self = MakePanel("Panel");
  std::map<std::string, GameObject*> target;
  FadeCanvas* fade = self->GetComponent<FadeCanvas>();
  Chain() {
    for (const char* name : {"MainMenu", "ModeSelection", "LevelSelection", "LevelSelection_SniperMode",
                             "LevelSelection_TankMode", "WeaponSelection", "DogSelection", "LoadingLevel"}) {
      // The targets start inactive, so one found active later shows that a hand-over took place.
      GameObject* t = GameObject::Create(name);
      t->SetActive(false);
      target[name] = t;
    }
    // Map keys and field names match, so a test can name its expected target by string. A key
    // missing from the list above would make operator[] insert a null pointer, which the tests
    // would then dereference.
    fade->MainMenu = target["MainMenu"];
    fade->ModeSelection = target["ModeSelection"];
    fade->LevelSelection = target["LevelSelection"];
    fade->LevelSelection_SniperMode = target["LevelSelection_SniperMode"];
    fade->LevelSelection_TankMode = target["LevelSelection_TankMode"];
    fade->WeaponSelection = target["WeaponSelection"];
    fade->DogSelection = target["DogSelection"];
    fade->LoadingLevel = target["LoadingLevel"];
  }
};

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override { w.world().CreateScene("MainMenu"); }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

// Each row runs on a chain of its own through two phases. With only the flag set, ten frames must
// leave the panel fully visible; with StartFadeIn set as well, a single frame must show the
// target, clear flag and request, hide the panel and raise FadeOutBool.
TEST_F(Transitions, EachFlagShowsItsTargetIsClearedAndHidesThePanel) {
  struct Case {
    // A pointer to member lets one loop set and read a different bool per row, as in
    // `chain.fade->*c.flag`.
    bool FadeCanvas::*flag;
    const char* target;
    bool hidesSoldierList;
  };
  const Case cases[] = {
      {&FadeCanvas::LoadingToMenu, "MainMenu", false},
      {&FadeCanvas::MenuToModeSelection, "ModeSelection", false},
      {&FadeCanvas::ModeToLevelSelection, "LevelSelection", false},
      {&FadeCanvas::ModeToLevelSelectionSniperMode, "LevelSelection_SniperMode", true},
      {&FadeCanvas::ModeToLevelSectionTankMode, "LevelSelection_TankMode", true},
      {&FadeCanvas::MenuToLevelSelection, "LevelSelection", false},
      {&FadeCanvas::LevelSelectionToWeaponSelection, "WeaponSelection", false},
      {&FadeCanvas::WeaponSelectionToDogSelection, "DogSelection", false},
      {&FadeCanvas::DogSelectionToLoading, "LoadingLevel", false},
  };
  for (const Case& c : cases) {
    Chain chain;
    // For the sniper and tank rows the level list is switched on first, so that finding it
    // inactive after the hand-over proves the panel hid it.
    if (c.hidesSoldierList) chain.target["LevelSelection"]->SetActive(true);
    chain.fade->*c.flag = true;
    w.StepFrames(10);  // shown, timer over
    EXPECT_TRUE(chain.self->activeSelf()) << c.target << ": no hand-over before it is asked for";
    EXPECT_EQ(AlphaOf(chain.self), 1.0f);
    chain.fade->StartFadeIn = true;
    w.StepFrames(1);
    EXPECT_TRUE(chain.target[c.target]->activeSelf()) << c.target;
    EXPECT_FALSE(chain.fade->*c.flag) << c.target;
    EXPECT_FALSE(chain.self->activeSelf()) << c.target;
    EXPECT_FALSE(chain.fade->StartFadeIn) << c.target;
    EXPECT_TRUE(chain.fade->FadeOutBool) << c.target;
    if (c.hidesSoldierList) {
      EXPECT_FALSE(chain.target["LevelSelection"]->activeSelf()) << c.target;
    }
    for (const auto& [name, t] : chain.target) {
      if (name != c.target && name != "LevelSelection") {
        EXPECT_FALSE(t->activeSelf()) << c.target << " also showed " << name;
      }
    }
  }
}

// The tank flag is assigned first here, yet LevelSelection is the target shown, so the order is
// the one FadeCanvas checks its flags in, not the order they were set. Only the flag acted on is
// cleared; the other stays pending until another request comes.
TEST_F(Transitions, TheFirstSetFlagActsAndTheNextRequestUsesTheNext) {
  Chain chain;
  chain.fade->ModeToLevelSectionTankMode = true;
  chain.fade->ModeToLevelSelection = true;
  chain.fade->StartFadeIn = true;
  w.StepFrames(10);
  EXPECT_TRUE(chain.target["LevelSelection"]->activeSelf());
  EXPECT_FALSE(chain.target["LevelSelection_TankMode"]->activeSelf());
  EXPECT_TRUE(chain.fade->ModeToLevelSectionTankMode);
  // The first hand-over hid the panel and its request was used up, so the panel must be shown
  // again and StartFadeIn raised again before the tank flag can act. Hiding the level list first
  // puts the targets back to their starting state.
  chain.target["LevelSelection"]->SetActive(false);
  chain.self->SetActive(true);
  chain.fade->StartFadeIn = true;
  w.StepFrames(10);
  EXPECT_TRUE(chain.target["LevelSelection_TankMode"]->activeSelf());
  EXPECT_FALSE(chain.fade->ModeToLevelSectionTankMode);
}

// StartFadeIn asks for the hand-over but does not cut the timer short. With 0.5 s at Speed 1, the
// panel is still up after 0.4 s and gone by 0.6 s. The second half raises the request long after
// the timer has passed zero, where one frame is enough.
TEST_F(Transitions, ARequestWaitsForTheTimerAndALongShownPanelHandsOverAtOnce) {
  Chain chain;
  chain.fade->time = 0.5f;
  chain.fade->Speed = 1;
  chain.fade->LoadingToMenu = true;
  chain.fade->StartFadeIn = true;  // asked for at once
  w.StepSeconds(0.4f);
  EXPECT_TRUE(chain.self->activeSelf()) << "the timer is still running";
  w.StepSeconds(0.2f);
  EXPECT_FALSE(chain.self->activeSelf());
  EXPECT_TRUE(chain.target["MainMenu"]->activeSelf());

  // A second, unrelated panel in the same world; the first one is already inactive by now.
  Chain late;
  late.fade->time = 0.5f;
  late.fade->MenuToModeSelection = true;
  w.StepSeconds(2);
  EXPECT_LT(late.fade->time, 0) << "the timer runs below zero while nobody asks";
  late.fade->StartFadeIn = true;
  w.StepFrames(1);
  EXPECT_FALSE(late.self->activeSelf());
  EXPECT_TRUE(late.target["ModeSelection"]->activeSelf());
}

// With no flag set there is no target to go to. The request still turns the alpha to 0, but the
// panel stays active and StartFadeIn stays set, since it is only the hand-over that clears it.
TEST_F(Transitions, ARequestWithNoFlagLeavesThePanelEnabledButInvisible) {
  Chain chain;
  w.StepFrames(10);
  chain.fade->StartFadeIn = true;
  w.StepFrames(10);
  EXPECT_TRUE(chain.self->activeSelf());
  EXPECT_EQ(AlphaOf(chain.self), 0.0f);
  EXPECT_TRUE(chain.fade->StartFadeIn);
  for (const auto& [name, t] : chain.target) EXPECT_FALSE(t->activeSelf()) << name;
}

// A hand-over leaves alpha 0 and puts the timer back to its wired 0.5 s. Showing the panel again
// then takes OriginalState, which must undo FadeOutBool, and one frame, which brings alpha to 1
// and takes a single frame time off the 0.5 s.
TEST_F(Transitions, APanelShownAgainAfterTheResetIsVisibleNextFrameWithItsTimerRestarted) {
  Chain chain;
  chain.fade->time = 0.5f;
  chain.fade->LoadingToMenu = true;
  // One second outlasts the 0.5 s timer, so the request below is answered within one frame.
  w.StepSeconds(1);
  chain.fade->StartFadeIn = true;
  w.StepFrames(1);
  ASSERT_FALSE(chain.self->activeSelf());
  EXPECT_EQ(AlphaOf(chain.self), 0.0f);
  EXPECT_FLOAT_EQ(chain.fade->time, 0.5f);

  chain.fade->OriginalState();
  chain.self->SetActive(true);
  w.StepFrames(1);
  EXPECT_EQ(AlphaOf(chain.self), 1.0f);
  EXPECT_FALSE(chain.fade->FadeOutBool);
  EXPECT_NEAR(chain.fade->time, 0.5f - w.dt(), 1e-5);
}

// A panel that keeps its alpha still hands over when asked; otherwise the menu would stop on it.
TEST_F(Transitions, APanelThatKeepsItsAlphaStillHandsOver) {
  // Both ends are tried because the hand-over must not depend on the alpha: with DonotFade set, a
  // panel at 0 stays at 0 and one at 1 stays at 1, and both still give way to the menu.
  for (float alpha : {0.0f, 1.0f}) {
    Chain chain;
    chain.fade->DonotFade = true;
    chain.self->GetComponent<engine::CanvasGroup>()->SetAlpha(alpha);
    chain.fade->LoadingToMenu = true;
    w.StepFrames(10);
    chain.fade->StartFadeIn = true;
    w.StepFrames(1);
    EXPECT_EQ(AlphaOf(chain.self), alpha);
    EXPECT_TRUE(chain.target["MainMenu"]->activeSelf()) << "alpha " << alpha;
    EXPECT_FALSE(chain.self->activeSelf()) << "alpha " << alpha;
  }
}

class LevelLoadingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build list and both scene files have to exist before the load in the last line, and "2"
    // must be listed because the tests start it by that name.
    w.WriteBuildList({"MainMenu", "2"});
    w.WriteScene("MainMenu", R"({ "objects": [ { "name": "MenuRoot" } ] })");
    w.WriteScene("2", R"({ "objects": [ { "name": "LevelRoot" } ] })");
    w.world().LoadSceneNow("MainMenu");
  }
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

TEST_F(LevelLoadingScreen, StartsTheStoredLevelSceneOnce) {
  auto* ads = GameObject::Create("Ads")->AddComponent<menu_rig::WatchedAds>();
  // Without this the advert object would go with the menu scene, and reading `ads->shown` after
  // the level load would use a dead pointer.
  engine::DontDestroyOnLoad(ads->gameObject());  // the advert manager lives on across loads
  GameObject* screen = MakePanel("LoadingLevelSelection");
  auto* fade = screen->GetComponent<FadeCanvas>();
  fade->LoadingToLevel = true;
  PlayerPrefs::SetString("LevelName", "2");
  PlayerPrefs::SetInt("FirstTime", 0);
  int loads = 0;
  engine::SceneManager::AddSceneLoaded([&](engine::Scene* s, engine::LoadSceneMode) {
    if (s->name() == "2") ++loads;
  });
  int firstTimeWrites = 0;
  // The listener counts writes rather than comparing values, since a second write of the same 1
  // would not show in the stored value. It captures a local by reference, hence the removal by
  // token below.
  const int token = PlayerPrefs::AddWriteListener([&](const std::string& key, const nlohmann::json&) {
    if (key == "FirstTime") ++firstTimeWrites;
  });
  // The second batch of frames gives a repeated load, advert or write the chance to show up in the
  // counters.
  w.StepFrames(8);  // the asynchronous load takes a few frames; the screen stays meanwhile
  w.StepFrames(8);
  PlayerPrefs::RemoveWriteListener(token);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(firstTimeWrites, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "2");
}

// StartFadeIn is never set here: LoadingToLevel acts by itself and is cleared once the load has
// been started. The Ref is checked before `screen` is used, because a finished load would have
// removed the panel along with its scene.
TEST_F(LevelLoadingScreen, KeepsShowingWhileTheLoadRunsAndNeedsNoRequest) {
  GameObject* screen = MakePanel("LoadingLevelSelection");
  engine::Ref<GameObject> alive = screen;
  auto* fade = screen->GetComponent<FadeCanvas>();
  fade->LoadingToLevel = true;
  PlayerPrefs::SetString("LevelName", "2");
  w.StepFrames(4);
  EXPECT_FALSE(fade->LoadingToLevel);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(AlphaOf(screen), 1.0f);
}

TEST_F(LevelLoadingScreen, ARequestOnAPanelThatReloadsTheMenuStoresPanelZero) {
  GameObject* panel = MakePanel("Settings");
  auto* fade = panel->GetComponent<FadeCanvas>();
  fade->BeforeLoadingToLoading = true;
  // A non-zero start value makes the 0 expected below proof of a write.
  PlayerPrefs::SetInt("PanelNumber", 4);
  int loads = 0;
  // Registered after the fixture has loaded the menu, so the count covers only the reload that the
  // request causes.
  engine::SceneManager::AddSceneLoaded([&](engine::Scene* s, engine::LoadSceneMode) {
    if (s->name() == "MainMenu") ++loads;
  });
  w.StepFrames(3);
  fade->StartFadeIn = true;
  w.StepFrames(10);
  EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 0);
  EXPECT_EQ(loads, 1);
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

}  // namespace
