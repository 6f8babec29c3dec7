#pragma once
// The runner's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/DeviceSettings.h"
#include "app/Events.h"
#include "app/Levels.h"

namespace app {

struct Options {
  std::string scene;                  // empty: the first scene of the build list
  std::optional<LevelChoice> level;   // --level MODE:N, stored before the scene loads; sets `scene`
  std::optional<long long> frames;    // --frames N
  std::optional<double> seconds;      // --seconds S (unscaled)
  double dt = 1.0 / 60.0;             // unscaled seconds per frame
  std::string script;                 // empty: no script
  std::string events;                 // empty: none; "-" = the output stream
  std::string contentDir;
  std::string dataDir;
  int seed = 0;                       // the random source takes an int seed
  EventFormat format = EventFormat::Json;
  DeviceSettings device;              // --device-language, --total-memory-mb, --online/--offline, --screen
  bool dtGiven = false;               // --dt on the command line: a window run keeps the fixed frame time
  bool window = false;                // --window (also implied by --screenshot)
  int windowWidth = 1280;             // --window-size WxH
  int windowHeight = 720;
  std::string screenshot;             // --screenshot FILE: a PNG of the last frame
  std::string bundleAddress;          // --bundle-address URL: empty keeps content/bundle.json's
};

// The shortest frame: below it a run of seconds would take forever (and subnormal steps are
// no time at all).
inline constexpr double kMinDt = 1e-6;

struct ParsedOptions {
  Options options;
  int exitCode = 0;      // 0: go on and run; otherwise exit with it (2 on bad arguments)
  std::string message;   // one line for the error stream, or the help text for --help
  bool help = false;
};

// args[0] is the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The user's data folder: $XDG_DATA_HOME/kestrel, else ~/.local/share/kestrel, else ./kestrel-data.
std::string DefaultDataDir();

}  // namespace app
