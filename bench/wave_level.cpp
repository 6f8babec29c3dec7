// The whole mounted-gun wave level on one core: content/scenes/Waves as shipped, six waves of ten
// soldiers running from their spawn points to their marks. The mounted gun is not in the level,
// so the bench stands in for it: each soldier is killed 2 s after it reaches its mark (or 20 s
// after it came, should it never get there), through the same kill every killer uses. The run
// ends with the level complete, 2 s after the last wave is cleared. The load and the first frame
// (which bakes the walkable mesh) are not timed.
// Counters: "sim_s_per_wall_s" (simulated seconds of the level per second of wall time),
// "level_s" (simulated length of the level), "us_per_frame", "soldiers" (spawned and killed)
// and "errors" (error lines logged).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kKillAfterArrival = 2;
constexpr float kKillAnyway = 20;
constexpr float kGiveUp = 600;  // simulated seconds

struct Watch {
  float came = 0;
  float arrived = -1;
};

// The stand-in gunner: who has reached its mark, and who is due.
int ShootTheDue(std::unordered_map<game::EnemyAI*, Watch>& watched, float now) {
  game::EnemiesManager* registry = game::EnemiesManager::Instance.get();
  if (!registry) return 0;
  int killed = 0;
  const auto enemies = registry->AllEnemies;  // the kills shorten the list
  for (const auto& ref : enemies) {
    game::EnemyAI* ai = ref.get();
    if (!ai) continue;
    auto it = watched.try_emplace(ai, Watch{now, -1}).first;
    Watch& w = it->second;
    if (w.arrived < 0) {
      const auto& marks = ai->GetComponent<game::CommonBehavior>()->waypoints;
      if (!marks.empty() && marks.front().targetDestination &&
          engine::Distance(ai->transform()->position(), marks.front().targetDestination->position()) < 1.5f)
        w.arrived = now;
    }
    const bool due = (w.arrived >= 0 && now - w.arrived >= kKillAfterArrival) || now - w.came >= kKillAnyway;
    if (due) {
      game::KillSoldier(ai->GetComponent<game::CharacterStats>());
      watched.erase(it);  // its memory may hold a later soldier
      ++killed;
    }
  }
  return killed;
}

void BM_WaveLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  bool complete = false;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) ++errors;
    if (text == "Level complete") complete = true;
  });
  double wall = 0, simulated = 0, frames = 0;
  int soldiers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    engine::PlayerPrefs::DeleteAll();
    {
      engine::World world;
      world.LoadSceneNow("Waves");
      complete = false;
      std::unordered_map<game::EnemyAI*, Watch> watched;
      world.Step(kDt);  // the first frame bakes the walkable mesh: part of the load
      float now = kDt;
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      while (!complete && now < kGiveUp) {
        world.Step(kDt);
        now += kDt;
        frames += 1;
        soldiers += ShootTheDue(watched, now);
      }
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      simulated += now;
      state.PauseTiming();
    }
    state.ResumeTiming();
    if (!complete) state.SkipWithError("the level did not complete");
  }
  engine::Log::RemoveSink(sink);
  const double runs = static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["level_s"] = simulated / runs;
  state.counters["us_per_frame"] = wall * 1e6 / frames;
  state.counters["soldiers"] = soldiers / runs;
  state.counters["errors"] = errors / runs;
}
BENCHMARK(BM_WaveLevel)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
