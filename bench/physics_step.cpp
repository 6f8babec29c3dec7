// Physics steps through the engine's fixed step (transform sync, field checks, Bullet step,
// write-back, contact callbacks) against Bullet's own stepSimulation of the same world, in three
// worlds (counter "ratio": engine time / Bullet time):
//   Moving: 500 dynamic bodies (boxes and spheres) dropped in a heap onto a floor; each round
//           drops the heap afresh and runs 100 steps of 0.02 s (target at most 1.1);
//   Resting: the same 500 bodies standing apart on the floor, asleep (target at most 1.2);
//   Static: colliders only (500 or 5,000), no bodies (target at most 1.5).
// In the last two Bullet has little to do, so the ratio shows the engine's own cost per step.
// BM_AddBodies times 10,000 bodies entering the world, as a scene load makes them.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Internal.h"

namespace step_bench {

using namespace engine;

// CPU time of this thread, so other work on the machine does not skew the ratio.
double ThreadNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

constexpr float kDt = 0.02f;
constexpr int kSteps = 100;

enum Kind { Moving, Resting, Static };

struct Scene {
  std::unique_ptr<World> world;
  Kind kind;
  std::vector<Rigidbody*> bodies;
  std::vector<Vector3> starts;

  Scene(Kind k, int count) : kind(k) {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.1f, 0.1f);
    for (int i = 0; i < count; ++i) {
      Vector3 p;
      if (kind == Moving) {
        int gx = i % 10, gz = (i / 10) % 10, gy = i / 100;
        p = Vector3(gx * 1.2f - 6 + jitter(rng), 1 + gy * 1.5f, gz * 1.2f - 6 + jitter(rng));
      } else {
        const int side = kind == Static ? 100 : 25;
        p = Vector3((i % side) * 2.0f - side, 0.5f, (i / side) * 2.0f - side);
      }
      GameObject* go = GameObject::Create("Body");
      go->transform()->SetPosition(p);
      if (i % 2) go->AddComponent<BoxCollider>();
      else go->AddComponent<SphereCollider>();
      if (kind != Static) bodies.push_back(go->AddComponent<Rigidbody>());
      starts.push_back(p);
    }
    Physics::SyncTransforms();
    if (kind == Resting) {
      // Until every body sleeps.
      for (int i = 0; i < 2000 && !AllAsleep(); ++i) physics().FixedStep(kDt);
    }
  }

  bool AllAsleep() const {
    for (Rigidbody* rb : bodies)
      if (!rb->IsSleeping()) return false;
    return true;
  }

  PhysicsWorld& physics() { return *PhysicsWorld::Current(); }

  void Reset() {
    if (kind != Moving) return;
    for (size_t i = 0; i < bodies.size(); ++i) {
      Rigidbody* rb = bodies[i];
      rb->transform()->SetPositionAndRotation(starts[i], Quaternion(1, 0, 0, 0));
      rb->velocity = rb->angularVelocity = Vector3(0);
      btRigidBody* b = rb->physics()->body.get();
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
    }
    physics().SyncTransforms();
  }

  void EngineSteps() {
    for (int i = 0; i < kSteps; ++i) physics().FixedStep(kDt);
  }
  void BulletSteps() {
    btDiscreteDynamicsWorld& bullet = physics().bullet();
    for (int i = 0; i < kSteps; ++i) bullet.stepSimulation(kDt, 0, kDt);
  }
};

void BM_EngineStep(benchmark::State& state) {
  Scene s(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    s.Reset();
    state.ResumeTiming();
    s.EngineSteps();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_BulletStepSimulation(benchmark::State& state) {
  Scene s(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    s.Reset();
    state.ResumeTiming();
    s.BulletSteps();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

// Both measured in turn on one world, in alternating order. The ratio is the median of the
// per-round ratios, which keeps a burst of other work on the machine from deciding it.
void BM_StepToStepSimulationRatio(benchmark::State& state) {
  Scene s(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  if (s.kind == Resting && !s.AllAsleep()) {
    state.SkipWithError("the resting bodies never fell asleep");
    return;
  }
  double engineNs = 0, bulletNs = 0;
  std::vector<double> ratios;
  bool engineFirst = true;
  for (auto _ : state) {
    double round[2] = {0, 0};  // engine, Bullet
    for (int k = 0; k < 2; ++k) {
      const bool engine = (k == 0) == engineFirst;
      s.Reset();
      double t0 = ThreadNs();
      if (engine) s.EngineSteps();
      else s.BulletSteps();
      round[engine ? 0 : 1] = ThreadNs() - t0;
    }
    engineFirst = !engineFirst;
    engineNs += round[0];
    bulletNs += round[1];
    ratios.push_back(round[1] > 0 ? round[0] / round[1] : 0);
  }
  if (s.kind == Resting && !s.AllAsleep()) state.SkipWithError("the resting bodies woke up");
  std::sort(ratios.begin(), ratios.end());
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["engine_us_per_step"] = engineNs / steps / 1000;
  state.counters["bullet_us_per_step"] = bulletNs / steps / 1000;
  state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

// Arguments: the world (0 moving, 1 resting, 2 static) and how many bodies or colliders.
void Worlds(benchmark::internal::Benchmark* b) {
  b->ArgNames({"world", "count"})->Args({Moving, 500})->Args({Resting, 500})->Args({Static, 500})->Args({Static, 5000});
}
BENCHMARK(BM_EngineStep)->Apply(Worlds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletStepSimulation)->Apply(Worlds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepToStepSimulationRatio)->Apply(Worlds)->Unit(benchmark::kMillisecond)->Iterations(20);

// Entering the physics world: 10,000 objects, each a collider and a body, made (in either
// component order) and synchronised once, as a scene load does; then the world is torn down.
void BM_AddBodies(benchmark::State& state) {
  const bool colliderFirst = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Log::SetEcho(false);
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      GameObject* go = GameObject::Create("Body");
      go->transform()->SetPosition({(i % 100) * 2.0f, 0.5f + (i / 100) * 0.01f, (i / 100) * 2.0f});
      if (colliderFirst) go->AddComponent<BoxCollider>();
      go->AddComponent<Rigidbody>();
      if (!colliderFirst) go->AddComponent<BoxCollider>();
    }
    Physics::SyncTransforms();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddBodies)->ArgName("colliderFirst")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace step_bench

BENCHMARK_MAIN();
