#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/ContentFile.h"
#include "app/DeviceSettings.h"
#include "app/Events.h"
#include "app/Levels.h"
#include "app/Script.h"
#include "app/Steps.h"
#include "engine/core/Errors.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/display/DesktopInput.h"
#include "engine/display/Display.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/BundleDownload.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// Saturates, so a far-off time is a very long run rather than an overflow.
long long FramesFor(double seconds, double dt) {
  const double frames = std::ceil(seconds / dt - kTimeSlack);
  if (!(frames < 9e18)) return std::numeric_limits<long long>::max() - 1;
  return frames < 0 ? 0 : static_cast<long long>(frames);
}

// Takes the log's lines for the run and gives the echo back afterwards.
class LogCapture {
 public:
  LogCapture(EventLog& events, bool quiet) : quiet_(quiet) {
    token_ = engine::Log::AddSink(
        [&events](engine::LogLevel level, const std::string& text) { events.Log(engine::LogLevelName(level), text); });
    if (quiet_) engine::Log::SetEcho(false);
  }
  ~LogCapture() {
    engine::Log::RemoveSink(token_);
    if (quiet_) engine::Log::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

 private:
  int token_;
  bool quiet_;
};

// The game's story events for the run.
class GameEventCapture {
 public:
  explicit GameEventCapture(EventLog& events) {
    token_ = engine::GameEvents::AddSink(
        [&events](const std::string& kind, const std::string& text, const engine::GameEventFields& fields) {
          events.Game(kind, text, fields);
        });
  }
  ~GameEventCapture() { engine::GameEvents::RemoveSink(token_); }
  GameEventCapture(const GameEventCapture&) = delete;
  GameEventCapture& operator=(const GameEventCapture&) = delete;

 private:
  int token_;
};

// The preferences store of the data folder for the run, every write an event; closed (and so
// committed) when the run ends.
class PrefsSession {
 public:
  PrefsSession(const std::string& dataDir, EventLog& events) {
    engine::PlayerPrefs::Open(dataDir);  // on failure it logs and keeps working in memory
    token_ = engine::PlayerPrefs::AddWriteListener(
        [&events](const std::string& key, const nlohmann::json& value) { events.Pref(key, value); });
  }
  ~PrefsSession() {
    engine::PlayerPrefs::RemoveWriteListener(token_);
    engine::PlayerPrefs::Close();
  }
  PrefsSession(const PrefsSession&) = delete;
  PrefsSession& operator=(const PrefsSession&) = delete;

 private:
  int token_;
};

// Every scene load of the run, with the clock of the frame it came in: the scene's own time
// (delayed calls, waits) counts from there, as in a run that starts with the scene at 0.
class SceneEvents {
 public:
  struct Load {
    std::string name;
    double at;
  };
  explicit SceneEvents(EventLog& events) {
    token_ = engine::SceneManager::AddSceneLoaded([this, &events](engine::Scene* s, engine::LoadSceneMode) {
      const std::string name = s ? s->name() : "";
      loads_.push_back({name, events.t()});
      events.Scene(name);
      engine::GameEvent("scene", "scene \"" + name + "\" loaded", {{"scene", name}});
    });
  }
  ~SceneEvents() { engine::SceneManager::RemoveSceneLoaded(token_); }
  SceneEvents(const SceneEvents&) = delete;
  SceneEvents& operator=(const SceneEvents&) = delete;
  int loads() const { return static_cast<int>(loads_.size()); }
  const Load& load(int i) const { return loads_.at(static_cast<size_t>(i)); }

 private:
  int token_;
  std::vector<Load> loads_;
};

// Where the run is in its script: the next step, and the scene load its times count from.
class ScriptCursor {
 public:
  ScriptCursor(const Script* script, StepPlayer& player, const SceneEvents& scenes, EventLog& events)
      : script_(script), player_(player), scenes_(scenes), events_(events), seen_(scenes.loads()) {}

  bool hasScript() const { return script_ != nullptr; }
  bool done() const { return !script_ || next_ >= script_->steps.size(); }

  // Applies the steps due by `now`; true when the run ends here (a quit step, or a scene that
  // never came).
  bool ApplyDue(double now) {
    if (!script_) return false;
    while (next_ < script_->steps.size()) {
      const Step& step = script_->steps[next_];
      if (anchor_ + step.at > now + kTimeSlack) return false;
      if (step.kind == StepKind::WaitScene) {
        if (!Arrived(step)) {
          if (now + kTimeSlack < anchor_ + step.at + step.within) return false;
          events_.Log("error", "script " + step.where + ": scene \"" + step.name + "\" did not load within " +
                                   Seconds(step.within) + " s");
          player_.CountFailure();
          return true;
        }
        ++next_;
        continue;
      }
      ++next_;
      if (step.kind == StepKind::Quit) return true;
      player_.Apply(step);
    }
    return false;
  }

 private:
  // The first load of the step's scene since the one the steps count from: it becomes the anchor.
  bool Arrived(const Step& step) {
    for (int i = seen_; i < scenes_.loads(); ++i) {
      if (scenes_.load(i).name != step.name) continue;
      anchor_ = scenes_.load(i).at;
      seen_ = i + 1;
      return true;
    }
    return false;
  }
  static std::string Seconds(double s) {
    std::ostringstream text;
    text << s;
    return text.str();
  }

  const Script* script_;
  StepPlayer& player_;
  const SceneEvents& scenes_;
  EventLog& events_;
  size_t next_ = 0;
  double anchor_ = 0;
  int seen_;  // loads before this index are spent
};

// The scene to start with: --scene, else the first of the build list.
std::string StartScene(const Options& o) {
  fs::path build = fs::path(o.contentDir) / "build.json";
  nlohmann::json doc = ReadJsonFile(build.string());
  auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_array())
    throw engine::ContentError(build.string(), "scenes", "expected an array of scene names");
  for (size_t i = 0; i < scenes->size(); ++i) {
    if (!(*scenes)[i].is_string())
      throw engine::ContentError(build.string(), "scenes[" + std::to_string(i) + "]", "expected a scene name");
  }
  if (!o.scene.empty()) return o.scene;
  if (scenes->empty()) throw engine::ContentError(build.string(), "scenes", "the build list is empty");
  return (*scenes)[0].get<std::string>();
}

// Two names of one file (links and relative paths included); for a file that does not exist
// yet, the same absolute path.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec, ecA, ecB;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  auto full = [](const fs::path& p, std::error_code& e) {
    fs::path abs = fs::absolute(p, e);
    return e ? abs : fs::weakly_canonical(abs, e);
  };
  const fs::path ca = full(a, ecA), cb = full(b, ecB);
  return !ecA && !ecB && ca == cb;
}

// The files the run reads, with what each is for: an events file must be none of them, or
// opening it (which empties it) would destroy the input before it is read.
std::vector<std::pair<fs::path, std::string>> Inputs(const Options& o) {
  std::vector<std::pair<fs::path, std::string>> inputs;
  if (!o.script.empty()) inputs.emplace_back(o.script, "the script");
  const fs::path build = fs::path(o.contentDir) / "build.json";
  inputs.emplace_back(build, "the build list");
  std::string scene = o.scene;
  if (scene.empty()) {
    try {
      scene = StartScene(o);
    } catch (const engine::ContentError&) {
      // The run reports it once the events are open.
    }
  }
  if (!scene.empty()) inputs.emplace_back(fs::path(o.contentDir) / "scenes" / (scene + ".scene.json"), "the scene");
  inputs.emplace_back(fs::path(o.dataDir) / "prefs.sqlite", "the preferences store");
  return inputs;
}

// `file` with links and ".." resolved as far as it exists (the rest as written).
fs::path Resolved(const fs::path& file) {
  std::error_code ec;
  fs::path abs = fs::absolute(file, ec);
  if (ec) return file.lexically_normal();
  fs::path resolved = fs::weakly_canonical(abs, ec);
  return ec ? abs.lexically_normal() : resolved;
}

// True when `file` lies somewhere under `folder` (both resolved).
bool Inside(const fs::path& file, const fs::path& folder) {
  const fs::path f = Resolved(file), d = Resolved(folder);
  auto fi = f.begin();
  for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
    if (di->empty() && std::next(di) == d.end()) break;  // a trailing separator
    if (fi == f.end() || *fi != *di) return false;
  }
  return fi != f.end();
}

// Why an events path must not be used, or empty. Everything in the content folder and the data
// folder is read or kept by some run (prefabs, clips, the store's journal), whatever its name.
std::string RefusedEvents(const Options& o) {
  for (const auto& [input, what] : Inputs(o))
    if (SameFile(o.events, input)) return o.events + " is " + what + " of this run; it would be overwritten";
  if (Inside(o.events, o.contentDir))
    return o.events + " is inside the content folder " + o.contentDir + "; it would overwrite content";
  if (Inside(o.events, o.dataDir))
    return o.events + " is inside the data folder " + o.dataDir + "; it would overwrite the run's data";
  return "";
}

class Runner {
 public:
  Runner(const Options& o, std::ostream& out, std::ostream& err) : o_(o), out_(out), err_(err) {}

  int Run() {
    std::ostream* eventStream = nullptr;
    std::ofstream eventFile;
    if (o_.events == "-") {
      eventStream = &out_;
    } else if (!o_.events.empty()) {
      if (const std::string why = RefusedEvents(o_); !why.empty()) return BadArguments("--events: " + why);
      eventFile.open(o_.events, std::ios::trunc);
      if (!eventFile) return BadArguments("--events: cannot write " + o_.events);
      eventStream = &eventFile;
    }
    EventLog events(eventStream, o_.format);
    events_ = &events;
    LogCapture capture(events, eventStream != nullptr);
    GameEventCapture story(events);

    std::error_code ec;
    fs::create_directories(o_.dataDir, ec);
    if (ec || !fs::is_directory(o_.dataDir)) return BadArguments("--data-dir: cannot use " + o_.dataDir);
    if (o_.window) {
      display_ = std::make_unique<engine::display::Display>();
      engine::display::WindowSettings settings;
      settings.width = o_.windowWidth;
      settings.height = o_.windowHeight;
      std::string error;
      if (!display_->Open(settings, error)) return Finish(kExitBadArguments, error);
    }

    try {
      return Finish(Play(), "");
    } catch (const engine::ContentError& e) {
      return Finish(kExitBadContent, e.what());
    } catch (const std::exception& e) {
      return Finish(kExitInternal, std::string("internal error: ") + e.what());
    }
  }

 private:
  int Play() {
    engine::Statics::ResetAll();
    engine::Time::Reset();
    engine::Random::InitState(o_.seed);
    ApplyDeviceSettings(o_.device);

    if (!fs::is_directory(o_.contentDir))
      throw engine::ContentError(o_.contentDir, kRootPath, "the content folder does not exist");
    std::optional<Script> script;
    if (!o_.script.empty()) script = LoadScript(o_.script);
    std::string scene = StartScene(o_);

    PrefsSession prefs(o_.dataDir, *events_);
    engine::World world;
    world.SetContentRoot(o_.contentDir);
    world.GetSystem<engine::NavSystem>().SetCacheFolder(fs::path(o_.dataDir) / "navcache");
    if (!o_.bundleAddress.empty()) engine::BundleSource::SetAddress(o_.bundleAddress);
    engine::Caching::SetCacheRoot(fs::path(o_.dataDir) / "bundles");
    // On the virtual clock a frame waits a little for the network, so a download takes frames in
    // step with its real time rather than racing through the script.
    if (!display_) engine::Caching::SetFrameWait(50);
    StepPlayer player(world, *events_);
    // A negative time: no step (g++ 12 warns falsely about an optional here).
    const double lastStep = script && !script->steps.empty() ? script->steps.back().at : -1.0;
    // Preferences and device facts at 0 are there for the scene's Awake.
    if (script)
      for (const Step& step : TakeStartSettings(*script)) player.Apply(step);
    // The command line's level is the run's choice: it comes after the script's settings.
    if (o_.level) {
      const fs::path file = fs::path(o_.contentDir) / "scenes" / (scene + ".scene.json");
      std::error_code ec;
      if (!fs::is_regular_file(file, ec))
        throw engine::ContentError(file.string(), "(file)",
                                   "cannot be read: no such file (" + o_.level->mode + " level " +
                                       std::to_string(o_.level->number) + " is played in scene \"" + scene +
                                       "\", which is not made yet)");
      StoreLevel(*o_.level);
    }
    SceneEvents sceneEvents(*events_);
    world.LoadSceneNow(scene);
    if (sceneEvents.loads() == 0) events_->Scene(scene);
    ScriptCursor cursor(script ? &*script : nullptr, player, sceneEvents, *events_);

    long long limit = 1;
    // With scene waits the last step's time is not known beforehand: the run ends once it is applied.
    const bool untilDone = script && script->waits && !o_.frames && !o_.seconds;
    if (o_.frames) limit = *o_.frames;
    else if (o_.seconds) limit = FramesFor(*o_.seconds, o_.dt);
    else if (untilDone) limit = std::numeric_limits<long long>::max() - 1;
    else if (lastStep >= 0) limit = FramesFor(lastStep, o_.dt);

    if (display_) {
      player.SetDisplay(display_.get());
      PlayInWindow(world, cursor, limit, untilDone);
      // The last frame drawn; a file that cannot be written is an error line, the run stands.
      std::string error;
      if (!o_.screenshot.empty() && !display_->Screenshot(o_.screenshot, error))
        engine::Log::Error("--screenshot: " + error);
    } else {
      PlayHeadless(world, cursor, limit, untilDone);
    }
    return player.failedExpectations() > 0 ? kExitExpectFailed : kExitOk;
  }

  // Ends at the frame limit or a quit step.
  void PlayHeadless(engine::World& world, ScriptCursor& cursor, long long limit, bool untilDone) {
    const float dt = static_cast<float>(o_.dt);
    for (long long frame = 0;; ++frame) {
      const double now = static_cast<double>(frame) * o_.dt;
      events_->SetClock(now, frame);
      if (cursor.ApplyDue(now)) return;
      if (GameQuit()) return;
      if (frame >= limit || (untilDone && cursor.done())) return;
      events_->SetClock(static_cast<double>(frame + 1) * o_.dt, frame + 1);
      world.Step(dt);
      if (GameQuit()) return;
    }
  }

  // The game's own Application::Quit ends the run after the frame (or step) that asked for it.
  static bool GameQuit() {
    if (!engine::Application::quitRequested()) return false;
    engine::Log::Info("Run ended: the game quit");
    return true;
  }

  // The frame loop with a window: events, the frame, drawing, the steps due (screenshots take
  // the frame just drawn), then the frame is shown. On the fixed frame time (a bounded run or an
  // explicit --dt) it steps exactly as headless; otherwise on the wall clock, until the window
  // closes.
  void PlayInWindow(engine::World& world, ScriptCursor& cursor, long long limit, bool untilDone) {
    using Clock = std::chrono::steady_clock;
    // A driver that draws nowhere has no window to close: such a run ends as headless.
    const bool headless = engine::display::Window::headlessDriver();
    const bool fixed = o_.dtGiven || o_.frames || o_.seconds || headless;
    // Unbounded on the fixed clock only for a bare --dt; with a script it ends as headless.
    if (fixed && !o_.frames && !o_.seconds && !cursor.hasScript() && !headless)
      limit = std::numeric_limits<long long>::max();
    engine::display::DesktopInput input(*display_);
    display_->DrawFrame(world);  // the loaded scene, for steps at 0
    double now = 0;
    auto last = Clock::now();
    for (long long frame = 0;;) {
      events_->SetClock(now, frame);
      if (cursor.ApplyDue(now)) return;
      if (GameQuit()) return;
      display_->Present();
      if (fixed && (frame >= limit || (untilDone && cursor.done()))) break;
      input.Poll(world);
      if (input.closed()) break;
      const auto tick = Clock::now();
      const double real = std::chrono::duration<double>(tick - last).count();
      last = tick;
      if (!input.paused()) {
        const double dt = fixed ? o_.dt : std::max(real, kMinDt);
        const double then = fixed ? static_cast<double>(frame + 1) * o_.dt : now + dt;
        events_->SetClock(then, frame + 1);
        world.Step(static_cast<float>(dt));
        now = then;
        ++frame;
      }
      display_->DrawFrame(world);
      if (GameQuit()) {
        display_->Present();
        return;
      }
    }
  }

  int BadArguments(const std::string& message) {
    err_ << "kestrel: " << message << '\n';
    return kExitBadArguments;
  }

  int Finish(int code, const std::string& message) {
    if (!message.empty()) {
      err_ << "kestrel: " << message << '\n';
      if (events_) events_->Log("error", message);
    }
    if (events_) events_->Exit(code);
    return code;
  }

  const Options& o_;
  std::ostream& out_;
  std::ostream& err_;
  EventLog* events_ = nullptr;
  std::unique_ptr<engine::display::Display> display_;  // with --window
};

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) { return Runner(options, out, err).Run(); }

int RunKestrel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedOptions parsed = ParseOptions(args);
  if (parsed.help) {
    out << parsed.message;
    return kExitOk;
  }
  if (parsed.exitCode != 0) {
    err << "kestrel: " << parsed.message << '\n';
    return parsed.exitCode;
  }
  return Run(parsed.options, out, err);
}

}  // namespace app
