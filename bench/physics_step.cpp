// Physics steps of 500 dynamic bodies (boxes and spheres dropped in a heap onto a floor) through
// the engine's fixed step (transform sync, Bullet step, write-back, contact callbacks), against
// Bullet's own stepSimulation of the same world. Each round drops the heap afresh and runs 100
// steps of 0.02 s. Reports the ratio (counter "ratio": engine time / Bullet time; target at most 1.1).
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

struct Heap {
  std::unique_ptr<World> world;
  std::vector<Rigidbody*> bodies;
  std::vector<Vector3> starts;

  Heap() {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.1f, 0.1f);
    for (int i = 0; i < 500; ++i) {
      int gx = i % 10, gz = (i / 10) % 10, gy = i / 100;
      Vector3 p(gx * 1.2f - 6 + jitter(rng), 1 + gy * 1.5f, gz * 1.2f - 6 + jitter(rng));
      GameObject* go = GameObject::Create("Body");
      go->transform()->SetPosition(p);
      if (i % 2) go->AddComponent<BoxCollider>();
      else go->AddComponent<SphereCollider>();
      bodies.push_back(go->AddComponent<Rigidbody>());
      starts.push_back(p);
    }
    Physics::SyncTransforms();
  }

  PhysicsWorld& physics() { return *PhysicsWorld::Current(); }

  void Reset() {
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
  Heap h;
  for (auto _ : state) {
    state.PauseTiming();
    h.Reset();
    state.ResumeTiming();
    h.EngineSteps();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond);

void BM_BulletStepSimulation(benchmark::State& state) {
  Heap h;
  for (auto _ : state) {
    state.PauseTiming();
    h.Reset();
    state.ResumeTiming();
    h.BulletSteps();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_BulletStepSimulation)->Unit(benchmark::kMillisecond);

// Both measured in turn on one world, in alternating order. The ratio is the median of the
// per-round ratios, which keeps a burst of other work on the machine from deciding it.
void BM_StepToStepSimulationRatio(benchmark::State& state) {
  Heap h;
  double engineNs = 0, bulletNs = 0;
  std::vector<double> ratios;
  bool engineFirst = true;
  for (auto _ : state) {
    double round[2] = {0, 0};  // engine, Bullet
    for (int k = 0; k < 2; ++k) {
      const bool engine = (k == 0) == engineFirst;
      h.Reset();
      double t0 = ThreadNs();
      if (engine) h.EngineSteps();
      else h.BulletSteps();
      round[engine ? 0 : 1] = ThreadNs() - t0;
    }
    engineFirst = !engineFirst;
    engineNs += round[0];
    bulletNs += round[1];
    ratios.push_back(round[1] > 0 ? round[0] / round[1] : 0);
  }
  std::sort(ratios.begin(), ratios.end());
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["engine_us_per_step"] = engineNs / steps / 1000;
  state.counters["bullet_us_per_step"] = bulletNs / steps / 1000;
  state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_StepToStepSimulationRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace step_bench

BENCHMARK_MAIN();
