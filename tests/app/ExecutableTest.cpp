// The built `kestrel` as a child process: exit codes, stderr lines and the events file.
#include <gtest/gtest.h>

#include "RunnerHarness.h"

namespace runner_test {
namespace {

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.BuildList({"Plain"});
    dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [
      { "id": 1, "name": "Box", "position": [1, 2, 3] } ] })"));
  }
  TempContent dir;
};

TEST_F(Executable, RunsAScriptAndExitsZero) {
  fs::path script = dir.Script(Json::array({Json{{"at", 0.5}, {"inspect", "Box"}}, Json{{"at", 1.0}, {"quit", true}}}));
  RunResult r = RunExecutable(dir.Args({"--script", script.string(), "--seed", "3"}), dir.root());
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.OfType("inspect").size(), 1u) << r.out;
  EXPECT_EQ(r.OfType("inspect")[0]["position"], Json::array({1, 2, 3}));
  EXPECT_EQ(r.OfType("inspect")[0]["frame"], 30);
  EXPECT_EQ(r.events.back()["type"], "exit");
  EXPECT_EQ(r.events.back()["frame"], 60);
}

TEST_F(Executable, BadArgumentsAndBadContentExitCodes) {
  RunResult bad = RunExecutable(dir.Args({"--frames", "1", "--seconds", "1"}), dir.root());
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(LineCount(bad.err), 1) << bad.err;

  RunResult missing = RunExecutable(dir.Args({"--scene", "Gone"}), dir.root());
  EXPECT_EQ(missing.code, 3);
  EXPECT_EQ(LineCount(missing.err), 1) << missing.err;
  EXPECT_NE(missing.err.find("Gone.scene.json"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace runner_test
