// Every shipped script played through the executable on its scene: the run ends with exit 0, no
// expect step of it fails and nothing is an error line. A new script needs its scene below.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

const std::string kContent = KESTREL_CONTENT_DIR;

struct ScriptScene {
  std::string scene;
  std::vector<std::string> extra;  // the seed the scene's own test plays with
};

// The scene of each script; the level scripts (level*.json) play scene "1".
const std::map<std::string, ScriptScene> kScenes = {
    {"sandbox.json", {"Sandbox", {}}},
    {"range.json", {"Range", {"--seed", "1"}}},
    {"skirmish.json", {"Skirmish", {}}},
    {"convoy.json", {"Convoy", {"--seed", "1"}}},
    {"controller.json", {"Controller", {}}},
};

TEST(ShippedScripts, EveryScriptRunsCleanlyAndItsExpectationsHold) {
  int played = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(kContent) / "scripts")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(name);
    ScriptScene run;
    if (auto it = kScenes.find(name); it != kScenes.end()) run = it->second;
    else if (name.rfind("level", 0) == 0) run = {"1", {}};
    else {
      ADD_FAILURE() << "no scene for content/scripts/" << name << ": add it to the table";
      continue;
    }
    TempContent dir;
    std::vector<std::string> args = {"kestrel", "--scene", run.scene, "--script", entry.path().string(),
                                     "--events", "-", "--data-dir", dir.data().string()};
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    RunResult r = RunExecutable(args, dir.root());
    EXPECT_NE(r.code, 4) << "an expect step failed";
    EXPECT_EQ(r.code, 0) << r.err;
    for (const Json& e : r.OfType("log"))
      if (e["level"] == "error") ADD_FAILURE() << "at " << e["t"] << " s: " << e["text"].get<std::string>();
    ++played;
  }
  EXPECT_GE(played, 7);  // the five test scenes' scripts and the two of the level
}

}  // namespace
}  // namespace runner_test
