// The button handler on the shipped level scene "1": the stored menu settings applied when the
// scene starts, the settings buttons, pause and resume, the end-screen buttons, the rate-us
// prompt and the back key; the tank's rewarded refill on a small rig.
#include <gtest/gtest.h>

#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/ButtonScriptRig.h"
#include "game/ads_content/AdsManager_Mediation.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/EnemyAI.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/frontend/ButtonScript.h"
#include "game/missions/ButtonController.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/missions/TutorialHandling.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/PlayerHealth1.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace buttonscript_test {

using engine::GameObject;
using engine::PlayerPrefs;
using game::AdsManager_Mediation;
using game::ButtonScript;
using testing_support::Obj;

// An advert manager that writes down what it is asked and answers rewarded requests as told.
struct WatchingAds : AdsManager_Mediation {
  // Reward and NoReward answer before ShowRewardedAd returns, Throw raises out of the request, and
  // Never keeps the callback in pending so that a test can run it later.
  enum class Answer { Reward, NoReward, Throw, Never };
  std::vector<std::string> calls;
  Answer answer = Answer::Reward;
  // The call is recorded before the throw, so a failing banner request still shows up in calls.
  bool throwOnBanner = false;
  // Filled by the Never answer alone. It stays empty in the other cases, so a test has to check it
  // before calling it.
  std::function<void(bool)> pending;

  void ShowBanner(BannerType type, BannerPosition pos) override {
    // The entry is the name followed by the enum values, type first and then position: type 1 at
    // position 3 becomes "ShowBanner 1 3", the text the pause test compares with.
    calls.push_back("ShowBanner " + std::to_string(static_cast<int>(type)) + " " + std::to_string(static_cast<int>(pos)));
    if (throwOnBanner) throw std::runtime_error("no banner");
  }
  void HideBanner(BannerType type) override {
    calls.push_back("HideBanner " + std::to_string(static_cast<int>(type)));
    if (throwOnBanner) throw std::runtime_error("no banner");
  }
  void ShowRewardedAd(const std::function<void(bool)>& actionAfterAd) override {
    calls.push_back("ShowRewardedAd");
    switch (answer) {
      case Answer::Reward: actionAfterAd(true); break;
      case Answer::NoReward: actionAfterAd(false); break;
      case Answer::Throw: throw std::runtime_error("request failed");
      case Answer::Never: pending = actionAfterAd; break;
    }
  }
};

// Keeps pause and resume requests in one list, so a test checks their order as well as their
// number.
struct WatchingSpeak : game::PlayerCharacterSpeak {
  std::vector<std::string> calls;
  void PauseVoiceOver() override { calls.push_back("Pause"); }
  void ResumeVoiceOver() override { calls.push_back("Resume"); }
};

// An object by its path from an active root, inactive ones included.
GameObject* At(const std::string& path) {
  // Only the part before the first slash is looked up globally; the rest is resolved from that
  // root's transform. "Pause Menu/SettingPanel/Easy" becomes the root "Pause Menu" and the child
  // path "SettingPanel/Easy". A path with no slash is the root itself, and a missing root or child
  // gives null.
  const auto slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// Reads the Text on the button's first child, so the label has to stay the first child in the
// scene. A missing button throws with its path, which fails the test with a readable message
// instead of a null dereference.
engine::Color LabelColour(const char* buttonPath) {
  GameObject* button = At(buttonPath);
  if (!button) throw std::runtime_error(std::string("no ") + buttonPath);
  return button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->color;
}
// The comparison is exact, alpha included, so a nearly red or half transparent label counts as
// neither Red nor White.
bool Red(const char* path) {
  const engine::Color c = LabelColour(path);
  return c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1;
}
bool White(const char* path) {
  const engine::Color c = LabelColour(path);
  return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}

// The tests compare these paths by pointer, not by text, to decide which label should be red. The
// tables must therefore use these constants; the same path typed again as a literal need not have
// the same address.
constexpr const char* kEasy = "Pause Menu/SettingPanel/Easy";
constexpr const char* kMedium = "Pause Menu/SettingPanel/Medium";
constexpr const char* kHard = "Pause Menu/SettingPanel/Hard";
constexpr const char* kNormal = "Pause Menu/SettingPanel/Normal";
constexpr const char* kHigh = "Pause Menu/SettingPanel/High";
constexpr const char* kUltra = "Pause Menu/SettingPanel/Ultra";

// Tests choose between Load, which stops right after the scene is loaded, and Start, which also
// installs the watchers and runs one frame. Preferences meant for the scene start have to be
// stored before either is called.
class LevelButtons : public ::testing::Test {
 protected:
  void SetUp() override { frontend_test::UseShippedContentWithEmptyMenus(w); }

  // Runs no frame, so whatever a test checks directly afterwards must have been applied during the
  // load itself. Each load brings a new handler, so a pointer from an earlier load must not be
  // used again.
  ButtonScript* Load() {
    w.world().LoadSceneNow("1");
    return ButtonScript::Instance.get();
  }
  // Loads the level, lets its first frame run and puts the watchers in place.
  ButtonScript* Start() {
    ButtonScript* buttons = Load();
    ads = Obj("Ads").With<WatchingAds>().Build()->GetComponent<WatchingAds>();
    AdsManager_Mediation::Instance = ads;  // in place of the scene's own
    speak = Obj("Speech").With<WatchingSpeak>().Build()->GetComponent<WatchingSpeak>();
    game::PlayerCharacterSpeak::Instance = speak;
    // The watchers are in place before this frame, so requests made during it reach them and not
    // the scene's own objects.
    w.StepFrames(1);
    // Drops the load of level "1" itself, which leaves names holding just the loads the test
    // causes.
    loads.names.clear();
    return buttons;
  }
  // A wrong path gives false, as does a click that the button does not accept, so wrapping it in
  // ASSERT_TRUE catches both.
  static bool Click(const std::string& path) {
    GameObject* go = At(path);
    return go && go->GetComponent<engine::Button>()->Click();
  }
  static float HudAlpha() {
    return game::TempGameManager::Instance->HUDCanvas->GetComponent<engine::CanvasGroup>()->alpha();
  }

  // The order matters: members are destroyed in reverse, so loads unsubscribes from the scene
  // manager while the world still exists.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  frontend_test::SceneLoads loads;
  WatchingAds* ads = nullptr;
  WatchingSpeak* speak = nullptr;
};

TEST_F(LevelButtons, TheSceneStartAppliesTheStoredDifficultySoundMusicAndGraphics) {
  struct Case {
    // Sound and music are stored the other way round from a plain flag: 0 is on and 1 is off. In
    // the second row sound 1 expects the toggle off and volume 0, and the third row mixes sound 0
    // with music 1 to show that the two are independent.
    int difficulty, sound, music, graphics;
    float sight, offset;
    const char* redDifficulty;  // nullptr: none coloured
    int toggleOn;               // -1: left as the scene has it
    float volume;
    int musicOn;                // -1: left as the scene has it
    // An unknown graphics value ends as Ultra. With 7 stored before the load, the key reads 2
    // after the first frame, quality is 5 and the Ultra label is red.
    int quality, storedGraphics;
    const char* redGraphics;
  } cases[] = {
      {0, 0, 0, 0, 25, 1.0f, kEasy, 1, 1, 1, 0, 0, kNormal},
      {1, 1, 1, 1, 30, 0.6f, kMedium, 0, 0, 0, 3, 1, kHigh},
      {2, 0, 1, 2, 40, 0.3f, kHard, 1, 1, 0, 5, 2, kUltra},
      // Other values change nothing here (the listener volume is the level set-up's own).
      {5, 3, 3, 7, 99, 9.0f, nullptr, -1, 1, -1, 5, 2, kUltra},
      {-1, -1, -1, -1, 99, 9.0f, nullptr, -1, 1, -1, 5, 2, kUltra},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", graphics " + std::to_string(c.graphics));
    PlayerPrefs::SetInt("DifficultLevel", c.difficulty);
    PlayerPrefs::SetInt("Sound1", c.sound);
    PlayerPrefs::SetInt("Music1", c.music);
    PlayerPrefs::SetInt("GraphicsLevel", c.graphics);
    // 99 and 9 are values that no difficulty sets. If they survive the load, the stored difficulty
    // was ignored, as the rows with 5 and -1 expect.
    game::EnemyAI::sightDistance = 99;
    game::AttackBehavior::baseOffset = game::AttackBehavior::selectedBaseOffset = 9;
    // Half volume is neither of the expected results, so both 0 and 1 prove that the load wrote
    // the volume.
    engine::AudioListener::volume = 0.5f;
    // Starts from stopped time, as after leaving a paused level, so the 1 expected below has to
    // come from the scene start.
    engine::Time::timeScale = 0;
    ButtonScript* buttons = Load();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FLOAT_EQ(game::EnemyAI::sightDistance, c.sight);
    EXPECT_FLOAT_EQ(game::AttackBehavior::baseOffset, c.offset);
    EXPECT_FLOAT_EQ(game::AttackBehavior::selectedBaseOffset, c.offset);
    // A null redDifficulty equals none of the three pointers, so for unknown difficulties this
    // loop requires that no label is red.
    for (const char* b : {kEasy, kMedium, kHard}) EXPECT_EQ(Red(b), c.redDifficulty == b) << b;
    auto* soundToggle = At("Pause Menu/SettingPanel/Sound")->GetComponent<engine::Toggle>();
    auto* musicToggle = At("Pause Menu/SettingPanel/Music")->GetComponent<engine::Toggle>();
    if (c.toggleOn >= 0) {
      EXPECT_EQ(soundToggle->isOn(), c.toggleOn == 1);
    }
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, c.volume);
    auto* music = GameObject::Find("Level Music")->GetComponent<engine::AudioSource>();
    if (c.musicOn >= 0) {
      EXPECT_EQ(musicToggle->isOn(), c.musicOn == 1);
      EXPECT_EQ(music->enabled(), c.musicOn == 1);
    } else {
      EXPECT_TRUE(musicToggle->isOn());
      EXPECT_TRUE(music->enabled());
    }
    // Difficulty, sound and music were checked straight after the load; the graphics choice is
    // checked after one frame, so it may be applied as late as that.
    w.StepFrames(1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_EQ(PlayerPrefs::GetInt("GraphicsLevel"), c.storedGraphics);
    for (const char* b : {kNormal, kHigh, kUltra}) EXPECT_EQ(Red(b), c.redGraphics == b) << b;
  }
}

// Difficulty 2 is stored first so that the scene start sets the selected offset to 0.3. The clicks
// then change baseOffset but must leave selectedBaseOffset at that value.
TEST_F(LevelButtons, TheSettingsButtonsStoreTheirChoiceAndColourTheirLabels) {
  PlayerPrefs::SetInt("DifficultLevel", 2);
  Start();
  ASSERT_TRUE(Click("Pause Menu/PauseButton"));
  ASSERT_TRUE(Click("Pause Menu/PausePanel/Settings"));
  struct Case {
    const char* button;
    // The sight distances for a click are not those of the scene start: Easy gives 20 here but 25
    // when it is loaded from the stored setting, Medium 25 against 30 and Hard 30 against 40. The
    // offsets are the same in both tables.
    float sight, offset;
    int stored;
  } difficulties[] = {{kEasy, 20, 1.0f, 0}, {kMedium, 25, 0.6f, 1}, {kHard, 30, 0.3f, 2}};
  for (const auto& c : difficulties) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Click(c.button));
    EXPECT_FLOAT_EQ(game::EnemyAI::sightDistance, c.sight);
    EXPECT_FLOAT_EQ(game::AttackBehavior::baseOffset, c.offset);
    EXPECT_FLOAT_EQ(game::AttackBehavior::selectedBaseOffset, 0.3f) << "the scene start's spread stays";
    EXPECT_EQ(PlayerPrefs::GetInt("DifficultLevel"), c.stored);
    // The labels not chosen must be exactly white, so a click also has to clear the red left by
    // the previous choice.
    for (const char* b : {kEasy, kMedium, kHard}) EXPECT_TRUE(b == c.button ? Red(b) : White(b)) << b;
  }
  struct GraphicsCase {
    const char* button;
    int quality, stored;
  } graphics[] = {{kUltra, 5, 2}, {kNormal, 0, 0}, {kHigh, 3, 1}};
  for (const auto& c : graphics) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_EQ(PlayerPrefs::GetInt("GraphicsLevel"), c.stored);
    for (const char* b : {kNormal, kHigh, kUltra}) EXPECT_TRUE(b == c.button ? Red(b) : White(b)) << b;
  }
}

TEST_F(LevelButtons, TheSoundAndMusicTogglesStoreTheMenuKeysAndEndTheTutorialsSensitivityStep) {
  ButtonScript* buttons = Start();
  auto* tutorial = Obj("Tutorial").With<game::TutorialHandling>().Build()->GetComponent<game::TutorialHandling>();
  // Gives the new tutorial its first frame before the flag is raised, so its start-up falls before
  // the step being tested.
  w.StepFrames(1);
  tutorial->SensitivityAdjust = true;
  auto* soundToggle = buttons->SoundToggleObj->GetComponent<engine::Toggle>();
  // The toggle and the handler's argument are moved together, as they belong together in the
  // stored setting: off goes with 1, on with 0.
  soundToggle->SetIsOn(false);
  buttons->SoundToggleButton(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Sound1"), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);
  EXPECT_FALSE(tutorial->SensitivityAdjust);
  soundToggle->SetIsOn(true);
  buttons->SoundToggleButton(0);
  EXPECT_EQ(PlayerPrefs::GetInt("Sound1"), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1);

  auto* music = GameObject::Find("Level Music")->GetComponent<engine::AudioSource>();
  buttons->MusicToggleObj->GetComponent<engine::Toggle>()->SetIsOn(false);
  buttons->MusicToggleButton(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Music1"), 1);
  EXPECT_FALSE(music->enabled());
  // Music is off by the player's choice at this point. The call turns the source on for now
  // without touching the key, so the choice still holds at the next load.
  buttons->EnableMusicBecauseOfActionCam();
  EXPECT_TRUE(music->enabled());
  EXPECT_EQ(PlayerPrefs::GetInt("Music1"), 1) << "the action camera leaves the setting alone";
}

// Pausing touches time, sound, HUD, panel, banner and voice, and resuming has to undo each of
// them. The call lists are not cleared in between, so the second comparison also shows that
// nothing was asked twice.
TEST_F(LevelButtons, PauseStopsTheLevelAndResumeGivesItBack) {
  Start();
  ASSERT_TRUE(Click("Pause Menu/PauseButton"));
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);
  EXPECT_FLOAT_EQ(HudAlpha(), 0);
  EXPECT_TRUE(At("Pause Menu/PausePanel")->activeSelf());
  EXPECT_EQ(ads->calls, std::vector<std::string>{"ShowBanner 1 3"});
  EXPECT_EQ(speak->calls, std::vector<std::string>{"Pause"});
  // Steps a second with the time scale at zero, so Resume has to work from a level that has really
  // stood still.
  w.StepSeconds(1);
  ASSERT_TRUE(Click("Pause Menu/PausePanel/Resume"));
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1);
  EXPECT_FLOAT_EQ(HudAlpha(), 1);
  EXPECT_FALSE(At("Pause Menu/PausePanel")->activeSelf());
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowBanner 1 3", "HideBanner 1"}));
  EXPECT_EQ(speak->calls, (std::vector<std::string>{"Pause", "Resume"}));
}

// Resume has to go by the stored setting: putting the volume back to 1 unconditionally would pass
// the previous test but fail here.
TEST_F(LevelButtons, ResumeKeepsTheSoundOffWhenThePlayerTurnedItOff) {
  PlayerPrefs::SetInt("Sound1", 1);
  Start();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);
  ASSERT_TRUE(Click("Pause Menu/PauseButton"));
  ASSERT_TRUE(Click("Pause Menu/PausePanel/Resume"));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0);
  EXPECT_EQ(engine::Time::timeScale, 1);
}

// Soldier level 1 alone leads on, storing level 2 and loading scene "3". Soldier level 5, sniper
// level 1 and no mode at all keep their level, store panel 4 and load the menu.
TEST_F(LevelButtons, NextGoesFromSoldierLevelOneToLevelTwoAndFromAnyOtherLevelToTheMenu) {
  struct Case {
    int soldier, sniper, level;
    const char* scene;
    int levelAfter, panel;  // panel -1: not written
  } cases[] = {{1, 0, 1, "3", 2, -1}, {1, 0, 5, "MainMenu", 5, 4}, {0, 1, 1, "MainMenu", 1, 4}, {0, 0, 1, "MainMenu", 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.soldier) + " " + std::to_string(c.level));
    // Clears what the previous case stored, above all PanelNumber, whose absence is part of the
    // first case's result.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("SoldierMode", c.soldier);
    PlayerPrefs::SetInt("SniperMode", c.sniper);
    PlayerPrefs::SetInt("LevelSelected", c.level);
    ButtonScript* buttons = Start();
    buttons->NextButton();
    // One press asks for the same banner to be hidden twice, and the exact list pins that number.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner 1", "HideBanner 1"}));
    EXPECT_TRUE(game::GameOverAndCompleteHandler::Instance->GameCompleteNextLoading->activeSelf());
    EXPECT_TRUE(game::GameOverAndCompleteHandler::Instance->GameOverNextLoading->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), c.levelAfter);
    if (c.panel < 0) {
      // HasKey separates a key that was never written from one stored as 0, which reading the
      // number could not do.
      EXPECT_FALSE(PlayerPrefs::HasKey("PanelNumber"));
    } else {
      EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), c.panel);
    }
    // The load does not have to happen inside NextButton; six frames are allowed for it, and the
    // list must then hold exactly one scene.
    w.StepFrames(6);
    EXPECT_EQ(loads.names, std::vector<std::string>{c.scene});
  }
}

TEST_F(LevelButtons, RetryReloadsTheLevelWithoutTheDogAndMainMenuGoesHome) {
  PlayerPrefs::SetInt("SoldierMode", 1);
  PlayerPrefs::SetInt("LevelSelected", 5);
  ButtonScript* buttons = Start();
  ASSERT_TRUE(game::ButtonController::Instance);
  // A Ref turns false once its object is destroyed, which is how the test sees the dog go. A plain
  // pointer could not be checked after that.
  engine::Ref<GameObject> dog = GameObject::Find("Dog");
  ASSERT_TRUE(dog);
  game::ButtonController::Instance->Dog = dog;
  // Pause sets the time scale and the HUD alpha to 0, so the values of 1 checked after Retry show
  // that Retry restored them before the scene was replaced.
  buttons->Pause();
  buttons->Retry();
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FLOAT_EQ(HudAlpha(), 1);
  EXPECT_TRUE(buttons->LoadingPanel->activeSelf());
  w.StepFrames(1);
  EXPECT_FALSE(dog) << "the dog goes before the reload";
  w.StepFrames(5);
  EXPECT_EQ(loads.names, std::vector<std::string>{"1"});

  loads.names.clear();
  // The reload replaced the level's objects, so the handler is fetched again; the earlier pointer
  // belongs to the scene that is gone.
  buttons = ButtonScript::Instance.get();
  buttons->Pause();
  // Starts from 4, the value NextButton stores, so the 0 read below shows that MainMenu really
  // wrote the key.
  PlayerPrefs::SetInt("PanelNumber", 4);
  buttons->MainMenu();
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 0);
  w.StepFrames(6);
  EXPECT_EQ(loads.names, std::vector<std::string>{"MainMenu"});
}

TEST_F(LevelButtons, TheBackKeyLeavesAPausedLevelForTheMenuWithTimeAndNoBanner) {
  Start();
  ASSERT_TRUE(Click("Pause Menu/PauseButton"));
  // Forgets the banner shown by pausing, so the list below holds only what the back key causes.
  ads->calls.clear();
  // The key is set on the input system and seen in the next frame, so nothing has happened until
  // the step below.
  w.world().GetSystem<engine::InputSystem>().SetKey(engine::KeyCode::Escape, true);
  w.StepFrames(1);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(ads->calls, std::vector<std::string>{"HideBanner 1"});
  // Leaving by the back key stores no panel at all, unlike MainMenu, which stores 0.
  EXPECT_FALSE(PlayerPrefs::HasKey("PanelNumber"));
  w.StepFrames(2);
  EXPECT_EQ(loads.names, std::vector<std::string>{"MainMenu"});
}

// Either answer to the prompt adds the points and goes on to the completion screen. Soldier level
// 3 is worth 350, so 100 becomes 450 in both rounds; what differs is the UserRateIt key and the
// store page.
TEST_F(LevelButtons, TheRatePromptAddsTheLevelsPointsEvenWhenTheBannerCallFails) {
  for (const char* handler : {"No_RateUs", "RateUsButton"}) {
    SCOPED_TRACE(handler);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("SoldierMode", 1);
    PlayerPrefs::SetInt("LevelSelected", 3);
    PlayerPrefs::SetFloat("Points", 100);
    ButtonScript* buttons = Start();
    // Set after Start, so the level's first frame still runs with a working banner and only the
    // prompt's own call fails.
    ads->throwOnBanner = true;
    auto& end = game::GameOverAndCompleteHandler::Instance;
    ASSERT_TRUE(end);
    // Puts both panels in the opposite of the expected state, so the checks below cannot pass on
    // the scene's defaults.
    end->InnerGameComplete->SetActive(false);
    buttons->RateUsPanel->SetActive(true);
    if (std::string(handler) == "No_RateUs") {
      buttons->No_RateUs();
      EXPECT_FALSE(PlayerPrefs::HasKey("UserRateIt"));
    } else {
      buttons->RateUsButton();
      EXPECT_EQ(PlayerPrefs::GetInt("UserRateIt"), 1);
      EXPECT_EQ(engine::Application::lastOpenedURL(),
                "https://store.example.com/store/apps/details?id=com.kestrel.ww2shooter");
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Points"), 450);
    EXPECT_TRUE(end->InnerGameComplete->activeSelf());
    EXPECT_TRUE(end->GameComplete->activeSelf());
    EXPECT_FALSE(buttons->RateUsPanel->activeSelf());
    // True stands for a closed panel here, so the next toggle would open it.
    EXPECT_TRUE(buttons->RateOn);
  }
}

TEST_F(LevelButtons, TheBackToLanguageButtonAndTheStorePagesUseTheirSettings) {
  ButtonScript* buttons = Start();
  // The id has characters with a meaning inside a query: the space has to become %20, & %26 and =
  // %3D, while dots stay. Unescaped, the & would end the id and start another parameter.
  buttons->GameAd("com.other game&x=1");
  EXPECT_EQ(engine::Application::lastOpenedURL(),
            "https://store.example.com/store/apps/details?id=com.other%20game%26x%3D1");
  buttons->MainMenuBackButton();
  EXPECT_EQ(PlayerPrefs::GetInt("MainMenuBackButtonIsPressed"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LanguageIsSet"), 0);
  w.StepFrames(2);
  EXPECT_EQ(loads.names, std::vector<std::string>{"Language"});
}

// The tank's refill question, on the handler alone (no tank level is built yet).
class TankRefill : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("tank");
    GameObject* root = Obj("Canvas").Children({
        Obj("Buttons").With<ButtonScript>(),
        Obj("Health").With<game::PlayerHealth1>(),
        Obj("Bar").With<engine::Image>(),
        Obj("WatchAddButton"),
        Obj("Question").Inactive(),
        Obj("Black").Inactive(),
        Obj("Joystick"),
    }).Build();
    // Children are fetched by their position in the list above, so adding or moving an entry there
    // means changing these indexes.
    auto child = [&](int i) { return root->transform()->GetChild(i)->gameObject(); };
    buttons = child(0)->GetComponent<ButtonScript>();
    health = child(1)->GetComponent<game::PlayerHealth1>();
    health->HealthBar = child(2)->GetComponent<engine::Image>();
    buttons->WatchAddButton = child(3);
    buttons->RewardedAdsHandlerPanel = child(4);
    buttons->RewardedBlackPanel = child(5);
    buttons->Deactivate_RewardedAdsObj = {child(6)};
    game::PlayerHealth1::Instance = health;
    // The first frame runs before the bar is set to 0.3, so start-up code cannot overwrite the
    // starting value of the tests.
    w.StepFrames(1);
    health->HealthBar->SetFillAmount(0.3f);
  }
  // An ASSERT that fails in here leaves this helper only; the calling test is marked as failed but
  // carries on.
  void Ask() {
    buttons->RewardedAdsHandlerPanel_ActivePanel();
    ASSERT_EQ(engine::Time::timeScale, 0);
    ASSERT_TRUE(buttons->RewardedAdsHandlerPanel->activeSelf());
    ASSERT_FALSE(buttons->Deactivate_RewardedAdsObj[0]->activeSelf());
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  ButtonScript* buttons = nullptr;
  game::PlayerHealth1* health = nullptr;
};

// A fill of 0.3 means the bar was left alone. Whatever the outcome, time runs again at once and
// the question closes, while the black panel stays up briefly before the hidden objects come back.
TEST_F(TankRefill, OnlyAFinishedAdvertRefillsTheTankAndTheQuestionAlwaysCloses) {
  struct Case {
    const char* name;
    bool manager;
    WatchingAds::Answer answer;
    float fill;
  } cases[] = {{"rewarded", true, WatchingAds::Answer::Reward, 1.0f},
               {"not rewarded", true, WatchingAds::Answer::NoReward, 0.3f},
               {"request fails", true, WatchingAds::Answer::Throw, 0.3f},
               {"no advert manager", false, WatchingAds::Answer::Reward, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    health->HealthBar->SetFillAmount(0.3f);
    // The previous round hid this button, so it is shown again to make the later check count.
    buttons->WatchAddButton->SetActive(true);
    GameObject* adsObj = nullptr;
    if (c.manager) {
      adsObj = Obj("Ads").With<WatchingAds>([&](WatchingAds& a) { a.answer = c.answer; }).Build();
      AdsManager_Mediation::Instance = adsObj->GetComponent<WatchingAds>();
    }
    Ask();
    buttons->WatchAddButton2();
    EXPECT_FLOAT_EQ(health->HealthBar->fillAmount(), c.fill);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(buttons->WatchAddButton->activeSelf());
    EXPECT_FALSE(buttons->RewardedAdsHandlerPanel->activeSelf());
    EXPECT_TRUE(buttons->RewardedBlackPanel->activeSelf());
    // By 0.3 seconds after the answer the black panel has to be gone and the objects hidden by the
    // question have to be back.
    w.StepSeconds(0.3f);
    EXPECT_FALSE(buttons->RewardedBlackPanel->activeSelf());
    EXPECT_TRUE(buttons->Deactivate_RewardedAdsObj[0]->activeSelf());
    // Removes this round's manager, and the frame after it lets the destruction finish, so the
    // last case really runs without one.
    if (adsObj) engine::Destroy(adsObj);
    w.StepFrames(1);
  }
}

// The callback outlives both the health object and the handler that passed it on. Reaching the end
// without a crash or an exception is the result, so the callback must check what it uses before
// touching it.
TEST_F(TankRefill, ARewardArrivingAfterTheTankIsGoneIsDropped) {
  GameObject* adsObj = Obj("Ads").With<WatchingAds>([](WatchingAds& a) { a.answer = WatchingAds::Answer::Never; }).Build();
  auto* ads = adsObj->GetComponent<WatchingAds>();
  Ask();
  buttons->WatchAddButton2();
  engine::Destroy(health->gameObject());
  engine::Destroy(buttons->gameObject());
  // Destruction is completed by this frame; calling the callback before it could still find the
  // old objects.
  w.StepFrames(1);
  ASSERT_TRUE(ads->pending);
  ads->pending(true);  // nothing left to refill
  SUCCEED();
}

// Declining brings the hidden objects back at once, without the black panel's delay. The two steps
// enclose the limit: still hidden at 6.9 seconds, offered again by 7.1.
TEST_F(TankRefill, DecliningHidesTheOfferForSevenSeconds) {
  Ask();
  buttons->RewardedAdsHandlerTankPanel_NoButton();
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(buttons->EarnTankHealth_ButtonShow);
  EXPECT_FALSE(buttons->WatchAddButton->activeSelf());
  EXPECT_FALSE(buttons->RewardedAdsHandlerPanel->activeSelf());
  EXPECT_TRUE(buttons->Deactivate_RewardedAdsObj[0]->activeSelf());
  w.StepSeconds(6.9f);
  EXPECT_FALSE(buttons->EarnTankHealth_ButtonShow);
  w.StepSeconds(0.2f);
  EXPECT_TRUE(buttons->EarnTankHealth_ButtonShow);
}

}  // namespace buttonscript_test

namespace buttonscript_test {

// The main menu's small panels, on a rig with the menu's panel clips.
class MainMenuSmallPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clip files must exist before Panel loads them. The closing clips last 0.5 seconds and
    // the opening ones 0.4, and the waits in the tests below depend on these lengths.
    w.UseTempContent();
    w.WriteFile("anim/ChildMainPanelOn.anim.json", R"({ "name": "ChildMainPanelOn", "length": 0.4 })");
    w.WriteFile("anim/ChildMainPanelOf.anim.json", R"({ "name": "ChildMainPanelOf", "length": 0.5 })");
    w.WriteFile("anim/SettingPanelOn.anim.json", R"({ "name": "SettingPanelOn", "length": 0.4 })");
    w.WriteFile("anim/SettingPanelOf.anim.json", R"({ "name": "SettingPanelOf", "length": 0.5 })");
    w.world().CreateScene("MainMenu");
    Obj("Sound").With<engine::AudioSource>().With<game::SoundEffectsHelper>([](game::SoundEffectsHelper& s) {
      s.audioSource = s.GetComponent<engine::AudioSource>();
    }).Build();
    buttons = Obj("Buttons").With<ButtonScript>().Build()->GetComponent<ButtonScript>();
    buttons->QuitPanel = Panel("Quit", {"ChildMainPanelOn", "ChildMainPanelOf"});
    buttons->RateUsPanel = Panel("RateUs", {"ChildMainPanelOn", "ChildMainPanelOf"});
    buttons->StorePanel = Panel("Store", {"ChildMainPanelOn", "ChildMainPanelOf"});
    // The settings panel needs a third clip because SettingButton plays ChildMainPanelOf on it,
    // while SettingMenu closes it with SettingPanelOf.
    buttons->SettingPanel = Panel("Setting", {"SettingPanelOn", "SettingPanelOf", "ChildMainPanelOf"});
    w.StepFrames(1);
  }
  static GameObject* Panel(const char* name, std::vector<std::string> clips) {
    GameObject* panel = Obj(name).Inactive().Build();
    auto* animation = panel->AddComponent<engine::Animation>();
    // Without this, activating the panel could start a clip on its own, and Playing would no
    // longer show what the handler chose.
    animation->playAutomatically = false;
    // The asset path leaves out the file's ending: "anim/SettingPanelOn" loads the file written as
    // anim/SettingPanelOn.anim.json.
    for (const auto& clip : clips) animation->clips.push_back(engine::Assets::Load<engine::AnimationClip>("anim/" + clip));
    return panel;
  }
  static bool Playing(const engine::Ref<GameObject>& panel, const char* clip) {
    return panel->GetComponent<engine::Animation>()->IsPlaying(clip);
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  ButtonScript* buttons = nullptr;
};

TEST_F(MainMenuSmallPanels, EachToggleOpensItsClosedPanelAndClosesItByItsClip) {
  struct Case {
    const char* name;
    std::function<void()> toggle;
    engine::Ref<GameObject> panel;
    // Points at the handler's own flag, so each check reads its current value. The flag is true
    // while the panel is closed, in spite of names such as QuitOn.
    const bool* closed;
    const char* opening;
    const char* closing;
  };
  const Case cases[] = {
      {"Quit", [this] { buttons->Quit(); }, buttons->QuitPanel, &buttons->QuitOn, "ChildMainPanelOn", "ChildMainPanelOf"},
      {"RateUsMenu", [this] { buttons->RateUsMenu(); }, buttons->RateUsPanel, &buttons->RateOn, "ChildMainPanelOn",
       "ChildMainPanelOf"},
      {"SettingMenu", [this] { buttons->SettingMenu(); }, buttons->SettingPanel, &buttons->SettingOn, "SettingPanelOn",
       "SettingPanelOf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(*c.closed);
    c.toggle();
    EXPECT_FALSE(*c.closed);
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_TRUE(Playing(c.panel, c.opening));
    // Longer than either clip, so the second toggle starts from a panel that has finished opening.
    w.StepSeconds(0.6f);
    c.toggle();
    EXPECT_TRUE(*c.closed);
    EXPECT_TRUE(Playing(c.panel, c.closing));
    w.StepSeconds(0.6f);
    EXPECT_TRUE(c.panel->activeSelf()) << "a panel closed by its clip stays active";
  }
  // The default of -1 stands for a missing key, so a 0 proves that both keys were written.
  EXPECT_EQ(PlayerPrefs::GetInt("Starta", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("StartApp", -1), 0);
}

// The panels have to stay visible until the 0.5 second clip is over: the store is still active at
// 0.4 seconds, and all three are hidden by 0.6.
TEST_F(MainMenuSmallPanels, TheSettingsButtonHidesTheSmallPanelsOnceTheStoreClipHasRun) {
  for (auto* panel : {&buttons->StorePanel, &buttons->RateUsPanel, &buttons->QuitPanel}) (*panel)->SetActive(true);
  buttons->SettingButton();
  EXPECT_TRUE(Playing(buttons->SettingPanel, "ChildMainPanelOf"));
  w.StepSeconds(0.4f);
  EXPECT_TRUE(buttons->StorePanel->activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_FALSE(buttons->StorePanel->activeSelf());
  EXPECT_FALSE(buttons->RateUsPanel->activeSelf());
  EXPECT_FALSE(buttons->QuitPanel->activeSelf());
  buttons->Quit_Yes();
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace buttonscript_test
