/*
 * Turns the command line into a checked Options value, or into help text or a one-line error with
 * an exit code. ParseOptions first lets CLI11 fill the bound variables, then checks them in a
 * fixed order and moves values held in locals into the options. The count of an option tells one
 * that was given from one left at its default. The first failed check ends the work, so a single
 * problem is reported at a time.
 */
#include "app/Options.h"

#include <cmath>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// Parser messages may span lines, while the result promises one line. Breaks become spaces first,
// so a trailing one is trimmed with them: "bad\n" gives "bad".
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the path would become "/kestrel"
  // at the root of the file system.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kestrel";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kestrel";
  return "kestrel-data";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  // An alias into the result: options bound to `o` write straight into what is returned.
  Options& o = out.options;
  // Must be set before the options are declared, because --content shows it as its default and
  // keeps it when not given.
  o.contentDir = KESTREL_CONTENT_DIR;

  CLI::App cli{"Kestrel runner: loads a scene, steps frames (headless, or drawn with --window), plays a script and prints events."};
  cli.name(args.empty() ? "kestrel" : args.front());
  cli.footer(
      "Script steps (--script): axis, button, key, click, call, aim, set, inspect, expect, prefs, setPrefs, device,\n"
      "screenshot, quit; an expect step checks a field ({ \"path\": P, \"field\": \"Type.field\", \"equals\": V }, or\n"
      "\"above\"/\"below\": N, or \"active\": true/false) and a failed one is an error line.\n"
      "Exit codes: 0 the run ended, 1 internal fault, 2 bad arguments (or no window to open), 3 content or\n"
      "script cannot be read, 4 the run ended but an expect step failed.");
  // Plain locals stand in for the optional fields. They are copied only if the option was given,
  // so "--frames 0" differs from no --frames at all.
  long long frames = 0;
  double seconds = 0;
  auto* sceneOpt = cli.add_option("--scene", o.scene, "scene to load (default: the first scene of content/build.json)");
  std::string level;
  auto* levelOpt = cli.add_option("--level", level,
                                  "play a level: soldier:1-36, sniper:1-12 or tank:1-10 (stores the mode and level, "
                                  "loads its scene; not with --scene)");
  auto* framesOpt = cli.add_option("--frames", frames, "frames to run");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "unscaled seconds to run");
  // Giving both makes the parse throw, which ends as bad arguments with exit code 2.
  framesOpt->excludes(secondsOpt);
  cli.add_option("--dt", o.dt, "unscaled seconds per frame (default 1/60)");
  cli.add_option("--script", o.script, "script of steps (JSON)");
  cli.add_option("--events", o.events, "where event lines go ('-' = standard output)");
  cli.add_option("--content", o.contentDir, "content folder")->default_str(o.contentDir);
  cli.add_option("--data-dir", o.dataDir, "preferences and caches (default: the user's data folder)");
  cli.add_option("--seed", o.seed, "seed of the random source");
  std::string format = "json";
  cli.add_option("--format", format, "event lines as 'json' (default) or 'text' for people");
  std::string language, screen;
  long long memory = 0;
  auto* languageOpt = cli.add_option("--device-language", language, "the device's language (English, French, ...)");
  auto* memoryOpt = cli.add_option("--total-memory-mb", memory, "the device's total memory in megabytes");
  bool online = false, offline = false;
  auto* onlineOpt = cli.add_flag("--online", online, "the device reaches the internet (the default)");
  auto* offlineOpt = cli.add_flag("--offline", offline, "the device has no internet connection");
  onlineOpt->excludes(offlineOpt);
  auto* screenOpt = cli.add_option("--screen", screen, "screen size WIDTHxHEIGHT in pixels (default 1920x1080)");
  std::string windowSize;
  cli.add_flag("--window", o.window, "draw the run in a window");
  auto* windowSizeOpt = cli.add_option("--window-size", windowSize, "window size WIDTHxHEIGHT (default 1280x720)");
  auto* screenshotOpt = cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame (opens a window)");
  auto* bundleOpt = cli.add_option("--bundle-address", o.bundleAddress,
                                   "where the content bundle is fetched from (default: content/bundle.json's address)");

  // CLI11 takes the arguments in reverse order, without the program name.
  std::vector<std::string> rest;
  // Stops before index 0, the program name: {"kestrel", "--seed", "7"} gives {"7", "--seed"}. An
  // empty `args` runs no round.
  for (size_t i = args.size(); i > 1; --i) rest.push_back(args[i - 1]);
  // CLI11's help request is itself a ParseError, so its handler has to come first, or --help would
  // end with exit code 2.
  try {
    cli.parse(rest);
  } catch (const CLI::CallForHelp&) {
    out.help = true;
    out.message = cli.help();
    return out;
  } catch (const CLI::ParseError& e) {
    out.exitCode = 2;
    out.message = OneLine(e.what());
    return out;
  }

  // Records the failure and returns a copy of the result, so each check can return it directly.
  auto bad = [&](const std::string& text) {
    out.exitCode = 2;
    out.message = text;
    return out;
  };
  if (levelOpt->count() > 0) {
    if (sceneOpt->count() > 0) return bad("--level: not with --scene (the level chooses its scene)");
    LevelChoice choice;
    if (std::string why = ReadLevel(level, choice); !why.empty()) return bad("--level: " + why);
    // Replaces the empty scene name; --scene cannot have set it, as the two were refused together
    // above.
    o.scene = choice.scene;
    o.level = choice;
  }
  if (framesOpt->count() > 0) {
    if (frames < 0) return bad("--frames: must be 0 or more, got " + std::to_string(frames));
    o.frames = frames;
  }
  if (secondsOpt->count() > 0) {
    // The finite test is needed for NaN, which would pass `seconds < 0`.
    if (!std::isfinite(seconds) || seconds < 0) return bad("--seconds: must be a number of 0 or more");
    o.seconds = seconds;
  }
  // The frame loop steps in floats: the value must stay a positive float too.
  const float dtAsFloat = static_cast<float>(o.dt);
  // 1e39 is a finite double but too large for a float, so the float is tested as well. NaN fails
  // the first test.
  if (!std::isfinite(o.dt) || o.dt < kMinDt || !std::isfinite(dtAsFloat))
    return bad("--dt: must be a number of at least 1e-6 seconds");
  // An empty name means no events by default, so an explicit empty one has to be told apart by its
  // count.
  if (o.events.empty() && cli.count("--events") > 0) return bad("--events: needs a file name or '-'");
  if (o.contentDir.empty()) return bad("--content: needs a folder");
  if (format == "text") o.format = EventFormat::Text;
  else if (format != "json") return bad("--format: 'json' or 'text', got '" + format + "'");
  std::string error;
  // The reader runs only when the option was given, so an absent one leaves its device fact unset.
  if (languageOpt->count() > 0 && !(error = ReadLanguage(language, o.device)).empty())
    return bad("--device-language: " + error);
  if (memoryOpt->count() > 0 && !(error = ReadTotalMemory(memory, o.device)).empty())
    return bad("--total-memory-mb: " + error);
  if (screenOpt->count() > 0 && !(error = ReadScreen(screen, o.device)).empty()) return bad("--screen: " + error);
  if (bundleOpt->count() > 0 && o.bundleAddress.empty()) return bad("--bundle-address: needs an address");
  if (screenshotOpt->count() > 0) {
    if (o.screenshot.empty()) return bad("--screenshot: needs a file name");
    // Has to happen before the --window-size check, which needs `window`: a screenshot with a
    // window size is accepted without --window.
    o.window = true;
  }
  if (windowSizeOpt->count() > 0) {
    if (!o.window) return bad("--window-size: needs --window");
    // Writes directly over the 1280x720 defaults. A width stored before a faulty height does no
    // harm, since the nonzero exit code stops the run.
    if (!(error = ReadSize(windowSize, o.windowWidth, o.windowHeight)).empty()) return bad("--window-size: " + error);
  }
  // Comparing values would not do: an explicit --dt may equal the default.
  o.dtGiven = cli.count("--dt") > 0;
  // The parser refuses both flags together, so at most one of these lines acts. With neither, the
  // fact stays unset and the device keeps its current state.
  if (online) o.device.online = true;
  if (offline) o.device.online = false;
  if (o.dataDir.empty()) {
    if (cli.count("--data-dir") > 0) return bad("--data-dir: needs a folder");
    // The environment is consulted only when no folder was given.
    o.dataDir = DefaultDataDir();
  }
  return out;
}

}  // namespace app
