// The anti-aircraft level 20 of scene "1" on one core, as shipped: three waves of fighters flying
// in over the gun nest, the largest of six, with the fly-bys, the counter and the escape bar. The
// bench mans the gun as a player would: it turns the gun camera's look onto the nearest plane
// still flying within 160 m and holds the HUD fire button while there is one, so every plane comes down by the
// gun's own hit resolution. The briefing is taken away, so the level is handed to the gun at once;
// the load and the first frames up to the hand-over are not counted, nor the gunner's own search
// for a plane (it walks every object of the scene): the frame figures are the world's steps. The
// run ends with the level complete after its last wave.
// Counters: "us_per_frame" (every frame of the level), "us_per_frame_largest" (the frames while
// the largest wave is in the air), "largest_wave" (its planes), "level_s" (simulated length),
// "sim_s_per_wall_s", "planes" (shot down) and "errors" (error lines logged).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/PointerHandlers.h"
#include "game/missions/TempGameManager.h"
#include "game/story/DialogueHandling.h"
#include "game/vehicles/Aircraft.h"
#include "game/vehicles/AircraftsManager.h"
#include "game/vehicles/SmoothMouseLook1.h"
#include "tests/support/GunLook.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kGiveUp = 400;  // simulated seconds
// The gunner opens up on a plane once it is this near, as a player would: the whole wave is then
// in the air together before the first plane falls.
constexpr float kEngage = 160;

// The gunner at the gun: its look, its fire button, and whether the button is held.
struct Gunner {
  engine::Transform* camera = nullptr;
  game::SmoothMouseLook1* look = nullptr;
  engine::GameObject* fire = nullptr;
  bool holding = false;

  // Looks at the nearest plane still flying in range; counts the planes spawned so far.
  void Play(std::unordered_set<std::int64_t>& seen) {
    game::Aircraft* nearest = nullptr;
    float best = 0;
    for (game::Aircraft* plane : engine::FindObjectsOfType<game::Aircraft>()) {
      seen.insert(plane->GetInstanceID());
      if (plane->Rotate) continue;
      const float d = engine::Distance(plane->transform()->position(), camera->position());
      if (d > kEngage) continue;
      if (!nearest || d < best) {
        nearest = plane;
        best = d;
      }
    }
    if (nearest) testing_support::AimGunCamera(*look, *camera, nearest->transform()->position());
    if (static_cast<bool>(nearest) != holding) {
      holding = nearest != nullptr;
      holding ? engine::SendPointerDown(*fire) : engine::SendPointerUp(*fire);
    }
  }
};

engine::Transform* Under(engine::GameObject* group, const std::string& path) {
  return group ? group->transform()->Find(path) : nullptr;
}

void BM_AntiAircraftLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  bool complete = false;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) ++errors;
    if (text == "Level complete") complete = true;
  });
  double wall = 0, simulated = 0, frames = 0, largestWall = 0, largestFrames = 0;
  int largestSize = 0, planes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("SoldierMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 20);
    {
      engine::World world;
      world.LoadSceneNow("1");
      complete = false;
      for (auto* dialogue : engine::FindObjectsOfType<game::DialogueHandling>()) dialogue->Text.clear();
      game::TempGameManager* level = game::TempGameManager::Instance.get();
      engine::GameObject* group = level ? level->Level_20.get() : nullptr;
      engine::Transform* cam = Under(group, "Gun Nest/Gun/Gun Camera");
      engine::Transform* fire = Under(group, "Gun Nest/Gun/HUD/Fire");
      if (!cam || !fire) {
        state.SkipWithError("level 20 has no manned gun");
        break;
      }
      Gunner gunner;
      gunner.camera = cam;
      gunner.look = cam->gameObject()->GetComponent<game::SmoothMouseLook1>();
      gunner.fire = fire->gameObject();
      // The hand-over and the gun's first frame; the first frame also bakes the walkable mesh.
      float now = 0;
      for (int i = 0; i < 3; ++i, now += kDt) world.Step(kDt);
      game::AircraftsManager* spawner = game::AircraftsManager::Instance.get();
      if (!spawner) {
        state.SkipWithError("the aircraft waves did not start");
        break;
      }
      // The largest wave is in the air from its first plane's spawn until the next wave's first
      // plane, or until no plane is left.
      std::size_t first = 0, size = 0, before = 0;
      for (const auto& wave : spawner->instantiationPositions) {
        if (wave.Pos.size() > size) {
          size = wave.Pos.size();
          first = before;
        }
        before += wave.Pos.size();
      }
      largestSize = static_cast<int>(size);
      const int startCounter = spawner->Counter;
      std::unordered_set<std::int64_t> spawned;
      state.ResumeTiming();
      while (!complete && now < kGiveUp) {
        gunner.Play(spawned);
        const bool inLargest = spawned.size() > first && spawned.size() <= first + size &&
                               game::AircraftsManager::ActiveAircraft > 0;
        const auto frameStart = std::chrono::steady_clock::now();
        world.Step(kDt);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        wall += took;
        if (inLargest) {
          largestWall += took;
          largestFrames += 1;
        }
        now += kDt;
        frames += 1;
      }
      simulated += now;
      planes += startCounter - spawner->Counter;
      state.PauseTiming();
    }
    state.ResumeTiming();
    if (!complete) state.SkipWithError("the level did not complete");
  }
  engine::Log::RemoveSink(sink);
  const double runs = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = wall * 1e6 / frames;
  state.counters["us_per_frame_largest"] = largestFrames > 0 ? largestWall * 1e6 / largestFrames : 0;
  state.counters["largest_wave"] = largestSize;
  state.counters["level_s"] = simulated / runs;
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["planes"] = planes / runs;
  state.counters["errors"] = errors / runs;
}
BENCHMARK(BM_AntiAircraftLevel)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
