// Soldier level 5 in scene "1" as content/scripts/level.json plays it, headless on one core: the
// set-up from the stored mode and level, the dialogue's end, the scripted aims and shots at every
// enemy, the counter's completion and the complete screen. The script's steps are applied as the
// runner applies them, at the first frame whose time reaches them; the run ends with the script.
// The load (scene parse, prefab instances, set-up, walkable-mesh bake) and the first frame are
// timed apart, with no mesh cache.
// Counters: BM_LevelPlay "sim_s_per_wall_s", "level_s", "us_per_frame", "complete" (1 when the
// complete panel is up at the end) and "errors" (error lines); BM_LevelLoad "ms" per load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Events.h"
#include "app/ObjectPath.h"
#include "app/Script.h"
#include "app/Steps.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
const std::string kScript = std::string(KESTREL_CONTENT_DIR) + "/scripts/level.json";

// A fresh start: program-load statics, an empty store, the script's settings at 0 applied.
app::Script FreshStart(app::StepPlayer& player) {
  engine::Statics::ResetAll();
  engine::Time::Reset();
  engine::Random::InitState(0);
  engine::PlayerPrefs::DeleteAll();
  app::Script script = app::LoadScript(kScript);
  for (const app::Step& step : app::TakeStartSettings(script)) player.Apply(step);
  return script;
}

void BM_LevelLoad(benchmark::State& state) {
  engine::Log::SetEcho(false);
  app::EventLog events(nullptr);
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::World world;
      app::StepPlayer player(world, events);
      FreshStart(player);
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      world.LoadSceneNow("1");
      world.Step(static_cast<float>(kDt));
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["ms"] = wall * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LevelPlay(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++errors;
  });
  app::EventLog events(nullptr);
  double wall = 0, simulated = 0, frames = 0, complete = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::World world;
      app::StepPlayer player(world, events);
      app::Script script = FreshStart(player);
      world.LoadSceneNow("1");
      size_t next = 0;
      long long frame = 0;
      // Steps at 0, then the first frame (the load's tail): untimed.
      auto applyDue = [&](double now) {
        while (next < script.steps.size() && script.steps[next].at <= now + app::kTimeSlack)
          player.Apply(script.steps[next++]);
      };
      applyDue(0);
      world.Step(static_cast<float>(kDt));
      ++frame;
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      while (next < script.steps.size()) {
        applyDue(static_cast<double>(frame) * kDt);
        if (next >= script.steps.size()) break;
        world.Step(static_cast<float>(kDt));
        ++frame;
        frames += 1;
      }
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      simulated += static_cast<double>(frame) * kDt;
      const engine::GameObject* panel = app::FindByPath(world, "End Screens/GameComplete");
      complete += panel && panel->activeInHierarchy() ? 1 : 0;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  engine::Log::RemoveSink(sink);
  const double runs = static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["level_s"] = simulated / runs;
  state.counters["us_per_frame"] = wall * 1e6 / frames;
  state.counters["complete"] = complete / runs;
  state.counters["errors"] = errors / runs;
}
BENCHMARK(BM_LevelPlay)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
