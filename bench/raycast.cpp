// 10,000 rays through Physics::Raycast against 1,000 colliders (boxes, spheres, capsules, some on
// bodies), against a bare ray query of the same world: Bullet's broadphase walk with the same
// exact shape tests, read straight from Bullet's shapes. Both sides answer the same question the
// same way, so the ratio (counter "ratio": engine time / bare time; target at most 1.2) is the
// engine's own cost (masks, trigger rules, hit records). Every round checks that both sides agree
// on every ray (hit or miss, distance within 1 mm) and stops with an error if they do not.
//
// BM_QueryAllocations counts heap allocations (operator new and Bullet's allocator) of the
// queries the walker makes every step, which should be none once warm.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Geometry.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long long> g_allocations{0};
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace raycast_bench {

using namespace engine;

void* CountedAlloc(size_t n) {
  ++g_allocations;
  return std::malloc(n);
}
void CountedFree(void* p) { std::free(p); }
// Bullet's own allocations count too (its default allocator is malloc as well).
const bool g_bulletCounted = (btAlignedAllocSetCustom(&CountedAlloc, &CountedFree), true);

// CPU time of this thread, so other work on the machine does not skew the ratio.
double ThreadNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

Vector3 V(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// The bare query: nearest exact hit over the broadphase's candidates, no engine rules.
class BareRay : public btBroadphaseRayCallback {
 public:
  BareRay(const Vector3& o, const Vector3& d, float length) : best(length), o_(o), d_(d) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = obj->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(compound->getChildShape(i), obj->getWorldTransform() * compound->getChildTransform(i));
    } else {
      Test(shape, obj->getWorldTransform());
    }
    return true;
  }

  bool found = false;
  float best;

 private:
  void Test(const btCollisionShape* shape, const btTransform& at) {
    const btVector3 bo(o_.x, o_.y, o_.z), bd(d_.x, d_.y, d_.z);
    const Vector3 lo = V(at.invXform(bo));
    const Vector3 ld = V(at.getBasis().transpose() * bd);
    float t = 0;
    Vector3 n(0);
    bool hit = false;
    switch (shape->getShapeType()) {
      case SPHERE_SHAPE_PROXYTYPE:
        hit = detail::RaySphere(lo, ld, static_cast<const btSphereShape*>(shape)->getRadius(), best, t, n);
        break;
      case BOX_SHAPE_PROXYTYPE:
        hit = detail::RayBox(lo, ld, V(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()), best, t, n);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* c = static_cast<const btCapsuleShape*>(shape);
        hit = detail::RayCapsule(lo, ld, c->getUpAxis(), c->getHalfHeight(), c->getRadius(), best, t, n);
        break;
      }
      default: break;
    }
    if (hit && t < best) {
      best = t;
      found = true;
    }
  }

  Vector3 o_, d_;
};

struct Scenery {
  std::unique_ptr<World> world;
  std::vector<Vector3> origins, directions;
  std::vector<float> engineT, bareT;  // per ray, -1 for a miss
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
    engineT.resize(origins.size());
    bareT.resize(origins.size());
  }

  int EngineRays() {
    int hits = 0;
    RaycastHit hit;
    for (size_t i = 0; i < origins.size(); ++i) {
      const bool h = Physics::Raycast(origins[i], directions[i], hit, kLength, Physics::AllLayers);
      engineT[i] = h ? hit.distance : -1;
      hits += h;
    }
    return hits;
  }

  int BareRays() {
    btBroadphaseInterface* broadphase = PhysicsWorld::Current()->bullet().getBroadphase();
    int hits = 0;
    for (size_t i = 0; i < origins.size(); ++i) {
      // Normalised as the engine does, so both sides start from the same bits.
      const Vector3 d = Normalized(directions[i]);
      const Vector3 to = origins[i] + d * kLength;
      BareRay ray(origins[i], d, kLength);
      broadphase->rayTest(btVector3(origins[i].x, origins[i].y, origins[i].z), btVector3(to.x, to.y, to.z), ray);
      bareT[i] = ray.found ? ray.best : -1;
      hits += ray.found;
    }
    return hits;
  }

  // Rays on which the two sides differ (one hits and the other not, or by more than 1 mm).
  int Disagreements() const {
    int n = 0;
    for (size_t i = 0; i < engineT.size(); ++i)
      if ((engineT[i] < 0) != (bareT[i] < 0) || std::abs(engineT[i] - bareT[i]) > 1e-3f) ++n;
    return n;
  }
};

bool Agree(benchmark::State& state, const Scenery& s) {
  if (int n = s.Disagreements()) {
    state.SkipWithError((std::to_string(n) + " rays answered differently by the engine and the bare query").c_str());
    return false;
  }
  return true;
}

void BM_EngineRaycast(benchmark::State& state) {
  Scenery s;
  for (auto _ : state) benchmark::DoNotOptimize(s.EngineRays());
}
BENCHMARK(BM_EngineRaycast)->Unit(benchmark::kMillisecond);

void BM_BareRayQuery(benchmark::State& state) {
  Scenery s;
  for (auto _ : state) benchmark::DoNotOptimize(s.BareRays());
}
BENCHMARK(BM_BareRayQuery)->Unit(benchmark::kMillisecond);

// Both measured in turn on one scene, in alternating order; checks they agree on every ray.
void BM_RaycastToBareQueryRatio(benchmark::State& state) {
  Scenery s;
  double engineNs = 0, bareNs = 0;
  int hits = 0;
  bool engineFirst = true;
  for (auto _ : state) {
    double round[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const bool engine = (k == 0) == engineFirst;
      double t0 = ThreadNs();
      hits = engine ? s.EngineRays() : s.BareRays();
      round[engine ? 0 : 1] = ThreadNs() - t0;
    }
    engineFirst = !engineFirst;
    engineNs += round[0];
    bareNs += round[1];
    if (!Agree(state, s)) return;
  }
  state.counters["engine_ms"] = engineNs / static_cast<double>(state.iterations()) / 1e6;
  state.counters["bare_ms"] = bareNs / static_cast<double>(state.iterations()) / 1e6;
  state.counters["ratio"] = bareNs > 0 ? engineNs / bareNs : 0;
  state.counters["hits"] = hits;
}
BENCHMARK(BM_RaycastToBareQueryRatio)->Unit(benchmark::kMillisecond);

// The walker's queries of one step: two capsule casts and three rays, with a moved transform
// between steps as the walker's turning makes.
void BM_QueryAllocations(benchmark::State& state) {
  Scenery s;
  GameObject* mover = GameObject::Create("Mover");
  mover->AddComponent<BoxCollider>();
  auto query = [&](int i) {
    mover->transform()->SetPosition({static_cast<float>(i % 7), 1, 0});
    RaycastHit hit;
    const Vector3 at(static_cast<float>(i % 50), 5, 0);
    benchmark::DoNotOptimize(Physics::CapsuleCast(at, at + Vector3(0, 1, 0), 0.4f, {0, 0, 1}, hit, 2));
    benchmark::DoNotOptimize(Physics::CapsuleCast(at, at + Vector3(0, 0.4f, 0), 0.4f, {0, -1, 0}, hit, 2));
    benchmark::DoNotOptimize(Physics::SphereCast(at, 0.4f, {0, -1, 0}, hit, 2));
    benchmark::DoNotOptimize(Physics::Raycast(at, {0, -1, 0}, hit, 3));
    benchmark::DoNotOptimize(Physics::Raycast(at, {1, 0, 0}, 3));
  };
  for (int i = 0; i < 100; ++i) query(i);  // warm
  long long allocations = 0, steps = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    query(static_cast<int>(steps));
    allocations += g_allocations.load() - before;
    ++steps;
  }
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_QueryAllocations);

}  // namespace raycast_bench

BENCHMARK_MAIN();
