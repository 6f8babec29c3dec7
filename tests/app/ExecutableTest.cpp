// The built `kestrel` as a child process: the exit codes and one-line messages of failed runs
// (the sandbox test runs the main job through it).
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
