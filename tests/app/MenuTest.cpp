// The front end through the executable on the shipped content: the menu script from the splash
// into soldier level 1 and back to the level list, the main menu entered the way a level leaves it
// (the panel the mode rotation opens), the way from each level list to its level scene, and the
// menu's label keys in every language file.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <functional>
#include <ostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

std::vector<std::string> MenuSceneNames(const RunResult& r) {
  std::vector<std::string> names;
  for (const Json& e : r.OfType("scene")) names.push_back(e["name"].get<std::string>());
  return names;
}

// Index of the event of the n-th load of scene `name` (n from 0), or -1.
long MenuSceneEvent(const RunResult& r, const std::string& name, int n = 0) {
  for (size_t i = 0; i < r.events.size(); ++i) {
    const Json& e = r.events[i];
    if (e.value("type", "") == "scene" && e["name"] == name && n-- == 0) return static_cast<long>(i);
  }
  return -1;
}

// The last value written to `key` between events `from` and `to`, or null.
Json MenuLastWrite(const RunResult& r, const std::string& key, long from = 0, long to = -1) {
  Json value;
  if (to < 0) to = static_cast<long>(r.events.size());
  for (long i = from; i < to; ++i) {
    const Json& e = r.events[static_cast<size_t>(i)];
    if (e.value("type", "") == "pref" && e["key"] == key) value = e["value"];
  }
  return value;
}

void MenuNoErrors(const RunResult& r) {
  for (const Json& e : r.OfType("log"))
    if (e["level"] == "error") ADD_FAILURE() << "at " << e["t"] << " s: " << e["text"].get<std::string>();
}

// A run of the shipped content from `scene` (none: the first of the build list) with `steps`.
RunResult RunShippedMenu(const TempContent& dir, const std::string& scene, const Json& steps) {
  std::vector<std::string> args = {"kestrel", "--data-dir", dir.data().string(), "--events", "-", "--script",
                                   dir.Script(steps).string()};
  if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
  return RunExecutable(args, dir.root());
}

Json MenuAt(double t, const std::string& kind, Json value) { return Json{{"at", t}, {kind, std::move(value)}}; }
Json MenuExpect(double t, const std::string& path, bool active) {
  return MenuAt(t, "expect", Json{{"path", path}, {"active", active}});
}

const std::string kSoldierEntries = "Canvas/LevelSelections/Scroll View/Viewport/Content/";

// `prefs` with the keys `prefix<N>suffix` = 1 for N in `numbers`.
Json MenuWithKeys(Json prefs, const std::string& prefix, std::initializer_list<int> numbers,
                  const std::string& suffix = "Completed") {
  for (int n : numbers) prefs[prefix + std::to_string(n) + suffix] = 1;
  return prefs;
}

Json MenuWithKeys(Json prefs, const std::string& prefix, int from, int to) {
  for (int n = from; n <= to; ++n) prefs[prefix + std::to_string(n) + "Completed"] = 1;
  return prefs;
}

// Late in the campaign: every soldier level, tank levels 1-8 and the sniper detours 3, 6, 9 taken.
Json MenuLateCampaign(Json prefs, int sniperDone) {
  prefs = MenuWithKeys(std::move(prefs), "Level", 1, 36);
  prefs = MenuWithKeys(std::move(prefs), "TankLevel", 1, 8);
  prefs = MenuWithKeys(std::move(prefs), "SniperLevel", 1, sniperDone);
  return MenuWithKeys(std::move(prefs), "S_Level", {3, 6, 9});
}

// ---------------------------------------------------------------- the shipped menu script

TEST(MenuScript, AFirstStartInFrenchReachesLevelOneAndComesBackToLevelTwo) {
  TempContent dir;
  RunResult r = RunExecutable({"kestrel", "--script", (fs::path(kContent) / "scripts" / "menu.json").string(),
                               "--events", "-", "--data-dir", dir.data().string()},
                              dir.root());
  EXPECT_NE(r.code, 4) << "an expect step failed:\n" << r.out;
  ASSERT_EQ(r.code, 0) << r.err;
  MenuNoErrors(r);

  // No --scene: the run starts at the splash, goes through the language scene and the menu into
  // the level, and the menu key brings it back.
  EXPECT_EQ(MenuSceneNames(r), (std::vector<std::string>{"Splash", "Language", "MainMenu", "1", "MainMenu"}));
  const long menu = MenuSceneEvent(r, "MainMenu"), level = MenuSceneEvent(r, "1"), back = MenuSceneEvent(r, "MainMenu", 1);
  ASSERT_GE(menu, 0);
  ASSERT_GT(level, menu);
  ASSERT_GT(back, level);

  // The French device picked French before the menu was loaded.
  EXPECT_EQ(MenuLastWrite(r, "Language", 0, menu), "French");
  EXPECT_EQ(MenuLastWrite(r, "LanguageIsSet", 0, menu), 1);
  EXPECT_EQ(MenuLastWrite(r, "PanelNumber", 0, menu), 0);

  // The menu stored the choices the level reads before it was loaded.
  EXPECT_EQ(MenuLastWrite(r, "SoldierMode", menu, level), 1);
  EXPECT_EQ(MenuLastWrite(r, "LevelSelected", menu, level), 1);
  EXPECT_EQ(MenuLastWrite(r, "LevelName", menu, level), "1");
  EXPECT_FALSE(MenuLastWrite(r, "WeaponSelectedIndex", menu, level).is_null());
  EXPECT_FALSE(MenuLastWrite(r, "SWeaponSelectedIndex", menu, level).is_null());
  EXPECT_EQ(MenuLastWrite(r, "Dog", menu, level), 1);
  EXPECT_EQ(MenuLastWrite(r, "FirstTime", menu, level), 1);

  // Back in the menu nothing is chosen for the player: the list only selects level 2.
  EXPECT_TRUE(MenuLastWrite(r, "LevelSelected", back).is_null());
  EXPECT_TRUE(MenuLastWrite(r, "LevelName", back).is_null());
}

// ---------------------------------------------------------------- the menu after a level

struct Return {
  std::string name;
  Json prefs;               // what the level left, "PanelNumber" 4 among them
  std::string panel;        // the panel the menu opens
  std::vector<std::string> hidden;
  std::vector<std::pair<std::string, bool>> shown;  // more objects and whether they are active
  std::map<std::string, Json> writes;               // keys the rotation writes
};

void PrintTo(const Return& c, std::ostream* os) { *os << c.name; }

class MenuAfterALevel : public ::testing::TestWithParam<Return> {};

TEST_P(MenuAfterALevel, OpensWhatTheRotationOffers) {
  const Return& c = GetParam();
  Json prefs = c.prefs;
  prefs["PanelNumber"] = 4;
  Json steps = Json::array({MenuAt(0, "setPrefs", prefs), MenuExpect(1, "Canvas/" + c.panel, true)});
  for (const std::string& p : c.hidden) steps.push_back(MenuExpect(1, "Canvas/" + p, false));
  for (const auto& [p, active] : c.shown) steps.push_back(MenuExpect(1, p, active));
  steps.push_back(MenuAt(1.2, "quit", true));
  TempContent dir;
  RunResult r = RunShippedMenu(dir, "MainMenu", steps);
  EXPECT_NE(r.code, 4) << "an expect step failed:\n" << r.out;
  EXPECT_EQ(r.code, 0) << r.err;
  MenuNoErrors(r);
  for (const auto& [key, value] : c.writes) EXPECT_EQ(MenuLastWrite(r, key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Content, MenuAfterALevel,
    ::testing::Values(
        // No checkpoint is due after level 1: the soldier list, with level 2 the newest playable.
        Return{"SoldierLevelOne",
               {{"SoldierMode", 1}, {"Level1Completed", 1}},
               "LevelSelections",
               {"ModeSelection", "LoadingPanel", "MainMenuPanel"},
               {{kSoldierEntries + "Level 2/Highlight", true}, {kSoldierEntries + "Level 1/Highlight", false},
                {"Canvas/LevelSelections/Select", true}},
               {}},
        // Level 4 is a checkpoint of the soldier campaign: the sniper detour is offered.
        Return{"SoldierCheckpointOffersSniper",
               {{"SoldierMode", 1}, {"Level1Completed", 1}, {"Level2Completed", 1}, {"Level3Completed", 1},
                {"Level4Completed", 1}},
               "ModeSelection",
               {"LevelSelections"},
               {{"Canvas/ModeSelection/CenterButton/Sniper", true}},
               {{"C_Level4Completed_InProgress", 1}, {"SniperMode", 1}, {"SoldierMode", 0}}},
        // A taken detour is not offered again.
        Return{"TakenDetourIsNotOfferedAgain",
               {{"SoldierMode", 1}, {"Level1Completed", 1}, {"Level2Completed", 1}, {"Level3Completed", 1},
                {"Level4Completed", 1}, {"C_Level4Completed", 1}},
               "LevelSelections",
               {"ModeSelection"},
               {{kSoldierEntries + "Level 5/Highlight", true}},
               {}},
        Return{"SniperLevelOne",
               {{"SniperMode", 1}, {"SniperLevel1Completed", 1}},
               "LevelSelectionSniperMode",
               {"ModeSelection", "LevelSelections"},
               {{"Canvas/LevelSelectionSniperMode/Scroll View/Viewport/Content/Level 2/Highlight", true}},
               {}},
        // After tank level 2 the soldier detour is offered.
        Return{"TankCheckpointOffersSoldier",
               {{"TankMode", 1}, {"TankLevel1Completed", 1}, {"TankLevel2Completed", 1}},
               "ModeSelection",
               {"LevelSelectionTankMode"},
               {{"Canvas/ModeSelection/CenterButton/Soldier", true}},
               {{"T_Level2Completed_InProgress", 1}, {"SoldierMode", 1}, {"TankMode", 0}}},
        // Sniper level 10 offers the tank detour: nothing else leads to tank levels 9 and 10 once
        // the soldier campaign is done.
        Return{"SniperLevelTenOffersTank",
               MenuLateCampaign({{"SniperMode", 1}}, 10),
               "ModeSelection",
               {"LevelSelectionSniperMode"},
               {{"Canvas/ModeSelection/CenterButton/Tank", true}},
               {{"S_Level10Completed_InProgress", 1}, {"TankMode", 1}, {"SniperMode", 0}}},
        // That detour taken by tank level 9: the modes are all open for tank level 10.
        Return{"TankLevelNineOpensEveryMode",
               MenuWithKeys(MenuLateCampaign({{"TankMode", 1}, {"TankLevel9Completed", 1}}, 10), "S_Level", {10}),
               "ModeSelection",
               {"LevelSelectionTankMode"},
               {{"Canvas/ModeSelection/Select", false}},
               {}}),
    [](const ::testing::TestParamInfo<Return>& info) { return info.param.name; });

// ---------------------------------------------------------------- from a level list to its scene

struct ToLevel {
  std::string name;
  Json prefs;                        // the mode and progress; the menu opens the mode's list
  std::string list;                  // the list panel
  std::string entry;                 // the entry tapped
  std::vector<std::string> clicks;   // the panels' Select buttons after the list's, in order
  int level;                         // "LevelSelected" stored
  std::string scene;                 // "LevelName" stored and loaded
};

void PrintTo(const ToLevel& c, std::ostream* os) { *os << c.name; }

class MenuToTheLevel : public ::testing::TestWithParam<ToLevel> {};

TEST_P(MenuToTheLevel, SelectStoresTheLevelAndTheLoadingScreenLoadsItsScene) {
  const ToLevel& c = GetParam();
  Json prefs = c.prefs;
  prefs["PanelNumber"] = 4;
  const std::string list = "Canvas/" + c.list;
  Json steps = Json::array({MenuAt(0, "setPrefs", prefs), MenuExpect(1, list, true),
                            MenuAt(1.5, "click", list + "/Scroll View/Viewport/Content/" + c.entry),
                            MenuAt(2, "click", list + "/Select")});
  double t = 2;  // the list's Select
  for (const std::string& click : c.clicks) {
    t += 1.5;
    steps.push_back(MenuAt(t, "click", click));
  }
  // The last Select hands over to the loading screen, which loads the level half a second later.
  steps.push_back(MenuExpect(t + 0.2, "Canvas/LoadingLevelSelection", true));
  steps.push_back(MenuExpect(t + 4, "Level_" + std::to_string(c.level), true));
  steps.push_back(MenuAt(t + 4.2, "quit", true));
  TempContent dir;
  RunResult r = RunShippedMenu(dir, "MainMenu", steps);
  EXPECT_NE(r.code, 4) << "an expect step failed:\n" << r.out;
  EXPECT_EQ(r.code, 0) << r.err;
  MenuNoErrors(r);
  EXPECT_EQ(MenuSceneNames(r), (std::vector<std::string>{"MainMenu", c.scene}));
  const long loaded = MenuSceneEvent(r, c.scene);
  EXPECT_EQ(MenuLastWrite(r, "LevelSelected", 0, loaded), c.level);
  EXPECT_EQ(MenuLastWrite(r, "LevelName", 0, loaded), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Content, MenuToTheLevel,
    ::testing::Values(
        // Soldier level 3 plays in the snow: the list, both weapon pages and the kennel.
        ToLevel{"SoldierLevelThreeInTheSnow",
                {{"SoldierMode", 1}, {"Level1Completed", 1}, {"Level2Completed", 1}},
                "LevelSelections",
                "Level 3",
                {"Canvas/WeaponSelection/PrimaryWeapon/Primary Showcase/Select",
                 "Canvas/WeaponSelection/SecondaryWeapon/Pistol Showcase/Select", "Canvas/DogSelection/Select"},
                3,
                "2"},
        // An earlier level may be played again; level 2 is in the desert.
        ToLevel{"SoldierLevelTwoAgainInTheDesert",
                {{"SoldierMode", 1}, {"Level1Completed", 1}, {"Level2Completed", 1}},
                "LevelSelections",
                "Level 2",
                {"Canvas/WeaponSelection/PrimaryWeapon/Primary Showcase/Select",
                 "Canvas/WeaponSelection/SecondaryWeapon/Pistol Showcase/Select", "Canvas/DogSelection/Select"},
                2,
                "3"},
        // The sniper list goes through the rifle panel.
        ToLevel{"SniperLevelOne",
                {{"SniperMode", 1}},
                "LevelSelectionSniperMode",
                "Level 1",
                {"Canvas/WeaponSelectionSniper/Sniper Showcase/Select"},
                1,
                "SniperMode"},
        // The tank list goes straight to the loading screen.
        ToLevel{"TankLevelTwo",
                {{"TankMode", 1}, {"TankLevel1Completed", 1}},
                "LevelSelectionTankMode",
                "Level 2",
                {},
                2,
                "TankMode"},
        // The sniper list's last entry is level 12: tappable once level 11 is done, when the list
        // itself selects its end entry and hides Select.
        ToLevel{"SniperLevelTwelveAfterTheListIsDone",
                MenuWithKeys(MenuLateCampaign({{"SniperMode", 1}, {"TankLevel9Completed", 1}}, 11), "S_Level", {10}),
                "LevelSelectionSniperMode",
                "Level 12",
                {"Canvas/WeaponSelectionSniper/Sniper Showcase/Select"},
                12,
                "SniperMode"}),
    [](const ::testing::TestParamInfo<ToLevel>& info) { return info.param.name; });

// ---------------------------------------------------------------- the label keys

// key=value lines of a language file (the first '=' or tab cuts).
std::map<std::string, std::string> ReadLanguageTable(const fs::path& file) {
  std::map<std::string, std::string> table;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t cut = line.find_first_of("=\t");
    if (cut == std::string::npos) continue;
    table[line.substr(0, cut)] = line.substr(cut + 1);
  }
  return table;
}

void CollectLabelKeys(const Json& o, std::set<std::string>& keys) {
  for (const Json& c : o.value("components", Json::array()))
    if (c.value("type", "") == "Localize") keys.insert(c.at("fields").at("localizationKey").get<std::string>());
  for (const Json& child : o.value("children", Json::array())) CollectLabelKeys(child, keys);
}

TEST(MenuContent, EveryLabelKeyAndChapterKeyIsInEveryLanguage) {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(fs::path(kContent) / "scenes")) {
    std::ifstream in(entry.path());
    const Json scene = Json::parse(in);
    for (const Json& o : scene.at("objects")) CollectLabelKeys(o, keys);
  }
  ASSERT_TRUE(keys.count("menu_play")) << "the main menu's labels are localized";
  for (const char* chapter :
       {"chapterone", "chaptertwo", "chapterthree", "chapterfour", "chapterfive", "chaptersix", "chapterseven",
        "chaptereight", "chapternine", "chapterten", "chaptereleven", "chaptertwelve", "chapterthirteen",
        "chapterfourteen", "chapterfifteen", "chaptersixteen", "chapterseventeen", "chaptereighteen",
        "chapternineteen", "chaptertwenty", "chaptertwentyone", "chaptertwentytwo", "chaptertwentythree",
        "chaptertwentyfour", "chaptertwentyfive", "chaptertwentysix", "chaptertwentyseven", "chaptertwentyeight",
        "chaptertwentynine", "chapterthirty", "chapterthirtyone"})
    keys.insert(chapter);

  const auto english = ReadLanguageTable(fs::path(kContent) / "localization" / "English.txt");
  const auto french = ReadLanguageTable(fs::path(kContent) / "localization" / "French.txt");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(kContent) / "localization")) {
    ++files;
    const auto table = ReadLanguageTable(entry.path());
    for (const std::string& key : keys) {
      auto it = table.find(key);
      if (it == table.end() || it->second.empty())
        ADD_FAILURE() << entry.path().filename().string() << " has no text for \"" << key << "\"";
    }
  }
  EXPECT_EQ(files, 18);
  // French is a translation, not the English text copied.
  EXPECT_NE(french.at("menu_play"), english.at("menu_play"));
  EXPECT_NE(french.at("chapterone"), english.at("chapterone"));
}

}  // namespace
}  // namespace runner_test
