/*
 * Checks how command lines are turned into options and how unusable ones end a run. Refusals are
 * tested through whole runs, which must give exit code 2 and a single line on the error stream,
 * while accepted values are read straight from the parser's result. Some tests change the
 * environment or the working directory of the test process, which all tests in it share, so each
 * puts back what it changed before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "RunnerHarness.h"
#include "app/Options.h"
#include "engine/device/SystemLanguage.h"

namespace runner_test {
namespace {

// One refused command line. The label becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct BadArgs {
  const char* label;
  std::vector<std::string> args;
  const char* mentions;  // part of the one-line message
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.label; }

class BadArgumentsTest : public ::testing::TestWithParam<BadArgs> {};

// The case's arguments follow a valid program name and data folder, so the refusal can only come
// from them. Standard output must stay empty too: the refusal comes before any event is written
// there.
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

// Several values sit just past a limit. 1e300 is a fine double but above the largest float, about
// 3.4e38; 1e-45 survives in a float only as a subnormal; 9e-7 is just under the 1e-6 that
// DefaultsAndValues accepts. 99999999999 does not fit in 32 bits. Where two options clash or one
// needs another, the expected text names that relation and not just an option.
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
                      BadArgs{"EventsUnwritable", {"--frames", "0", "--events", "/nonexistent-dir/e.jsonl"}, "--events"},
                      BadArgs{"SubnormalDt", {"--seconds", "10", "--dt", "1e-45"}, "--dt"},
                      BadArgs{"DtBelowAMicrosecond", {"--dt", "9e-7"}, "--dt"},
                      BadArgs{"UnknownFormat", {"--format", "xml"}, "--format"},
                      BadArgs{"UnknownLanguage", {"--device-language", "Klingon"}, "--device-language"},
                      BadArgs{"NoMemory", {"--total-memory-mb", "0"}, "--total-memory-mb"},
                      BadArgs{"MemoryNotANumber", {"--total-memory-mb", "2GB"}, "--total-memory-mb"},
                      BadArgs{"ScreenWithoutHeight", {"--screen", "800"}, "--screen"},
                      BadArgs{"ScreenOfNoPixels", {"--screen", "0x600"}, "--screen"},
                      BadArgs{"ScreenWithSpace", {"--screen", "800x 600"}, "--screen"},
                      BadArgs{"OnlineAndOffline", {"--online", "--offline"}, "excludes"},
                      BadArgs{"WindowSizeWithoutWindow", {"--window-size", "800x600"}, "--window-size: needs --window"},
                      BadArgs{"WindowSizeWithoutHeight", {"--window", "--window-size", "800"}, "--window-size"},
                      BadArgs{"WindowSizeOfNoPixels", {"--window", "--window-size", "800x0"}, "--window-size"},
                      BadArgs{"WindowSizeNotNumbers", {"--window", "--window-size", "wide"}, "--window-size"},
                      BadArgs{"ScreenshotWithoutFile", {"--screenshot="}, "--screenshot"}),
    [](const auto& info) { return std::string(info.param.label); });

// Opening the events file empties it: naming an input there would destroy the input unread.
TEST(RunnerOptions, EventsNamingAnInputAreRefusedAndTheInputIsKept) {
  TempContent dir;
  dir.BuildList({"Plain"});
  const fs::path scene = dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [] })"));
  const fs::path script = dir.Script(Json::array({Json{{"at", 0}, {"quit", true}}}));
  std::vector<std::string> base = {"kestrel", "--content", dir.content().string(), "--data-dir", dir.data().string(),
                                   "--script", script.string()};
  // Each case points --events at a file the run also reads or keeps. ScriptByAnotherName spells
  // the script's path with an extra "." in it, so comparing the two strings would not notice that
  // they are the same file. DefaultScene passes no --scene, so the scene comes from the build
  // list.
  struct Case {
    const char* label;
    std::string events;
    std::vector<std::string> extra;
    const char* mentions;
  } cases[] = {
      {"Script", script.string(), {}, "the script"},
      {"ScriptByAnotherName", (dir.root() / "." / "script.json").string(), {}, "the script"},
      {"BuildList", (dir.content() / "build.json").string(), {}, "the build list"},
      {"DefaultScene", scene.string(), {}, "the scene"},
      {"NamedScene", scene.string(), {"--scene", "Plain"}, "the scene"},
      {"PreferencesStore", (dir.data() / "prefs.sqlite").string(), {}, "the preferences store"},
  };
  // Not there yet: the events file would take the script's place and the script read itself.
  const fs::path missing = dir.root() / "new-script.json";
  std::vector<std::string> ahead = base;
  // Index 6 is the value after --script: the program name is 0, and the content and data folder
  // pairs take 1 to 4.
  ahead[6] = missing.string();
  for (const char* a : {"--events", "new-script.json"}) ahead.push_back(a);
  const fs::path cwd = fs::current_path();
  // The script is given as an absolute path and the events file as a bare name. They mean the same
  // file only while the working directory is the root folder, so the directory is switched for
  // this one run and put back before anything is checked.
  fs::current_path(dir.root());
  RunResult early = RunInProcess(ahead);
  fs::current_path(cwd);
  EXPECT_EQ(early.code, 2) << early.err;
  // Opening the events file would have created it, so its absence shows that the refusal came
  // first.
  EXPECT_FALSE(fs::exists(missing));
  ASSERT_EQ(RunInProcess({"kestrel", "--content", dir.content().string(), "--data-dir", dir.data().string(),
                          "--frames", "0"})
                .code,
            0);  // makes the preferences store
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto slurp = [](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = slurp(c.events);
    // An empty input would make the comparison below pass even if the run had truncated it. This
    // is also why the preferences store had to be made before the loop.
    ASSERT_FALSE(before.empty());
    std::vector<std::string> args = base;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    args.push_back("--events");
    args.push_back(c.events);
    RunResult r = RunInProcess(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    // The exit code alone would not show a file emptied before the refusal, so the bytes are
    // compared as well.
    EXPECT_EQ(slurp(c.events), before);
  }
  // A new file beside the inputs is fine.
  std::vector<std::string> fine = base;
  fine.push_back("--events");
  fine.push_back((dir.root() / "events.jsonl").string());
  EXPECT_EQ(RunInProcess(fine).code, 0);
}

// Parses without running anything, so the files named here need not exist. Each call returns a new
// result, so no value carries over from one command line to the next.
TEST(RunnerOptions, DefaultsAndValues) {
  app::ParsedOptions p = app::ParseOptions({"kestrel"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60.0);
  EXPECT_EQ(p.options.contentDir, KESTREL_CONTENT_DIR);
  // A run has no length limit unless one is asked for; frames and seconds exclude each other when
  // given.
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
  EXPECT_EQ(p.options.format, app::EventFormat::Json);
  // No device option was on this command line, so none of these fields may be filled in.
  EXPECT_FALSE(p.options.device.language || p.options.device.totalMemoryMB || p.options.device.online ||
               p.options.device.screenWidth || p.options.device.screenHeight);

  // The 1e-6 here is the accepted side of the lower limit for --dt. The screen text "1280x720"
  // must split into width 1280 and height 720, in that order.
  p = app::ParseOptions({"kestrel", "--format", "text", "--device-language", "French", "--total-memory-mb", "2048",
                         "--offline", "--screen", "1280x720", "--dt", "1e-6"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_EQ(p.options.format, app::EventFormat::Text);
  EXPECT_EQ(p.options.device.language, static_cast<int>(engine::SystemLanguage::French));
  EXPECT_EQ(p.options.device.totalMemoryMB, 2048);
  EXPECT_EQ(p.options.device.online, false);
  EXPECT_EQ(p.options.device.screenWidth, 1280);
  EXPECT_EQ(p.options.device.screenHeight, 720);
  EXPECT_EQ(app::ParseOptions({"kestrel", "--online"}).options.device.online, true);
}

// A screenshot needs a window; an explicit --dt keeps a window run on the fixed frame time.
TEST(RunnerOptions, WindowOptions) {
  app::ParsedOptions p = app::ParseOptions({"kestrel"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_FALSE(p.options.window);
  // Kept apart from dt itself, because dt holds 1/60 by default and its value cannot tell whether
  // the user typed it.
  EXPECT_FALSE(p.options.dtGiven);
  EXPECT_EQ(p.options.windowWidth, 1280);
  EXPECT_EQ(p.options.windowHeight, 720);
  EXPECT_TRUE(p.options.screenshot.empty());

  p = app::ParseOptions({"kestrel", "--window", "--window-size", "640x360", "--dt", "0.02"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_TRUE(p.options.window);
  EXPECT_TRUE(p.options.dtGiven);
  EXPECT_EQ(p.options.windowWidth, 640);
  EXPECT_EQ(p.options.windowHeight, 360);

  // No --window here: asking for a screenshot turns the window on by itself. That is also why
  // --window-size is accepted, though it is refused when neither option is present.
  p = app::ParseOptions({"kestrel", "--screenshot", "shot.png", "--window-size", "320x200"});
  ASSERT_EQ(p.exitCode, 0) << p.message;
  EXPECT_TRUE(p.options.window);
  EXPECT_EQ(p.options.screenshot, "shot.png");
  EXPECT_EQ(p.options.windowWidth, 320);
}

// Without a display a window run stops before the scene with exit 2 and one line.
TEST(RunnerOptions, AWindowWithoutADisplayIsExitTwo) {
  TempContent dir;
  dir.BuildList({"Plain"});
  dir.Scene("Plain", Json::parse(R"({ "name": "Plain", "objects": [] })"));
  // The child runs with no display to talk to.
  struct Env {
    const char* name;
    const char* value;  // null: unset
    // Empty means the variable was not set, which differs from being set to an empty string, and
    // the restore loop must tell the two apart.
    std::optional<std::string> saved;
  } env[] = {{"DISPLAY", nullptr, {}}, {"WAYLAND_DISPLAY", nullptr, {}}, {"SDL_VIDEODRIVER", "x11", {}}};
  // With both display variables gone, SDL_VIDEODRIVER set to x11 keeps SDL from choosing some
  // other driver that could work without a display. The old value is copied before the change,
  // since the pointer from getenv may not outlive it.
  for (Env& e : env) {
    if (const char* v = std::getenv(e.name)) e.saved = v;
    if (e.value) setenv(e.name, e.value, 1);
    else unsetenv(e.name);
  }
  // Runs as a separate process, which takes over the changed environment. The variables are
  // restored before the checks, because a failing ASSERT leaves the test at once.
  RunResult r = RunExecutable(dir.Args({"--window", "--frames", "3"}), dir.root());
  for (const Env& e : env) {
    if (e.saved) setenv(e.name, e.saved->c_str(), 1);
    else unsetenv(e.name);
  }
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(r.err.rfind("kestrel: cannot open a window: ", 0), 0u) << r.err;
  // The event stream is still written: it holds no scene, and its last event carries the same code
  // as the process.
  ASSERT_FALSE(r.events.empty());
  EXPECT_TRUE(r.OfType("scene").empty());
  EXPECT_EQ(r.events.back()["code"], 2);
}

TEST(RunnerOptions, DataDirFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied now, because the pointer from getenv may no longer be valid once the variable is
  // changed.
  std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(app::DefaultDataDir(), "/tmp/xdg-data/kestrel");
  unsetenv("XDG_DATA_HOME");
  // The fallback is built from HOME, so it can be checked only where HOME is set.
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(app::DefaultDataDir(), std::string(home) + "/.local/share/kestrel");
  }
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
}  // namespace runner_test
