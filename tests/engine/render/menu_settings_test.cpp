// What the menu's settings reach in the engine: screen size and sleep, the six quality levels,
// a font's glyph sampling from content, a UI graphic's own material keywords (apart from the
// shared one and from a copy's), and the application's quit and opened addresses.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Menu-facing settings are written and read back, some of them static, some held by a font asset,
// some by a single text component. Static values outlast the world that was current when they
// changed. The tests for the screen and the application therefore change them inside an inner
// scope, let that world end, and build a second one to see the defaults return.
TEST(MenuSettingsTest, ScreenResolutionAndSleepStartFromTheDefaultsAndRefuseBadSizes) {
  {
    testing_support::TestWorld w;
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(Screen::currentResolution().width, 1280);
    EXPECT_EQ(Screen::currentResolution().height, 720);
    EXPECT_FALSE(Screen::fullScreen);
    // Each pair has one bad side, a zero width or a negative height. Full screen is asked for as
    // well, so a call applied only in part would show: the width has to stay 1280 and the mode
    // windowed.
    for (auto [wide, high] : {std::pair{0, 720}, std::pair{1280, -1}}) {
      w.ClearLogs();
      Screen::SetResolution(wide, high, true);
      // A refusal is logged, and the log was cleared just before, so the line belongs to this
      // call.
      EXPECT_FALSE(w.logs().empty());
      EXPECT_EQ(Screen::width, 1280);
      EXPECT_FALSE(Screen::fullScreen);
    }
  }
  testing_support::TestWorld next;  // a new run starts from the phone's defaults
  EXPECT_EQ(Screen::width, 1920);
  EXPECT_EQ(Screen::height, 1080);
  EXPECT_TRUE(Screen::fullScreen);
  EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
}

TEST(MenuSettingsTest, QualityLevelsAreTheSixNamedOnes) {
  testing_support::TestWorld w;
  // The size is asserted because front() and back() on an empty list are undefined.
  ASSERT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::names().front(), "Very Low");
  EXPECT_EQ(QualitySettings::names().back(), "Ultra");
  // The last level set is 2, and the loop below relies on it: a refused level has to leave that
  // value in place.
  for (int level : {0, 5, 2}) {
    QualitySettings::SetQualityLevel(level);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
  }
  // These are the nearest values outside the valid range 0 to 5.
  for (int bad : {-1, 6}) {
    w.ClearLogs();
    QualitySettings::SetQualityLevel(bad);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(w.logs().empty()) << bad;
  }
}

TEST(MenuSettingsTest, AFontsGlyphSamplingComesFromItsFile) {
  testing_support::TestWorld w;
  w.WriteFile("fonts/Arabic.font.json", R"({ "filterMode": "Point" })");
  w.WriteFile("fonts/Plain.font.json", R"({})");
  w.WriteFile("fonts/Bad.font.json", R"({ "filterMode": "Blurry" })");
  auto* arabic = Resources::Load<Font>("fonts/Arabic");
  auto* plain = Resources::Load<Font>("fonts/Plain");
  ASSERT_NE(arabic, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(arabic->glyphTexture().filterMode, FilterMode::Point);
  // A file without the field is valid and samples bilinearly.
  EXPECT_EQ(plain->glyphTexture().filterMode, FilterMode::Bilinear);
  // A game may switch it at run time; the same asset is what every text with it sees.
  plain->glyphTexture().filterMode = FilterMode::Point;
  // Loading the same path again answers with the changed mode, not with a fresh reading of the
  // file.
  EXPECT_EQ(Resources::Load<Font>("fonts/Plain")->glyphTexture().filterMode, FilterMode::Point);
  // An unknown mode rejects the whole font instead of falling back to the default, and the error
  // names the field at fault.
  EXPECT_EQ(Resources::Load<Font>("fonts/Bad"), nullptr);
  EXPECT_TRUE(w.HasError("filterMode"));
}

TEST(MenuSettingsTest, AGraphicsOwnMaterialKeepsItsKeywordsToItself) {
  testing_support::TestWorld w;
  w.WriteFile("materials/ui/Outline.material.json", R"({})");
  GameObject* go = GameObject::Create("Title");
  auto* text = go->AddComponent<Text>();
  text->sharedMaterial = Resources::Load<Material>("materials/ui/Outline");
  ASSERT_TRUE(text->sharedMaterial);
  // The keyword goes to the text's own material. The shared one is checked below, since a keyword
  // set there would reach other graphics that use the asset.
  text->material()->EnableKeyword("OUTLINE_ON");
  EXPECT_TRUE(text->material()->IsKeywordEnabled("OUTLINE_ON"));
  EXPECT_EQ(text->material(), text->material());  // made once
  EXPECT_FALSE(text->sharedMaterial->IsKeywordEnabled("OUTLINE_ON"));

  // The copy is made after the keyword was enabled, so the two texts have something to disagree
  // on. If they shared one material, disabling it on the copy would clear it on the original too.
  GameObject* copy = Instantiate(go);
  auto* copied = copy->GetComponent<Text>();
  EXPECT_NE(copied->material(), text->material());
  copied->material()->DisableKeyword("OUTLINE_ON");
  EXPECT_TRUE(text->material()->IsKeywordEnabled("OUTLINE_ON"));
  // Without a shared material there is still one of its own.
  auto* bare = GameObject::Create("Bare")->AddComponent<Text>();
  ASSERT_NE(bare->material(), nullptr);
  EXPECT_FALSE(bare->material()->IsKeywordEnabled("OUTLINE_ON"));
}

TEST(MenuSettingsTest, QuitAndOpenedAddressesAreStateAndLogLines) {
  {
    testing_support::TestWorld w;
    EXPECT_FALSE(Application::quitRequested());
    Application::OpenURL("https://store.example/details?id=com.example.game&hl=fr");
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example/details?id=com.example.game&hl=fr");
    Application::Quit();
    // The second call is deliberate: quitting twice has to stay one request with one log line, as
    // counted below.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    int quitLines = 0, urlLines = 0;
    for (const auto& line : w.logs()) {
      // A comparison adds 1 or 0 to the count. The quit line is found by a word in it, while the
      // address line has to match as a whole.
      quitLines += line.text.find("quit") != std::string::npos;
      urlLines += line.text == "Open URL: https://store.example/details?id=com.example.game&hl=fr";
    }
    EXPECT_EQ(quitLines, 1);
    EXPECT_EQ(urlLines, 1);
  }
  testing_support::TestWorld next;
  // Both values are back at their defaults, so a quit in one run does not carry over to the next.
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::lastOpenedURL(), "");
}

}  // namespace
