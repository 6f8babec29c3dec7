// Language tables come from "localization/<language>" text resources; labels show their key's
// text, Arabic shaped; a missing language falls back to English.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/packages/arabic/ArabicFixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/FixGUITextCS.h"
#include "game/core/LocalizationText.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeGlyphtext.h"
#include "game/core/LocalizeImage.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using game::Localize;
namespace fs = std::filesystem;

// Checks how language text is parsed, chosen and put on screen. Parse turns a resource's lines
// into a table; Localize picks the resource from the stored number or the device language, falls
// back to English, and refreshes the labels. The fixture writes small English and German resources
// before any label exists, because creating the first label already loads a language. Language and
// lookup are static, so one call to change them reaches every label, while the glyph table is kept
// apart and images wait until a label has loaded a language. The last test parses the full
// language resources and compares their keys.
TEST(LocalizationFormatTest, LinesAreCutIntoTrimmedKeysAndValues) {
  struct Case {
    const char* file;
    std::unordered_map<std::string, std::string> expected;
  };
  // A line is cut at its first '=' or tab, whichever comes first. A line with neither is dropped,
  // while a line starting with '=' is kept under the empty key.
  const std::vector<Case> cases = {
      {"title=Hello", {{"title", "Hello"}}},
      {"title\tHello", {{"title", "Hello"}}},
      {"  title  =  Hello world \t", {{"title", "Hello world"}}},
      {"expr = a=b\tc", {{"expr", "a=b\tc"}}},      // only the first separator cuts
      {"tab\tx=y", {{"tab", "x=y"}}},
      {"a=1\r\n\r\nb=2\r\n\r\n", {{"a", "1"}, {"b", "2"}}},  // CR LF and blank lines
      {"a=1\n\rb=2\n\n\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"no separator here\nk=v", {{"k", "v"}}},
      {"two=line\\nbreak", {{"two", "line\\nbreak"}}},  // kept raw in the table
      {"k=\xE3\x80\x80v\xC2\xA0", {{"k", "v"}}},       // Unicode spaces are trimmed too
      {"=orphan", {{"", "orphan"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The stale entry shows that Parse empties the table first, even when the input is empty.
    std::unordered_map<std::string, std::string> table{{"stale", "x"}};
    game::localization::Parse(c.file, table);
    EXPECT_EQ(table, c.expected);
  }
}

TEST(LocalizationFormatTest, AKeyGivenTwiceKeepsItsFirstTextWithAWarning) {
  std::vector<std::string> warnings;
  // The sink refers to the local vector, so it must be removed before the test returns.
  int sink = Log::AddSink([&](LogLevel l, const std::string& t) {
    if (l == LogLevel::Warning) warnings.push_back(t);
  });
  std::unordered_map<std::string, std::string> table;
  // Parse returns the number of keys stored: four lines with one repeated key give 3.
  EXPECT_EQ(game::localization::Parse("a=first\nb=2\na=second\nc=3", table, "English"), 3u);
  Log::RemoveSink(sink);
  EXPECT_EQ(table.at("a"), "first");
  EXPECT_EQ(table.at("c"), "3");  // the rest of the file still loads
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'a'"), std::string::npos);
}

// English uses CR LF line ends and German plain LF, so both kinds pass through the resource
// loader. The key only_en exists in English alone, to show what a lookup gives when the chosen
// language lacks it.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("localization/English.txt", "hello=Hello\r\ntwo=first\\nsecond\r\nonly_en=English only\r\n");
    Write("localization/German.txt", "hello=Hallo\ntwo=erste\\nzweite\n");
    w.world().CreateScene("menu");
  }
  void Write(const std::string& rel, const std::string& body) { w.WriteFile(rel, body); }
  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : w.logs())
      if (line.level == level) out.push_back(line.text);
    return out;
  }
  // A label with a text component; its creation call runs at once.
  Localize* Label(const std::string& key, const std::string& shown = "placeholder") {
    GameObject* go = GameObject::Create("Label " + key);
    go->AddComponent<Text>()->text = shown;
    auto* label = go->AddComponent<Localize>();
    // The component was created with an empty key, so the key is set afterwards and UpdateLocale
    // is called to put its text on the label.
    label->localizationKey = key;
    label->UpdateLocale();
    return label;
  }
  std::string Shown(Localize* label) { return label->GetComponent<Text>()->text; }

  testing_support::TestWorld w{0.02f};
  testing_support::MemoryPrefs prefs;
};

TEST_F(LocalizationTest, ChoosingALanguageLoadsItStoresTheNumberAndRefreshesTheLabels) {
  Localize* hello = Label("hello");
  EXPECT_EQ(Shown(hello), "Hello");
  Localize::SetCurrentLanguage(15);
  EXPECT_EQ(Localize::currentLanguage, "German");
  EXPECT_EQ(Localize::curLanguage, "German");
  EXPECT_EQ(PlayerPrefs::GetInt("locale"), 15);
  EXPECT_EQ(Shown(hello), "Hallo");
  // The fallback to English works for a whole language, not for single keys: a key the loaded
  // table lacks gives an empty string.
  EXPECT_EQ(Localize::GetLocalizedString("only_en"), "");  // not in German
}

TEST_F(LocalizationTest, BackslashNIsALineBreakOnLabelsButRawInTheTable) {
  Localize* two = Label("two");
  EXPECT_EQ(Shown(two), "first\nsecond");
  // The break is made when the label is filled. Converting it in Parse would change what direct
  // lookups return.
  EXPECT_EQ(Localize::GetLocalizedString("two"), "first\\nsecond");
}

TEST_F(LocalizationTest, ADeviceLanguageWithoutAResourceLoadsEnglishWithoutStoringAChoice) {
  // Has to come before the first label, whose creation loads the device's language when no choice
  // is stored.
  Device::SetSystemLanguage(SystemLanguage::Korean);
  Localize* hello = Label("hello");
  EXPECT_EQ(Localize::currentLanguage, "English");
  EXPECT_EQ(Shown(hello), "Hello");
  const auto warnings = Lines(LogLevel::Warning);
  // Searched for among all warnings, since other warnings may stand beside it.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Missing locale 'Korean', loading English."), warnings.end());
  // The stored number stands for an explicit choice. Storing the fallback would turn a guess from
  // the device into a choice and hide a later change of device language.
  EXPECT_FALSE(PlayerPrefs::HasKey("locale"));
  // Enabling a label reloads, still without storing anything.
  hello->SetEnabled(false);
  hello->SetEnabled(true);
  EXPECT_FALSE(PlayerPrefs::HasKey("locale"));
  // A language counts as set once one is loaded, even though no choice is stored.
  EXPECT_TRUE(Localize::CurrentLanguageHasBeenSet());
}

TEST_F(LocalizationTest, AChosenLanguageWithoutAResourceKeepsItsNumber) {
  for (int chosen : {23, 99, -5}) {
    SCOPED_TRACE(chosen);
    Localize::SetCurrentLanguage(chosen);
    EXPECT_EQ(Localize::currentLanguage, "English");
    EXPECT_EQ(Localize::GetLocalizedString("hello"), "Hello");
    // The number stays as it was given, for instance 99, although English is what was loaded. Code
    // that reads the preference can't assume it names the language on screen.
    EXPECT_EQ(PlayerPrefs::GetInt("locale"), chosen);
  }
}

TEST_F(LocalizationTest, WithoutEvenEnglishTheOldTableAndLanguageStay) {
  Localize::SetCurrentLanguage(15);
  // With both the Korean and the English resource absent, the fallback fails as well, which is the
  // only way to reach the error below.
  fs::remove(w.world().contentRoot() / "localization" / "English.txt");
  // Drops messages from loading German, so the exact lists below hold only what the next call
  // logs.
  w.ClearLogs();
  Localize::SetCurrentLanguageName("Korean");
  EXPECT_EQ(Lines(LogLevel::Warning), std::vector<std::string>{"Missing locale 'Korean', loading English."});
  EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{"Locale Language 'English' not found!"});
  // Name and table must stay in step: both remain German, so labels never show one language under
  // the name of another.
  EXPECT_EQ(Localize::currentLanguage, "German");
  EXPECT_EQ(Localize::GetLocalizedString("hello"), "Hallo");
  // Blank names change nothing.
  Localize::SetCurrentLanguageName("  ");
  EXPECT_EQ(Localize::currentLanguage, "German");
}

TEST_F(LocalizationTest, LocalizeTextPutsAKeysTextOnTheLabelAndReturnsIt) {
  Localize* label = Label("");
  // The call replaces the label's key as well as its text, so a later language change refreshes
  // the label with the new key.
  EXPECT_EQ(label->LocalizeText("hello"), "Hello");
  EXPECT_EQ(label->localizationKey, "hello");
  // A key the table lacks changes nothing and returns what the label shows.
  EXPECT_EQ(label->LocalizeText("missing"), "Hello");
  EXPECT_EQ(Shown(label), "Hello");
  // An empty key returns this fixed text to the caller, but the label itself is not touched.
  EXPECT_EQ(label->LocalizeText(""), "EMPTY STRING");
  EXPECT_EQ(Shown(label), "Hello");
}

TEST_F(LocalizationTest, ArabicLabelsAreShaped) {
  const std::string word = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 10";  // "marhaba 10"
  Write("localization/Arabic.txt", "hello=" + word + "\n");
  Localize* hello = Label("hello");
  Localize::SetCurrentLanguage(1);
  EXPECT_EQ(Localize::GetLocalizedString("hello"), word);
  EXPECT_EQ(Shown(hello), engine::arabic::Fix(word, true, true));
  // The expected text comes from the same shaping function, so this check is needed to show that
  // shaping changes the word at all.
  EXPECT_NE(Shown(hello), word);
  EXPECT_EQ(hello->LocalizeText("hello"), engine::arabic::Fix(word, true, true));
}

TEST_F(LocalizationTest, FixedTextsAreShapedOnTheirFirstFrame) {
  const std::string word = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 3";  // "salam 3"
  GameObject* fixedObj = GameObject::Create("Fixed");
  fixedObj->AddComponent<Text>()->text = "shown";
  auto* fixed = fixedObj->AddComponent<game::FixGUITextCS>();
  // Set after the component is added, which works because shaping waits for the first frame. The
  // component's own text then replaces the "shown" already on the label.
  fixed->text = word;
  GameObject* numberObj = GameObject::Create("Number");
  numberObj->AddComponent<Text>()->text = "12";
  numberObj->AddComponent<game::FixGUITextCS>()->ConvertNumber = true;
  // Assigned directly, without loading a table; the number component only looks at the language
  // name.
  Localize::currentLanguage = "English";
  w.StepFrames(1);
  EXPECT_EQ(fixedObj->GetComponent<Text>()->text, engine::arabic::Fix(word, true, true));  // in every language
  EXPECT_EQ(numberObj->GetComponent<Text>()->text, "12");  // numbers only change in Arabic
}

TEST_F(LocalizationTest, GlyphTableIsSeparate) {
  Localize::SetCurrentLanguage(10);
  // Loads German into the glyph table only. It also overwrites the stored number 10 with 15, so
  // the preference is shared although the tables are not.
  game::LocalizeGlyphtext::SetCurrentLanguage(15);
  EXPECT_EQ(game::LocalizeGlyphtext::GetLocalizedString("hello"), "Hallo");
  EXPECT_EQ(Localize::GetLocalizedString("hello"), "Hello");
  EXPECT_EQ(Localize::PlayerLanguage(), 15);  // the same stored choice
}

TEST_F(LocalizationTest, ImagesWaitForTheFirstLabelThenShowTheLanguagesSprite) {
  if (!engine::Assets::HasLoader(typeid(Sprite))) GTEST_SKIP() << "no sprite loader in this build";
  Write("localization/UI/German/flag.sprite.json", R"({"name": "flag_de"})");
  // A stored choice alone loads nothing, so the image stays empty through the 20 frames below
  // until a label is created.
  PlayerPrefs::SetInt("locale", 15);
  GameObject* go = GameObject::Create("Flag");
  auto* image = go->AddComponent<Image>();
  go->AddComponent<game::LocalizeImage>()->localizationKey = "flag";
  w.StepFrames(20);
  EXPECT_EQ(image->sprite, nullptr);  // no label has loaded a language yet
  Label("hello");
  w.StepFrames(10);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->GetName(), "flag_de");

  // Cleared so that any later write to the image would show. Without a sprite for the key, the
  // refresh must not assign one.
  image->sprite = nullptr;
  go->GetComponent<game::LocalizeImage>()->localizationKey = "none";  // no such sprite: left alone
  game::LocalizeImage::SetCurrentLanguage();
  w.StepFrames(10);
  EXPECT_EQ(image->sprite, nullptr);
}

TEST(LocalizationContentTest, EveryShippedLanguageHoldsTheEnglishKeys) {
  testing_support::TestWorld w;
  const char* languages[] = {"Arabic", "Chinese", "English", "French", "German", "Indonesian",
                             "Italian", "Japanese", "Norwegian", "Portuguese", "Russian", "Spanish",
                             "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional"};
  std::unordered_map<std::string, std::string> english, other;
  auto* en = Resources::Load<TextAsset>("localization/English");
  ASSERT_NE(en, nullptr);
  game::localization::Parse(en->text, english);
  // Named here because the loop below only compares languages with English; a key missing from
  // English itself would go unnoticed there.
  for (const char* key : {"headshoot1", "armshoot", "chestshoot", "legshoot", "kill", "kill2", "doublekill",
                          "triplekill", "frizzykill", "death_from_the_front"})
    EXPECT_TRUE(english.count(key)) << key;
  for (const char* lang : languages) {
    SCOPED_TRACE(lang);
    auto* res = Resources::Load<TextAsset>(std::string("localization/") + lang);
    ASSERT_NE(res, nullptr);
    // The same table serves every language. Parse empties it first, so a key from the previous
    // language can't hide one that is missing here.
    game::localization::Parse(res->text, other);
    for (const auto& [key, value] : english) {
      EXPECT_TRUE(other.count(key)) << key;
      // Indexing inserts an empty text for a missing key, so such a key fails here as well, and
      // the count check has to come first.
      EXPECT_FALSE(other[key].empty()) << key;
    }
  }
}

}  // namespace
