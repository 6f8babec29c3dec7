// Navigation: the bake of a 200 m x 200 m level with 300 box obstacles, without any cache
// (counter "build_ms"), and 10,000 path queries through NavMesh::CalculatePath against the same
// queries straight through Detour (nearest polygons, findPath, findStraightPath) on the same mesh
// (counters "engine_ms", "detour_ms" and their "ratio"; target: 1.2 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"

namespace {

using namespace engine;

constexpr int kObstacles = 300;
constexpr int kQueries = 10000;

// A fixed sequence, so every run measures the same level and queries.
class Sequence {
 public:
  float Next(float lo, float hi) {
    // Unsigned 64-bit arithmetic wraps on overflow, which is how this generator keeps its state in
    // range.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The shift leaves the top 24 bits, which a float holds exactly, so the division gives a
    // fraction from 0 to just under 1. With lo 1, hi 6 and a fraction of 0.5 the result is 3.5.
    return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
  }

 private:
  // Each new Sequence restarts from this seed, so both benchmarks build their boxes from the same
  // numbers.
  std::uint64_t state_ = 12345;
};

void Box(const Vector3& centre, const Vector3& size) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->SetPosition(centre);
  go->AddComponent<BoxCollider>()->size = size;
}

// The level in the current world: a floor with its top at 0 and boxes standing on it.
void BuildLevel() {
  Box({0, -0.5f, 0}, {200, 1, 200});
  Sequence seq;
  for (int i = 0; i < kObstacles; ++i) {
    const Vector3 size(seq.Next(1, 6), seq.Next(1, 3), seq.Next(1, 6));
    // Half the height as the centre puts the base on the floor: a box 2 m high sits at y = 1.
    // Centres within 95 and half widths up to 3 keep the boxes inside the floor's edge at 100.
    Box({seq.Next(-95, 95), size.y / 2, seq.Next(-95, 95)}, size);
  }
  GameObject::Create("Nav")->AddComponent<NavMeshSurface>();
}

// Times EnsureBuilt alone. Each iteration gets a new world, so there is a bake to measure every
// time.
void BM_BuildLevel(benchmark::State& state) {
  Log::SetEcho(false);
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    BuildLevel();
    NavSystem& nav = world->GetSystem<NavSystem>();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const bool built = nav.EnsureBuilt();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Exactly one bake and no cache hit, or the time would not be that of a full bake.
    if (!built || nav.bakeCount() != 1 || nav.cacheHitCount() != 0) state.SkipWithError("the level did not bake");
    // Torn down while the timer is paused; left to the end of the scope, it would be timed.
    world.reset();
    state.ResumeTiming();
  }
  state.counters["build_ms"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same work as NavMesh::CalculatePath, written straight on Detour.
bool DetourPath(dtNavMeshQuery& q, const dtQueryFilter& filter, const Vector3& from, const Vector3& to,
                std::vector<dtPolyRef>& polys, std::vector<float>& straight, int& corners) {
  // The engine's own search box, so that both sides look for the nearest polygon within the same
  // reach.
  const float ext[3] = {NavSystem::kSearchHalfWidth, NavSystem::kSearchHalfHeight, NavSystem::kSearchHalfWidth};
  dtPolyRef start = 0, end = 0;
  float s[3], e[3];
  q.findNearestPoly(&from.x, ext, &filter, &start, s);
  q.findNearestPoly(&to.x, ext, &filter, &end, e);
  // Detour leaves the reference at 0 when no polygon lies within the search box.
  if (!start || !end) return false;
  int count = 0;
  const dtStatus st = q.findPath(start, end, s, e, &filter, polys.data(), &count, static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || count == 0) return false;
  // A corridor that stops short of the end polygon is a partial path. The end point then moves to
  // the closest point on the last polygon reached, so the straight path stays within the corridor.
  if (polys[static_cast<std::size_t>(count - 1)] != end)
    q.closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], &to.x, e, nullptr);
  corners = 0;
  // Three floats make one corner, so a buffer of 1,542 floats takes up to 514 corners.
  q.findStraightPath(s, e, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                     static_cast<int>(straight.size() / 3));
  return true;
}

void BM_PathQueries(benchmark::State& state) {
  Log::SetEcho(false);
  auto world = std::make_unique<World>();
  BuildLevel();
  NavSystem& nav = world->GetSystem<NavSystem>();
  if (!nav.EnsureBuilt()) {
    state.SkipWithError("the level did not bake");
    return;
  }
  // Query ends on the mesh, away from the boxes.
  Sequence seq;
  std::vector<std::pair<Vector3, Vector3>> queries;
  // A pair counts only if both ends land on the mesh, so the loop draws until it has them all. The
  // sampled positions are stored, not the random points.
  while (static_cast<int>(queries.size()) < kQueries) {
    NavMeshHit a, b;
    if (NavMesh::SamplePosition({seq.Next(-95, 95), 0, seq.Next(-95, 95)}, a, 0.5f, NavMesh::AllAreas) &&
        NavMesh::SamplePosition({seq.Next(-95, 95), 0, seq.Next(-95, 95)}, b, 0.5f, NavMesh::AllAreas))
      queries.emplace_back(a.position, b.position);
  }
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(nav.mesh(), 4096);
  dtQueryFilter filter;
  filter.setIncludeFlags(0xffff);
  // Allocated once and reused, which keeps buffer allocation out of the Detour timing.
  std::vector<dtPolyRef> polys(512);
  std::vector<float> straight(3 * 514);

  NavMeshPath path;
  double engineMs = 0, detourMs = 0;
  long long engineCorners = 0, detourCorners = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const auto& [from, to] : queries) {
      NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
      engineCorners += static_cast<long long>(path.corners().size());
    }
    // One reading ends the engine's share and starts Detour's.
    auto t1 = std::chrono::steady_clock::now();
    for (const auto& [from, to] : queries) {
      int corners = 0;
      DetourPath(*q, filter, from, to, polys, straight, corners);
      detourCorners += corners;
    }
    auto t2 = std::chrono::steady_clock::now();
    engineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    detourMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  dtFreeNavMeshQuery(q);
  // Compares the corner totals over all iterations; a ratio between different paths would mean
  // nothing.
  if (engineCorners != detourCorners) state.SkipWithError("the two ways found different paths");
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineMs / n;
  state.counters["detour_ms"] = detourMs / n;
  // A ratio of the summed times, so the iteration count cancels out: 60 ms against 50 ms gives
  // 1.2.
  state.counters["ratio"] = engineMs / detourMs;
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
