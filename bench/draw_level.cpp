// Level "1" drawn at 1280 x 720 while content/scripts/level.json plays it (the first 20 s of
// soldier level 5: the set-up, the dialogue's end, the first aims and shots), on whatever GL the
// display offers (Mesa's software rasteriser under xvfb-run). Each frame is the runner's window
// frame: the world's step, then the 3D view and the HUD drawn and copied into a hidden window; the
// drawing is timed to the GPU's end (glFinish), so the share is honest on a software rasteriser.
// Counters: "fps" (frames a wall second, step and draw), "draw_ms" and "step_ms" per frame, and
// "draw_share" (the drawing's share of the frame). Without a display it is skipped with a message.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Events.h"
#include "app/Script.h"
#include "app/Steps.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/display/gl/Gl.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kSeconds = 20;
const std::string kScript = std::string(KESTREL_CONTENT_DIR) + "/scripts/level.json";

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_DrawLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::display::Display display;
  engine::display::WindowSettings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.hidden = true;
  settings.vsync = false;
  std::string error;
  if (!display.Open(settings, error)) {
    state.SkipWithError(("no display (run under xvfb-run): " + error).c_str());
    return;
  }
  app::EventLog events(nullptr);
  double step = 0, draw = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Statics::ResetAll();
      engine::Time::Reset();
      engine::Random::InitState(0);
      engine::PlayerPrefs::DeleteAll();
      engine::World world;
      app::StepPlayer player(world, events);
      app::Script script = app::LoadScript(kScript);
      for (const app::Step& s : app::TakeStartSettings(script)) player.Apply(s);
      world.LoadSceneNow("1");
      size_t next = 0;
      state.ResumeTiming();
      for (long long frame = 0; static_cast<double>(frame) * kDt < kSeconds; ++frame) {
        const double now = static_cast<double>(frame) * kDt;
        while (next < script.steps.size() && script.steps[next].at <= now + app::kTimeSlack)
          player.Apply(script.steps[next++]);
        const auto s0 = Clock::now();
        world.Step(static_cast<float>(kDt));
        const double s = Since(s0);
        const auto d0 = Clock::now();
        display.DrawFrame(world);
        glFinish();
        const double d = Since(d0);
        // The first frame carries the load's tail and the drawers' first uploads.
        if (frame == 0) continue;
        step += s;
        draw += d;
        frames += 1;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["fps"] = frames / (step + draw);
  state.counters["draw_ms"] = draw * 1e3 / frames;
  state.counters["step_ms"] = step * 1e3 / frames;
  state.counters["draw_share"] = draw / (step + draw);
}
BENCHMARK(BM_DrawLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
