// --level MODE:N: the mode flags, "LevelSelected" and "LevelName" stored before the scene loads,
// and the level's scene loaded, as the main menu's level lists would; bad choices are exit 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerHarness.h"
#include "app/Levels.h"
#include "app/Options.h"

namespace runner_test {
namespace {


// The level-to-scene table as the front end publishes it ("1" temperate, "2" snow, "3" desert).
TEST(LevelOption, EverySoldierLevelGoesToTheSceneOfItsEnvironment) {
  const char* table[36] = {"1", "3", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2",   // 1-12
                           "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2",   // 13-24
                           "3", "1", "2", "3", "1", "2", "1", "3", "2", "1", "3", "2"};  // 25-36
  for (int level = 1; level <= 36; ++level) {
    app::LevelChoice choice;
    EXPECT_EQ(app::ReadLevel("soldier:" + std::to_string(level), choice), "") << level;
    EXPECT_EQ(choice.scene, table[level - 1]) << "soldier level " << level;
    EXPECT_EQ(choice.number, level);
  }
  for (auto [text, scene, number] : {std::tuple{"sniper:1", "SniperMode", 1}, std::tuple{"sniper:12", "SniperMode", 12},
                                     std::tuple{"tank:1", "TankMode", 1}, std::tuple{"tank:10", "TankMode", 10}}) {
    app::LevelChoice choice;
    EXPECT_EQ(app::ReadLevel(text, choice), "") << text;
    EXPECT_EQ(choice.scene, scene) << text;
    EXPECT_EQ(choice.number, number) << text;
  }
  app::ParsedOptions p = app::ParseOptions({"kestrel", "--level", "soldier:20"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_EQ(p.options.scene, "1");
  ASSERT_TRUE(p.options.level);
  EXPECT_EQ(p.options.level->mode, "soldier");
}

// Out of range, unknown or malformed, and --level beside --scene: exit 2 with one line.
TEST(LevelOption, BadChoicesAreExitTwoWithOneLine) {
  TempContent dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--level", "soldier:0"}, {"--level", "soldier:37"}, {"--level", "sniper:13"},
        {"--level", "tank:11"}, {"--level", "tank:-1"}, {"--level", "plane:1"}, {"--level", "soldier"},
        {"--level", "soldier:"}, {"--level", "soldier:5x"}, {"--level", ":5"}, {"--level", "Soldier:5"},
        {"--level", "soldier:99999999999"}, {"--level", "soldier:5", "--scene", "1"},
        {"--scene", "Sandbox", "--level", "tank:1"}}) {
    RunResult r = RunInProcess(dir.Args(args));
    EXPECT_EQ(r.code, 2) << args[1];
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("kestrel: --level: ", 0), 0u) << r.err;
    EXPECT_TRUE(r.events.empty()) << r.out;
  }
}

std::vector<Json> PrefWrites(const RunResult& r, const std::string& key) {
  std::vector<Json> found;
  for (const Json& e : r.OfType("pref"))
    if (e["key"] == key) found.push_back(e["value"]);
  return found;
}

// Scene "1" set up by the stored choice alone: the chosen level's group is on, the others off.
// A store left in sniper mode by an earlier run is put back to soldier mode.
TEST(LevelOption, TheLevelSceneSetsUpTheChosenLevel) {
  TempContent dir;
  Json seed = Json::array({Json{{"at", 0}, {"setPrefs", {{"SniperMode", 1}, {"LevelSelected", 3}}}}});
  dir.BuildList({"Plain"});
  dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [] })"));
  ASSERT_EQ(RunInProcess(dir.Args({"--frames", "0", "--script", dir.Script(seed, "seed.json").string()})).code, 0);

  for (int level : {1, 5, 8}) {
    SCOPED_TRACE(level);
    const std::string group = "Level_" + std::to_string(level);
    const std::string other = level == 5 ? "Level_8" : "Level_5";
    Json steps = Json::array({
        Json{{"at", 0.1}, {"expect", {{"path", group}, {"active", true}}}},
        Json{{"at", 0.1}, {"expect", {{"path", other}, {"active", false}}}},
        Json{{"at", 0.1}, {"prefs", true}},
    });
    RunResult r = RunExecutable({"kestrel", "--level", "soldier:" + std::to_string(level), "--script",
                                 dir.Script(steps).string(), "--events", "-", "--data-dir", dir.data().string()},
                                dir.root());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(r.HasLog("error", "")) << r.out;
    ASSERT_FALSE(r.OfType("scene").empty());
    EXPECT_EQ(r.OfType("scene").front()["name"], "1");
    // Stored before the scene loaded: the first scene event comes after the writes.
    ASSERT_FALSE(r.events.empty());
    size_t written = 0, loaded = 0;
    for (size_t i = 0; i < r.events.size(); ++i) {
      if (r.events[i]["type"] == "pref" && r.events[i]["key"] == "LevelName") written = i;
      if (r.events[i]["type"] == "scene" && loaded == 0) loaded = i;
    }
    EXPECT_LT(written, loaded);
    EXPECT_EQ(PrefWrites(r, "LevelName"), std::vector<Json>{"1"});
    std::vector<Json> dumps = r.OfType("prefs");
    ASSERT_EQ(dumps.size(), 1u);
    const Json& v = dumps[0]["values"];
    EXPECT_EQ(v["SoldierMode"], 1);
    EXPECT_EQ(v["SniperMode"], 0);
    EXPECT_EQ(v["TankMode"], 0);
    EXPECT_EQ(v["LevelSelected"], level);
  }
}

// A level whose scene is not made yet is the usual missing-content exit, naming file and level.
// (A content folder of its own, where only scene "1" exists, so the test outlives the snow scene.)
TEST(LevelOption, ALevelInASceneNotMadeYetIsExitThree) {
  TempContent dir;
  dir.BuildList({"1"});
  dir.Scene("1", Json::parse(R"({ "name": "1", "objects": [] })"));
  RunResult r = RunExecutable(dir.Args({"--level", "soldier:3"}), dir.root());
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find((dir.content() / "scenes" / "2.scene.json").string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("soldier level 3"), std::string::npos) << r.err;
  EXPECT_TRUE(r.OfType("scene").empty());
  EXPECT_TRUE(PrefWrites(r, "LevelSelected").empty());  // nothing stored for a level not played
}

}  // namespace
}  // namespace runner_test
