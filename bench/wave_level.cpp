// The whole mounted-gun wave level on one core: content/scenes/Waves as shipped, six waves of ten
// soldiers running from their spawn points to their marks, shot down by the level's mounted gun.
// The bench mans the gun as a player would: it turns the gun camera's look onto the nearest
// living soldier and holds the HUD fire button while one is in sight, so every kill is the gun's
// own hit resolution. The run ends with the level complete, 2 s after the last wave is cleared.
// The load and the first frame (which bakes the walkable mesh) are not timed.
// Counters: "sim_s_per_wall_s" (simulated seconds of the level per second of wall time),
// "level_s" (simulated length of the level), "us_per_frame", "soldiers" (spawned, and all shot
// down by the end) and "errors" (error lines logged).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/PointerHandlers.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/vehicles/SmoothMouseLook1.h"
#include "tests/support/GunLook.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kGiveUp = 600;  // simulated seconds
constexpr float kChest = 1.0f;  // metres above a soldier's feet the gunner aims at

// The gunner at the gun: its look, its fire button, and whether the button is held.
struct Gunner {
  engine::Transform* camera = nullptr;
  game::SmoothMouseLook1* look = nullptr;
  engine::GameObject* fire = nullptr;
  bool holding = false;

  // Looks at the nearest living soldier and holds fire while there is one; counts newcomers.
  void Play(std::unordered_set<game::EnemyAI*>& known, int& soldiers) {
    game::EnemiesManager* registry = game::EnemiesManager::Instance.get();
    game::EnemyAI* nearest = nullptr;
    float best = 0;
    std::unordered_set<game::EnemyAI*> now;
    if (registry) {
      for (const auto& ref : registry->AllEnemies) {
        game::EnemyAI* ai = ref.get();
        if (!ai) continue;
        now.insert(ai);
        if (!known.count(ai)) ++soldiers;
        const float d = engine::Distance(ai->transform()->position(), camera->position());
        if (!nearest || d < best) {
          nearest = ai;
          best = d;
        }
      }
    }
    known.swap(now);
    if (nearest)
      testing_support::AimGunCamera(*look, *camera, nearest->transform()->position() + engine::Vector3{0, kChest, 0});
    if (static_cast<bool>(nearest) != holding) {
      holding = nearest != nullptr;
      holding ? engine::SendPointerDown(*fire) : engine::SendPointerUp(*fire);
    }
  }
};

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
      engine::GameObject* gun = engine::GameObject::Find("Mounted Gun/Gun");
      if (!gun) {
        state.SkipWithError("the Waves scene has no mounted gun");
        break;
      }
      Gunner gunner;
      gunner.camera = gun->transform()->Find("Gun Camera");
      gunner.look = gunner.camera->gameObject()->GetComponent<game::SmoothMouseLook1>();
      gunner.fire = gun->transform()->Find("HUD/Fire")->gameObject();
      std::unordered_set<game::EnemyAI*> known;
      world.Step(kDt);  // the first frame bakes the walkable mesh: part of the load
      float now = kDt;
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      while (!complete && now < kGiveUp) {
        gunner.Play(known, soldiers);
        world.Step(kDt);
        now += kDt;
        frames += 1;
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
