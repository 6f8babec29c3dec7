// The shipped language scene: the start-up decision, every language button's keys, highlighter
// and font sampling, the resolution rule and the way on to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Localize.h"
#include "game/frontend/MenuManager2.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace menumanager2_test {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SystemLanguage;
using game::MenuManager2;

// Binary mode keeps the bytes as they are, so the copies in the temporary content match the
// shipped files. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped language scene with its font, materials and texts, next to an empty main menu so
// the way on can be watched.
class LanguageRig {
 public:
  LanguageRig() {
    // Taken by value before UseTempContent switches the content root; the copies below still need
    // the shipped location.
    const std::filesystem::path shipped = w.world().contentRoot();
    w.UseTempContent();
    for (const char* file : {"scenes/Language.scene.json", "scenes/Splash.scene.json", "fonts/GameFont.font.json",
                             "materials/ui/LanguageButton.material.json"})
      w.WriteFile(file, ReadAll(shipped / file));
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "localization"))
      w.WriteFile("localization/" + entry.path().filename().string(), ReadAll(entry.path()));
    // The menu has no objects, so reaching it runs no menu code and `menuLoads` alone tells that
    // the scene was left.
    w.WriteScene("MainMenu", R"({ "objects": [] })");
    w.WriteBuildList({"Splash", "Language", "MainMenu"});
    // The listener captures `this`, which is why the rig removes it in its destructor and cannot
    // be copied: a copy would hold the same token and remove the listener twice.
    token_ = engine::SceneManager::AddSceneLoaded([this](engine::Scene* scene, engine::LoadSceneMode) {
      if (scene->name() == "MainMenu") ++menuLoads;
    });
  }
  // A destructor body runs before the members are destroyed, so the world still exists while the
  // listener is taken off.
  ~LanguageRig() { engine::SceneManager::RemoveSceneLoaded(token_); }
  LanguageRig(const LanguageRig&) = delete;
  LanguageRig& operator=(const LanguageRig&) = delete;

  MenuManager2* Load() {
    w.world().LoadSceneNow("Language");
    return engine::FindObjectOfType<MenuManager2>(true);
  }

  static GameObject* Button(const std::string& name) { return GameObject::Find("Language Canvas/Languages/" + name); }

  // The language buttons whose highlighter is shown.
  static std::vector<std::string> LitButtons(MenuManager2& menu) {
    // A highlighter does not know its language; it is identified by the button it hangs under, so
    // the result holds button names such as "Arab", not stored names such as "Arabic".
    std::vector<std::string> lit;
    for (const auto& h : menu.Higlighters)
      if (h->activeSelf()) lit.push_back(h->transform()->parent()->gameObject()->GetName());
    return lit;
  }
  static bool Waves(GameObject* button) {
    // Reads the material the button's Image uses at this moment and counts it as waving only if
    // both keywords are on.
    engine::Material* m = button->GetComponent<engine::Image>()->material();
    return m->IsKeywordEnabled("WAVEUV_ON") && m->IsKeywordEnabled("SHAKEUV_ON");
  }

  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  int menuLoads = 0;

 private:
  int token_ = 0;
};

// Tests on this fixture share one rig for the whole test. The button test below uses LanguageRig
// directly instead, to get a new one for each row.
class LanguageScene : public ::testing::Test, public LanguageRig {};

// The component picks highlighters by index, so the order in the scene is part of the contract.
// Moving one entry would light the wrong button without any error.
TEST_F(LanguageScene, TheSceneWiresSeventeenHighlightersUnderTheirOwnButtons) {
  MenuManager2* menu = Load();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Higlighters.size(), 17u);
  ASSERT_TRUE(menu->GameFont && menu->TextPanel && menu->SelectBtn);
  const char* owners[17] = {"Japanese", "English", "Arab", "Russian", "Italian", "German", "French", "Turkish", "Spanish",
                            "Vietnamese", "ChineseSimplified", "Brazilian", "ChineseTraditional", "Indonesian",
                            "Norwegian", "Thai", "Ukrainian"};
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(menu->Higlighters[static_cast<size_t>(i)]->transform()->parent()->gameObject(), Button(owners[i])) << i;
}

// What each language button of the scene does, on a French device's first start (French
// pre-selected, the font still smooth).
struct SettingCase {
  const char* button;
  const char* language;  // nullptr: not written
  int number;
  int canSpeak;          // -1: not written
  const char* lit;       // the button whose highlighter is shown; nullptr: none
  bool point;
  const char* table;     // the text table loaded
};

TEST(LanguageButtons, EachButtonWritesItsKeysLightsItsHighlighterAndSetsTheFont) {
  // Most buttons light their own highlighter, but the last three rows differ. "Chinese" lights the
  // Vietnamese one, "Arabic" lights none, and "ArabScript" writes only the number and loads the
  // table, so the French highlight from the start-up remains and no language is stored.
  const SettingCase cases[] = {
      {"Japanese", "Japanese", 22, 0, "Japanese", false, "Japanese"},
      {"English", "English", 10, 1, "English", true, "English"},
      {"Arab", "Arabic", 1, 0, "Arab", true, "Arabic"},
      {"Russian", "Russian", 30, 0, "Russian", false, "Russian"},
      {"Italian", "Italian", 21, 0, "Italian", false, "Italian"},
      {"German", "German", 15, 0, "German", false, "German"},
      {"French", "French", 14, 0, "French", false, "French"},
      {"Turkish", "Turkish", 37, 0, "Turkish", false, "Turkish"},
      {"Spanish", "Spanish", 34, 0, "Spanish", false, "Spanish"},
      {"Vietnamese", "Vietnameze", 39, 0, "Vietnamese", true, "Vietnamese"},
      {"ChineseSimplified", "ChineseSimplified", 40, 1, "ChineseSimplified", true, "ChineseSimplified"},
      {"Brazilian", "Portuguese", 28, 0, "Brazilian", false, "Portuguese"},
      {"ChineseTraditional", "ChineseTraditional", 41, 1, "ChineseTraditional", true, "ChineseTraditional"},
      {"Indonesian", "Indonesian", 20, 0, "Indonesian", true, "Indonesian"},
      {"Norwegian", "Norwegian", 26, 0, "Norwegian", true, "Norwegian"},
      {"Thai", "Thai", 36, 0, "Thai", true, "Thai"},
      {"Ukrainian", "Ukrainian", 38, 0, "Ukrainian", true, "Ukrainian"},
      {"Chinese", "Chinese", 6, 0, "Vietnamese", false, "Chinese"},
      {"Arabic", "Arabic", 1, 0, nullptr, false, "Arabic"},
      {"ArabScript", nullptr, 1, -1, "French", true, "Arabic"},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.button);
    // A new rig per row is needed because point sampling, once set, stays for the run. Reusing one
    // would leave the font at Point after "English" and spoil the later rows that expect smooth
    // sampling.
    LanguageRig run;
    // Must come before Load, since the scene decides on its language while it starts. French makes
    // a useful starting point: its own row keeps the font smooth.
    engine::Device::SetSystemLanguage(SystemLanguage::French);
    MenuManager2* menu = run.Load();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(PlayerPrefs::GetString("Language"), "French");
    ASSERT_EQ(menu->GameFont->glyphTexture().filterMode, engine::FilterMode::Bilinear);
    // What the first start wrote is cleared so each key shows who wrote it.
    PlayerPrefs::DeleteKey("PlayerCanSpeak");
    PlayerPrefs::DeleteKey("LanguageIsSet");
    // The 7 makes the 0 expected after the click proof of a write, in the same way as the deleted
    // keys and the hidden select button.
    PlayerPrefs::SetInt("NoGermanSoldier", 7);
    PlayerPrefs::DeleteKey("Language");
    menu->SelectBtn->SetActive(false);

    // Clicking the scene's button instead of calling the method also tests the wiring in the scene
    // file.
    ASSERT_TRUE(LanguageRig::Button(c.button)->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(PlayerPrefs::GetInt("NoGermanSoldier"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("locale"), c.number);
    EXPECT_EQ(game::Localize::currentLanguage, c.table);
    EXPECT_EQ(menu->GameFont->glyphTexture().filterMode == engine::FilterMode::Point, c.point);
    if (c.language) {
      EXPECT_EQ(PlayerPrefs::GetString("Language"), c.language);
      EXPECT_EQ(PlayerPrefs::GetInt("PlayerCanSpeak"), c.canSpeak);
      EXPECT_EQ(PlayerPrefs::GetInt("LanguageIsSet"), 1);
      EXPECT_TRUE(menu->SelectBtn->activeSelf());
    } else {
      EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
      EXPECT_FALSE(PlayerPrefs::HasKey("PlayerCanSpeak"));
      EXPECT_FALSE(PlayerPrefs::HasKey("LanguageIsSet"));
      EXPECT_FALSE(menu->SelectBtn->activeSelf());
    }
    const auto lit = LanguageRig::LitButtons(*menu);
    if (c.lit) {
      ASSERT_EQ(lit.size(), 1u);
      EXPECT_EQ(lit[0], c.lit);
      EXPECT_TRUE(LanguageRig::Waves(LanguageRig::Button(c.lit)));
      // The French button waved from the start-up, so choosing another language must stop it. The
      // French row is left out because there it has to keep waving.
      if (std::string(c.lit) != "French") {
        EXPECT_FALSE(LanguageRig::Waves(LanguageRig::Button("French")));
      }
    } else {
      EXPECT_TRUE(lit.empty());
      EXPECT_FALSE(LanguageRig::Waves(LanguageRig::Button("French")));
    }
  }
}

// German on its own leaves the font smooth, as its row above shows. After English has switched it
// to Point, choosing German does not switch it back.
TEST_F(LanguageScene, NearestPointSamplingStaysForTheRestOfTheRun) {
  engine::Device::SetSystemLanguage(SystemLanguage::French);
  MenuManager2* menu = Load();
  menu->SetEnglish();
  menu->SetGerman();
  EXPECT_EQ(menu->GameFont->glyphTexture().filterMode, engine::FilterMode::Point);
}

// The start-up decision: who decides the language, and whether the scene waits for the player.
struct StartCase {
  const char* name;
  // The two stored flags that steer the decision, as 0 or 1. Rows with backPressed 1 wait whatever
  // the language; with both at 0 it is a first start, where the device language counts.
  int backPressed;
  int languageIsSet;
  SystemLanguage device;
  const char* stored;  // nullptr: nothing stored
  const char* applied;
  const char* lit;
  bool waits;
};

TEST_F(LanguageScene, TheStartUpDecisionPicksTheLanguageAndWaitsOrGoesOn) {
  // Of the first starts only the English device goes on by itself; the others wait for the player,
  // even where an unsupported choice falls back to English, as for Spanish. Later starts use the
  // stored name and go on. There "Chinese" is not recognised and becomes English, while "Arabic"
  // is applied without a highlighter.
  const StartCase cases[] = {
      {"first start, French device", 0, 0, SystemLanguage::French, nullptr, "French", "French", true},
      {"first start, English device", 0, 0, SystemLanguage::English, nullptr, "English", "English", false},
      {"first start, Spanish device", 0, 0, SystemLanguage::Spanish, nullptr, "English", "English", true},
      {"first start, Indonesian device", 0, 0, SystemLanguage::Indonesian, nullptr, "English", "English", true},
      {"first start, Korean device", 0, 0, SystemLanguage::Korean, nullptr, "English", "English", true},
      {"first start, Arabic device", 0, 0, SystemLanguage::Arabic, nullptr, "Arabic", "Arab", true},
      {"first start, Vietnamese device", 0, 0, SystemLanguage::Vietnamese, nullptr, "Vietnameze", "Vietnamese", true},
      {"later start, stored Thai", 0, 1, SystemLanguage::German, "Thai", "Thai", "Thai", false},
      {"later start, stored Norwegian", 0, 1, SystemLanguage::English, "Norwegian", "Norwegian", "Norwegian", false},
      {"later start, stored Ukrainian", 0, 1, SystemLanguage::Russian, "Ukrainian", "Ukrainian", "Ukrainian", false},
      {"later start, stored Chinese", 0, 1, SystemLanguage::English, "Chinese", "English", "English", false},
      {"later start, stored Arabic", 0, 1, SystemLanguage::English, "Arabic", "Arabic", nullptr, false},
      {"later start, stored Vietnameze", 0, 1, SystemLanguage::English, "Vietnameze", "Vietnameze", "Vietnamese", false},
      {"back from the menu", 1, 0, SystemLanguage::French, "German", "German", "German", true},
      {"back from the menu, nothing stored", 1, 0, SystemLanguage::English, nullptr, "English", "English", true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one rig, so preferences are wiped and the load count is set back each time.
    // All keys must be in place before Load, because the decision is made during the start of the
    // scene.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("MainMenuBackButtonIsPressed", c.backPressed);
    PlayerPrefs::SetInt("LanguageIsSet", c.languageIsSet);
    // Blood and PanelNumber get values that differ from the expected ones: Blood must turn from 0
    // to 2 in every row, and PanelNumber from 4 to 0 only where the scene goes on.
    PlayerPrefs::SetInt("Blood", 0);
    PlayerPrefs::SetInt("PanelNumber", 4);
    if (c.stored) PlayerPrefs::SetString("Language", c.stored);
    engine::Device::SetSystemLanguage(c.device);
    menuLoads = 0;
    MenuManager2* menu = Load();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("Blood"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), c.applied);
    EXPECT_EQ(PlayerPrefs::GetInt("LanguageIsSet"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MainMenuBackButtonIsPressed"), 0);
    const auto lit = LitButtons(*menu);
    if (c.lit) {
      ASSERT_EQ(lit.size(), 1u);
      EXPECT_EQ(lit[0], c.lit);
    } else {
      EXPECT_TRUE(lit.empty());
    }
    EXPECT_TRUE(menu->SelectBtn->activeSelf());
    // The text panel is the sign of going on without the player, so it is shown exactly when the
    // scene does not wait.
    EXPECT_EQ(menu->TextPanel->activeSelf(), !c.waits);
    // Going on takes a delay of one second, so 1.5 s is enough to tell a scene that waits from one
    // that leaves.
    w.StepSeconds(1.5f);
    if (c.waits) {
      EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 4);
      EXPECT_EQ(menuLoads, 0);
      EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Language");
    } else {
      EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 0);
      EXPECT_EQ(menuLoads, 1);
      EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainMenu");
    }
  }
}

// The first start stores LanguageIsSet along with the language even though the player never
// pressed select. The second load therefore counts as a later start: it takes the stored Italian,
// shows the text panel and moves on within 1.5 s.
TEST_F(LanguageScene, AFirstStartLeftWithoutSelectDoesNotWaitTheNextTime) {
  engine::Device::SetSystemLanguage(SystemLanguage::Italian);
  Load();
  w.StepSeconds(1.5f);
  EXPECT_EQ(menuLoads, 0);
  MenuManager2* again = Load();  // the next start of the game
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "Italian");
  EXPECT_TRUE(again->TextPanel->activeSelf());
  w.StepSeconds(1.5f);
  EXPECT_EQ(menuLoads, 1);
}

TEST_F(LanguageScene, PressingSelectTwiceLoadsTheMainMenuOnce) {
  engine::Device::SetSystemLanguage(SystemLanguage::French);
  // The language scene goes once the main menu has loaded: hold it by a reference that says so.
  engine::Ref<MenuManager2> menu = Load();
  GameObject* select = GameObject::Find("Language Canvas/Select");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(menu->SelectBtn.get(), select);
  ASSERT_TRUE(select->GetComponent<engine::Button>()->Click());
  w.StepSeconds(0.5f);
  // A marker written between the two clicks: it must survive the second click and be overwritten
  // only when the delayed step runs.
  PlayerPrefs::SetInt("PanelNumber", 9);
  ASSERT_TRUE(select->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 9) << "the step waits a second";
  // This is 1.1 s after the first click but only 0.6 s after the second, so a 0 here shows that
  // the first click's delay counts and was not restarted.
  w.StepSeconds(0.6f);
  EXPECT_EQ(PlayerPrefs::GetInt("PanelNumber"), 0);
  // The menu may already have replaced this scene by now, in which case the reference is empty and
  // there is nothing left to check.
  if (menu) {
    EXPECT_FALSE(menu->OnlyOnce);
  }
  // Now 2.1 s after the first click and 1.6 s after the second, late enough for a second load to
  // have been counted.
  w.StepSeconds(1.0f);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainMenu");
}

TEST_F(LanguageScene, TheResolutionRuleChangesOnlyThreeExactSizes) {
  struct Case {
    int w, h, toW, toH;
  } cases[] = {{1280, 720, 1024, 576}, {1920, 1000, 1600, 900}, {2560, 1440, 1920, 1080},
               {1920, 1080, 1920, 1080}, {1280, 800, 1280, 800}, {720, 1280, 720, 1280}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Starting windowed and with the system's sleep setting makes both changes visible. Full
    // screen is expected only where the size was changed; comparing widths is enough, as each
    // changed row has a new width.
    engine::Screen::SetResolution(c.w, c.h, false);
    engine::Screen::sleepTimeout = engine::SleepTimeout::SystemSetting;
    Load();
    EXPECT_EQ(engine::Screen::width, c.toW);
    EXPECT_EQ(engine::Screen::height, c.toH);
    EXPECT_EQ(engine::Screen::fullScreen, c.w != c.toW);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
  }
}

// Follows the real route from the first scene. After 3 s the splash is still active, after 5 s the
// language scene has taken over, and a further 20 s without input must not lead to the menu,
// because a French device on a first start waits for the player.
TEST_F(LanguageScene, AFirstStartFromTheSplashReachesTheLanguageSceneAndWaits) {
  engine::Device::SetSystemLanguage(SystemLanguage::French);
  w.world().LoadSceneNow("Splash");
  w.StepSeconds(3.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Splash") << "the video is still playing";
  w.StepSeconds(2.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Language");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "French");
  w.StepSeconds(20.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Language");
  EXPECT_EQ(menuLoads, 0);
}

}  // namespace menumanager2_test
