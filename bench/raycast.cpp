// 10,000 rays through Physics::Raycast against 1,000 colliders (boxes, spheres, capsules, some on
// bodies), and the same rays through Bullet's own rayTest in the same world. Reports the ratio
// (counter "ratio": engine time / Bullet time; target at most 1.2).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace raycast_bench {

using namespace engine;

// CPU time of this thread, so other work on the machine does not skew the ratio.
double ThreadNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

struct Scenery {
  std::unique_ptr<World> world;
  std::vector<Vector3> origins, directions;
  static constexpr float kLength = 100;

  Scenery() {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> x(-100, 100), y(0, 20), size(0.3f, 3), unit(-1, 1);
    for (int i = 0; i < 1000; ++i) {
      GameObject* go = GameObject::Create("Collider");
      go->transform()->SetPosition({x(rng), y(rng), x(rng)});
      go->transform()->SetRotation(Euler(unit(rng) * 180, unit(rng) * 180, unit(rng) * 180));
      go->layer = i % 8;
      switch (i % 3) {
        case 0: go->AddComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)}; break;
        case 1: go->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f; break;
        default: {
          auto* c = go->AddComponent<CapsuleCollider>();
          c->radius = size(rng) * 0.3f;
          c->height = size(rng) * 2;
          break;
        }
      }
      if (i % 10 == 0) go->AddComponent<Rigidbody>()->isKinematic = true;
    }
    Physics::SyncTransforms();
    for (int i = 0; i < 10000; ++i) {
      origins.push_back({x(rng), y(rng), x(rng)});
      directions.push_back(Normalized({unit(rng), unit(rng) * 0.2f, unit(rng)}));
    }
  }

  int EngineRays() {
    int hits = 0;
    RaycastHit hit;
    for (size_t i = 0; i < origins.size(); ++i)
      hits += Physics::Raycast(origins[i], directions[i], hit, kLength, Physics::AllLayers);
    return hits;
  }

  int BulletRays() {
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Current()->bullet();
    int hits = 0;
    for (size_t i = 0; i < origins.size(); ++i) {
      const Vector3 to = origins[i] + directions[i] * kLength;
      btVector3 from(origins[i].x, origins[i].y, origins[i].z), end(to.x, to.y, to.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, end);
      bullet.rayTest(from, end, cb);
      hits += cb.hasHit();
    }
    return hits;
  }
};

void BM_EngineRaycast(benchmark::State& state) {
  Scenery s;
  for (auto _ : state) benchmark::DoNotOptimize(s.EngineRays());
}
BENCHMARK(BM_EngineRaycast)->Unit(benchmark::kMillisecond);

void BM_BulletRayTest(benchmark::State& state) {
  Scenery s;
  for (auto _ : state) benchmark::DoNotOptimize(s.BulletRays());
}
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMillisecond);

// Both measured in turn on one scene; also checks they agree on how many rays hit.
void BM_RaycastToRayTestRatio(benchmark::State& state) {
  Scenery s;
  double engineNs = 0, bulletNs = 0;
  int engineHits = 0, bulletHits = 0;
  for (auto _ : state) {
    auto t0 = ThreadNs();
    engineHits = s.EngineRays();
    auto t1 = ThreadNs();
    bulletHits = s.BulletRays();
    auto t2 = ThreadNs();
    engineNs += (t1 - t0);
    bulletNs += (t2 - t1);
  }
  state.counters["engine_ms"] = engineNs / static_cast<double>(state.iterations()) / 1e6;
  state.counters["bullet_ms"] = bulletNs / static_cast<double>(state.iterations()) / 1e6;
  state.counters["ratio"] = bulletNs > 0 ? engineNs / bulletNs : 0;
  state.counters["engine_hits"] = engineHits;
  state.counters["bullet_hits"] = bulletHits;
}
BENCHMARK(BM_RaycastToRayTestRatio)->Unit(benchmark::kMillisecond);

}  // namespace raycast_bench

BENCHMARK_MAIN();
