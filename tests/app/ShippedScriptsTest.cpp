// Every shipped script played through the executable on its scene, one case each: the run ends
// with exit 0, no expect step of it fails and nothing is an error line. A new script needs its
// scene below (the level scripts, level*.json, play scene "1"; the menu script starts where a run
// without a scene starts, at the splash).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RunnerHarness.h"
#include "support/BundleServer.h"

namespace runner_test {
namespace {


struct ScriptScene {
  std::string scene;
  std::vector<std::string> extra;  // the seed the scene's own test plays with
  bool bundleServer = false;       // the run downloads the built content bundle from a local server
};

// The scene of each script; the level scripts (level*.json) play scene "1".
const std::map<std::string, ScriptScene> kScenes = {
    {"sandbox.json", {"Sandbox", {}}},
    {"range.json", {"Range", {"--seed", "1"}}},
    {"skirmish.json", {"Skirmish", {}}},
    {"convoy.json", {"Convoy", {"--seed", "1"}}},
    {"controller.json", {"Controller", {}}},
    {"waves.json", {"Waves", {}}},
    {"language.json", {"Language", {}}},
    {"snow.json", {"2", {}}},
    {"desert.json", {"3", {}}},
    {"sniper.json", {"SniperMode", {}}},
    {"tank.json", {"TankMode", {}}},
    {"menu.json", {"", {}}},
    {"melee.json", {"1", {}}},
    {"melee_lost.json", {"1", {}}},
    {"briefing.json", {"1", {}}},
    {"refill.json", {"1", {}}},
    {"targets.json", {"1", {}}},
    {"tutorial.json", {"1", {}}},
    {"missions.json", {"1", {}}},
    {"killfeed.json", {"1", {}}},
    {"shop.json", {"MainMenu", {}, true}},
    {"campaign.json", {"", {}, true}},
    {"gunner.json", {"1", {}}},
};

// Every .json file of content/scripts, read when the tests are listed, so each is its own case.
std::vector<std::string> ShippedScriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(kContent) / "scripts"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ShippedScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScript, RunsCleanlyAndItsExpectationsHold) {
  const std::string name = GetParam();
  ScriptScene run;
  if (auto it = kScenes.find(name); it != kScenes.end()) run = it->second;
  else if (name.rfind("level", 0) == 0) run = {"1", {}};
  else FAIL() << "no scene for content/scripts/" << name << ": add it to the table";
  TempContent dir;
  std::vector<std::string> args = {"kestrel", "--script", (fs::path(kContent) / "scripts" / name).string(),
                                   "--events", "-", "--data-dir", dir.data().string()};
  if (!run.scene.empty()) args.insert(args.begin() + 1, {"--scene", run.scene});
  args.insert(args.end(), run.extra.begin(), run.extra.end());
  std::unique_ptr<testing_support::BundleServer> server;
  if (run.bundleServer) {
    server = std::make_unique<testing_support::BundleServer>(fs::path(KESTREL_BINARY_DIR) / "bundle");
    args.insert(args.end(), {"--bundle-address", server->address()});
  }
  RunResult r = RunExecutable(args, dir.root());
  EXPECT_NE(r.code, 4) << "an expect step failed";
  EXPECT_EQ(r.code, 0) << r.err;
  for (const Json& e : r.OfType("log"))
    if (e["level"] == "error") ADD_FAILURE() << "at " << e["t"] << " s: " << e["text"].get<std::string>();
}

// The table names no script that is gone, and the folder holds the scripts the scenes' tests use.
TEST(ShippedScripts, TheTableMatchesTheFolder) {
  const std::vector<std::string> names = ShippedScriptNames();
  for (const auto& [name, run] : kScenes)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is in the table, not the folder";
  EXPECT_GE(names.size(), kScenes.size() + 2) << "the two level scripts";
  // Every scene of the build list is played by some script; the menu script, which starts where a
  // run without a scene starts, plays the splash and the main menu.
  std::ifstream in(fs::path(kContent) / "build.json");
  const Json build = Json::parse(in);
  for (const Json& scene : build.at("scenes")) {
    bool played = scene == "1" || scene == "Splash" || scene == "MainMenu";
    for (const auto& [name, run] : kScenes) played = played || run.scene == scene;
    EXPECT_TRUE(played) << "no script plays scene " << scene;
  }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScript, ::testing::ValuesIn(ShippedScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string label = info.param.substr(0, info.param.size() - 5);  // without ".json"
                           for (char& c : label)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return label;
                         });

}  // namespace
}  // namespace runner_test
