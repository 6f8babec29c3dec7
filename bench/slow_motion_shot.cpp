// A slow-motion shot end to end on one core: sniper level 1 of content/scenes/SniperMode as
// shipped, the scope lesson's officer shot from the rig as the level places it. The timed part
// runs from the shot until the sequence has handed the scope back (the bullet gone, normal time,
// the rail camera off). Against it, a plain sniper frame of the same level before any shot.
// Counters: "sim_s_per_wall_s" (unscaled seconds of play per second of wall time),
// "us_per_frame", "sequence_s" (unscaled length of the sequence) and "errors" (error lines).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/packages/rail_camera/CameraBrain.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/GunHanddle.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSettle = 0.5f;   // unscaled seconds before the shot
constexpr float kGiveUp = 120;    // unscaled seconds

void StoreLevelOne() {
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("SniperMode", 1);
  engine::PlayerPrefs::SetInt("SoldierMode", 0);
  engine::PlayerPrefs::SetInt("TankMode", 0);
  engine::PlayerPrefs::SetInt("LevelSelected", 1);
  engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
  engine::PlayerPrefs::SetInt("SniperWeaponSelectedIndex", 1);
}

void Settle(engine::World& world) {
  for (float t = 0; t < kSettle; t += kDt) world.Step(kDt);
}

bool SequenceOver() {
  game::BulletTimeController* bulletTime = game::BulletTimeController::Instance.get();
  if (!bulletTime) return true;
  return bulletTime->HowManySlowMooIsActivated > 0 && !bulletTime->activeBullet && engine::Time::timeScale == 1 &&
         bulletTime->cameraBrain && !bulletTime->cameraBrain->gameObject()->activeSelf();
}

int CountErrors(int& errors) {
  return engine::Log::AddSink([&](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++errors;
  });
}

void BM_PlainSniperFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  double wall = 0;
  const int sink = CountErrors(errors);
  engine::Statics::ResetAll();
  StoreLevelOne();
  {
    engine::World world;
    world.LoadSceneNow("SniperMode");
    Settle(world);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.Step(kDt);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  engine::Log::RemoveSink(sink);
  state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(state.iterations());
  state.counters["errors"] = errors;
}
BENCHMARK(BM_PlainSniperFrame)->Unit(benchmark::kMicrosecond);

void BM_SlowMotionShot(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  const int sink = CountErrors(errors);
  double wall = 0, simulated = 0, frames = 0;
  bool over = true;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    StoreLevelOne();
    {
      engine::World world;
      world.LoadSceneNow("SniperMode");
      Settle(world);
      game::GunHanddle::Instance->Shoot();
      float now = 0;
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      do {
        world.Step(kDt);
        now += kDt;
        frames += 1;
      } while (!SequenceOver() && now < kGiveUp);
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      simulated += now;
      over = over && SequenceOver();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  if (!over) state.SkipWithError("the sequence did not end");
  engine::Log::RemoveSink(sink);
  const double runs = static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["sequence_s"] = simulated / runs;
  state.counters["us_per_frame"] = wall * 1e6 / frames;
  state.counters["errors"] = errors / runs;
}
BENCHMARK(BM_SlowMotionShot)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
