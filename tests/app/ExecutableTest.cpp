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

// Without a display SDL would draw into its offscreen driver, and a run meant for a window would
// seem to work; only a driver the user names is taken. XDG_RUNTIME_DIR keeps the display probes
// from adding lines of their own.
TEST_F(Executable, AWindowWithoutADisplayIsRefusedUnlessTheDriverIsNamed) {
  const std::string noDisplay =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + Quote(dir.root().string());
  RunResult r = RunExecutable(dir.Args({"--window", "--frames", "1"}), dir.root(), noDisplay);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_EQ(r.err.rfind("kestrel: cannot open a window: ", 0), 0u) << r.err;

  RunResult shot = RunExecutable(dir.Args({"--screenshot", (dir.root() / "shot.png").string()}), dir.root(), noDisplay);
  EXPECT_EQ(shot.code, 2) << shot.err;
  EXPECT_FALSE(fs::exists(dir.root() / "shot.png"));

  // Asked for by name, the offscreen driver is the user's choice (it may still lack a GL context,
  // which is its own one-line refusal, never the missing display).
  // The offscreen GL driver keeps allocations of its own past exit, which a sanitizer build
  // would report as leaks of ours.
  RunResult named = RunExecutable(dir.Args({"--window", "--frames", "1"}), dir.root(),
                                  noDisplay + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(named.err.find("no display"), std::string::npos) << named.err;
  if (named.code == 0) EXPECT_FALSE(named.OfType("exit").empty());
  else EXPECT_EQ(named.code, 2) << named.err;
}

}  // namespace
}  // namespace runner_test
