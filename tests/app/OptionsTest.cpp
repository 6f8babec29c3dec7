#include <gtest/gtest.h>

#include <cstdlib>

#include "RunnerHarness.h"
#include "app/Options.h"

namespace runner_test {
namespace {

struct BadArgs {
  const char* label;
  std::vector<std::string> args;
  const char* mentions;  // part of the one-line message
};

void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.label; }

class BadArgumentsTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadArgumentsTest, ExitsTwoWithOneLine) {
  TempContent dir;
  std::vector<std::string> args = {"kestrel", "--data-dir", dir.data().string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  RunResult r = RunInProcess(args);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, BadArgumentsTest,
    ::testing::Values(BadArgs{"UnknownOption", {"--fly"}, "--fly"},
                      BadArgs{"StrayArgument", {"Sandbox"}, "Sandbox"},
                      BadArgs{"FramesAndSeconds", {"--frames", "10", "--seconds", "1"}, "excludes"},
                      BadArgs{"ZeroDt", {"--dt", "0"}, "--dt"},
                      BadArgs{"NegativeDt", {"--dt", "-0.5"}, "--dt"},
                      BadArgs{"NotANumberDt", {"--dt", "nan"}, "--dt"},
                      BadArgs{"DtBeyondFloat", {"--dt", "1e300"}, "--dt"},
                      BadArgs{"FramesNotANumber", {"--frames", "ten"}, "--frames"},
                      BadArgs{"NegativeFrames", {"--frames=-3"}, "--frames"},
                      BadArgs{"SecondsNotANumber", {"--seconds", "1s"}, "--seconds"},
                      BadArgs{"SeedNotANumber", {"--seed", "x"}, "--seed"},
                      BadArgs{"SeedTooLarge", {"--seed", "99999999999"}, "--seed"},
                      BadArgs{"MissingValue", {"--scene"}, "--scene"},
                      BadArgs{"EventsUnwritable", {"--frames", "0", "--events", "/nonexistent-dir/e.jsonl"}, "--events"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RunnerOptions, DefaultsAndValues) {
  app::ParsedOptions p = app::ParseOptions({"kestrel"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60.0);
  EXPECT_EQ(p.options.contentDir, KESTREL_CONTENT_DIR);
  EXPECT_FALSE(p.options.frames);
  EXPECT_FALSE(p.options.seconds);
  EXPECT_EQ(p.options.dataDir, app::DefaultDataDir());

  p = app::ParseOptions({"kestrel", "--scene", "1", "--seconds", "2.5", "--dt", "0.02", "--seed", "7", "--script",
                         "s.json", "--events", "-"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_EQ(p.options.scene, "1");
  EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
  EXPECT_DOUBLE_EQ(p.options.dt, 0.02);
  EXPECT_EQ(p.options.seed, 7);
  EXPECT_EQ(p.options.script, "s.json");
  EXPECT_EQ(p.options.events, "-");
}

TEST(RunnerOptions, DataDirFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/tmp/xdg-data/kestrel");
  unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(app::DefaultDataDir(), std::string(home) + "/.local/share/kestrel");
  }
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
}  // namespace runner_test
