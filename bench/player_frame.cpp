// The player's whole frame in the sandbox level, on one core: the dispatchers, input, walker (its
// physics step with the casts and the body's simulation), camera rig and look, plus the rest of
// the sandbox's frame. 60 frames a second of game time with 50 physics steps.
// Counter "us_per_frame": wall time of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void Run(benchmark::State& state, bool walking) {
  engine::Log::SetEcho(false);
  engine::Statics::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetFloat("Aim", 0.5f);
  engine::World world;
  world.LoadSceneNow("Sandbox");
  world.StepFrames(60, kDt);  // the Inits, the level fade, the body settling
  auto& input = world.GetSystem<engine::InputSystem>();
  auto* walker = engine::FindObjectOfType<game::FPSRigidBodyWalker>();
  if (!walker || !walker->grounded) {
    state.SkipWithError("the sandbox player is not standing on the ground");
    return;
  }

  long long frames = 0;
  float topSpeed = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (walking) {
      // Side to side across the floor (the same speed both ways), looking around.
      input.SetAxis("Joystick Move X", (frames / 120) % 2 == 0 ? 1.0f : -1.0f);
      input.SetAxis("Mouse X", (frames / 30) % 2 == 0 ? 2.0f : -2.0f);
    }
    auto start = std::chrono::steady_clock::now();
    world.Step(kDt);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
    topSpeed = std::max(topSpeed, std::abs(walker->RigidbodyComponent->velocity.x));
  }
  state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
  if (!walker->grounded) state.SkipWithError("the player left the floor");
  if (walking && topSpeed < 3) state.SkipWithError("the player did not walk");
}

void BM_PlayerFrameWalking(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_PlayerFrameWalking)->Iterations(6000);

void BM_PlayerFrameStanding(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_PlayerFrameStanding)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
