// One frame of a 10,000-object scene: 1,000 components ticked by a dispatcher through Refs,
// 100 with their own Update, the rest idle. Compared with a plain loop making the same 1,100
// virtual calls over the same objects (counter "ratio": frame time / plain-loop time).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Engine.h"

// Counts heap allocations, to show a steady-state frame makes none.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long long> g_allocations{0};
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace frame_bench {

using namespace engine;

// Each call does a little work on its own object, as real frame code does.
class Tickable : public Behaviour {
 public:
  virtual void Tick() { ++ticks; }
  long long ticks = 0;
};

class SelfUpdater : public Behaviour {
 public:
  void Update() override { ++ticks; }
  long long ticks = 0;
};

class Idle : public Behaviour {
 public:
  int value = 0;
};

class Dispatcher : public Behaviour {
 public:
  std::vector<Ref<Tickable>> items;
  void Update() override {
    for (auto& r : items)
      if (r) r->Tick();
  }
};

struct Scenery {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<Tickable*> ticked;
  std::vector<Component*> updaters;

  explicit Scenery(int idleObjects) {
    Dispatcher* d = GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
    int made = 0;
    for (int i = 0; i < 1000; ++i, ++made) {
      auto* t = GameObject::Create("Ticked")->AddComponent<Tickable>();
      ticked.push_back(t);
      d->items.emplace_back(t);
    }
    for (int i = 0; i < 100; ++i, ++made) updaters.push_back(GameObject::Create("Updater")->AddComponent<SelfUpdater>());
    for (int i = 0; i < idleObjects; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    world->StepFrames(2, 1.0f / 60);  // past Start
  }

  // The same 1,100 virtual calls, made directly.
  void PlainLoop() {
    for (Tickable* t : ticked) t->Tick();
    for (Component* u : updaters) u->Update();
  }
};

void BM_Frame(benchmark::State& state) {
  Scenery s(8900);
  long long before = g_allocations;
  for (auto _ : state) s.world->Step(1.0f / 60);
  benchmark::DoNotOptimize(s.ticked.front()->ticks);
  state.counters["allocations_per_frame"] =
      static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The same frame without the 8,900 idle objects: idle components cost nothing per frame.
void BM_FrameWithoutIdleObjects(benchmark::State& state) {
  Scenery s(0);
  for (auto _ : state) s.world->Step(1.0f / 60);
  benchmark::DoNotOptimize(s.ticked.front()->ticks);
}
BENCHMARK(BM_FrameWithoutIdleObjects)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
  Scenery s(8900);
  for (auto _ : state) {
    s.PlainLoop();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(s.ticked.front()->ticks);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// Both measured in turn on one scene; reports the ratio (target: at most 1.5).
void BM_FrameToPlainLoopRatio(benchmark::State& state) {
  Scenery s(8900);
  using Clock = std::chrono::steady_clock;
  double frameNs = 0, plainNs = 0;
  long long rounds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 100; ++i) s.world->Step(1.0f / 60);
    auto t1 = Clock::now();
    for (int i = 0; i < 100; ++i) {
      s.PlainLoop();
      benchmark::ClobberMemory();
    }
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    rounds += 100;
  }
  state.counters["frame_us"] = frameNs / rounds / 1000;
  state.counters["plain_us"] = plainNs / rounds / 1000;
  state.counters["ratio"] = plainNs > 0 ? frameNs / plainNs : 0;
}
BENCHMARK(BM_FrameToPlainLoopRatio)->Unit(benchmark::kMillisecond);

}  // namespace frame_bench

BENCHMARK_MAIN();
