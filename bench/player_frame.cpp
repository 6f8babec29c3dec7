// The player's whole frame in the sandbox level, on one core: the dispatchers, input, walker (its
// physics step with the casts and the body's simulation, posture and contacts), camera rig and
// look, the view model (sights, sway, pivot), footsteps, plus the rest of the sandbox's frame.
// 60 frames a second of game time with 50 physics steps. Four cases: standing, walking, walking
// crouched (the posture's heights and room tests) and swimming in the pool (water volume,
// swimming forces, breath).
// Counters "us_per_frame": wall time of one frame; "allocs_per_frame": heap allocations made
// during one frame once the level has settled (the steady state should make none), through the
// program's operator new and through the physics library's own allocator.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/MovePlayerAndCamera.h"

namespace {

// Every allocation of the program passes the operators below; only those made while a measured
// frame runs are counted.
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};

void Count() {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size, std::size_t alignment) {
  Count();
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else if (posix_memalign(&p, alignment, size) != 0) {
    p = nullptr;
  }
  if (!p) throw std::bad_alloc();
  return p;
}

// Bullet's shapes and arrays bypass operator new.
void* PhysicsAllocate(std::size_t size) {
  Count();
  return std::malloc(size);
}

void PhysicsFree(void* p) { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float kDt = 1.0f / 60.0f;

enum class Mode { Standing, Walking, CrouchWalking, Swimming };

void Run(benchmark::State& state, Mode mode) {
  const bool walking = mode != Mode::Standing;
  btAlignedAllocSetCustom(PhysicsAllocate, PhysicsFree);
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
  if (mode == Mode::CrouchWalking) {
    game::InputControl::Instance->crouchHold = true;
    world.StepFrames(60, kDt);
    if (!walker->crouched) {
      state.SkipWithError("the player did not crouch");
      return;
    }
  } else if (mode == Mode::Swimming) {
    // Into the middle of the sandbox pool, then let the body settle in the water.
    game::MovePlayerAndCamera::Instance->MovePlayer(engine::Vector3(-7, -1.5f, 8), 0, -1);
    world.StepFrames(120, kDt);
    if (!walker->swimming) {
      state.SkipWithError("the player is not swimming");
      return;
    }
  }

  g_allocations = 0;
  long long frames = 0;
  float topSpeed = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (walking) {
      // Side to side across the floor or the pool (the same speed both ways), looking around.
      input.SetAxis("Joystick Move X", (frames / (mode == Mode::Swimming ? 60 : 120)) % 2 == 0 ? 1.0f : -1.0f);
      input.SetAxis("Mouse X", (frames / 30) % 2 == 0 ? 2.0f : -2.0f);
    }
    auto start = std::chrono::steady_clock::now();
    g_counting = true;
    world.Step(kDt);
    g_counting = false;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
    topSpeed = std::max(topSpeed, std::abs(walker->RigidbodyComponent->velocity.x));
  }
  state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(g_allocations.load()) / static_cast<double>(frames) : 0;
  if (mode == Mode::Swimming) {
    if (!walker->swimming) state.SkipWithError("the player left the water");
    if (topSpeed < 1) state.SkipWithError("the player did not swim");
    return;
  }
  if (!walker->grounded) state.SkipWithError("the player left the floor");
  if (mode == Mode::CrouchWalking) {
    if (!walker->crouched) state.SkipWithError("the player stood up");
    if (topSpeed < 1) state.SkipWithError("the player did not walk");
  } else if (walking && topSpeed < 3) {
    state.SkipWithError("the player did not walk");
  }
}

void BM_PlayerFrameWalking(benchmark::State& state) { Run(state, Mode::Walking); }
BENCHMARK(BM_PlayerFrameWalking)->Iterations(6000);

void BM_PlayerFrameStanding(benchmark::State& state) { Run(state, Mode::Standing); }
BENCHMARK(BM_PlayerFrameStanding)->Iterations(6000);

void BM_PlayerFrameCrouchWalking(benchmark::State& state) { Run(state, Mode::CrouchWalking); }
BENCHMARK(BM_PlayerFrameCrouchWalking)->Iterations(6000);

void BM_PlayerFrameSwimming(benchmark::State& state) { Run(state, Mode::Swimming); }
BENCHMARK(BM_PlayerFrameSwimming)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
