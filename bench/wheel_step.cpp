// Physics steps of tank hulls on wheel colliders: each hull a 2000 kg box on two rows of seven
// wheels on a floor, driven forward and back (the torque turns round every 2 s, so the hulls stay
// on the floor and keep rolling). Arguments: how many hulls (1 or 10) and whether they stand on
// their wheels or, for comparison, on a box collider of their own with no wheels at all (those
// fall asleep, so that row is the step's floor: wheeled hulls never sleep).
// Counters: steps per second (items), microseconds per step and per wheel.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace wheel_bench {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kWheelsPerSide = 7;
constexpr int kTurnEvery = 100;  // steps

struct Scene {
  std::unique_ptr<World> world;
  std::vector<WheelCollider*> wheels;
  std::vector<Rigidbody*> hulls;

  Scene(int count, bool onWheels) {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {1000, 1, 1000};
    for (int h = 0; h < count; ++h) {
      GameObject* hull = GameObject::Create("Hull");
      hull->transform()->SetPosition({10.0f * static_cast<float>(h), onWheels ? 1.0f : 0.5f, 0});
      hull->AddComponent<BoxCollider>()->size = {2.6f, 1, 4.5f};
      auto* body = hull->AddComponent<Rigidbody>();
      body->mass = 2000;
      hulls.push_back(body);
      if (!onWheels) continue;
      for (int i = 0; i < 2 * kWheelsPerSide; ++i) {
        GameObject* go = GameObject::Create("Wheel " + std::to_string(i));
        go->transform()->SetParent(hull->transform(), false);
        const float z = 0.5f * (static_cast<float>(i % kWheelsPerSide) - 3);
        go->transform()->SetLocalPosition({i < kWheelsPerSide ? -1.3f : 1.3f, -0.5f, z});
        auto* w = go->AddComponent<WheelCollider>();
        w->radius = 0.3f;
        w->suspensionDistance = 0.3f;
        w->suspensionSpring = {60000, 6000, 0.5f};
        wheels.push_back(w);
      }
    }
    Physics::SyncTransforms();
    for (int i = 0; i < 50; ++i) physics().FixedStep(kDt);  // settled on the suspension
  }

  PhysicsWorld& physics() { return *PhysicsWorld::Current(); }

  void Step(long n) {
    if (n % kTurnEvery == 0) {
      const float torque = (n / kTurnEvery) % 2 == 0 ? 300.0f : -300.0f;
      for (WheelCollider* w : wheels) w->motorTorque = torque;
    }
    physics().FixedStep(kDt);
  }
};

void BM_WheelStep(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)), state.range(1) != 0);
  long n = 0;
  for (auto _ : state) s.Step(n++);
  state.SetItemsProcessed(state.iterations());
  const double wheels = static_cast<double>(s.wheels.size());
  state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (wheels > 0) {
    state.counters["us_per_wheel"] = benchmark::Counter(static_cast<double>(state.iterations()) * wheels * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
}
BENCHMARK(BM_WheelStep)
    ->ArgNames({"hulls", "wheels"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace wheel_bench

BENCHMARK_MAIN();
