// Tank level 10 of the TankMode scene on one core with ten enemy tanks: the four of the level and
// six more copies of the shipped enemy tank, each driving one of the level's paths toward the
// player's tank, stopping in range, turning its turret and firing. The briefing is passed at 3.4 s
// as the script passes it; the player's tank stands (its health kept full, so the fight goes on)
// while its own drive, turret, camera and wheel colliders run. The load and the first 5 s are not
// timed.
// Counters: "us_per_frame", "physics_us_per_frame" (the physics steps, callbacks left out),
// "wheels_us_per_frame" (of which the wheel colliders' suspension and tyre solve), "enemy_tanks"
// (alive at the end), "firing" (enemy tanks stopped in range at the end) and "errors".
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/story/DialogueHandling2.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankMovement.h"
#include "game/vehicles/EnemyTankTurret.h"
#include "game/vehicles/PlayerHealth1.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;
constexpr int kExtraTanks = 6;

engine::GameObject* FindPath(const std::string& path) {
  const size_t cut = path.find('/');
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, cut));
  if (!root || cut == std::string::npos) return root;
  engine::Transform* child = root->transform()->Find(path.substr(cut + 1));
  return child ? child->gameObject() : nullptr;
}

void KeepTheTankAlive() {
  if (game::PlayerHealth1* health = game::PlayerHealth1::Instance.get()) {
    if (engine::Image* bar = health->HealthBar.get()) bar->SetFillAmount(1);
  }
}

void BM_TankLevelFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int errors = 0;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++errors;
  });
  engine::Statics::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("TankMode", 1);
  engine::PlayerPrefs::SetInt("LevelSelected", 10);
  engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
  {
    engine::World world;
    world.LoadSceneNow("TankMode");
    world.Step(kDt);
    engine::GameObject* group = FindPath("Level_10/Mission/Enemy Tanks");
    engine::GameObject* paths = FindPath("Level_10/Paths");
    engine::GameObject* target = FindPath("Player Tank/RussianTank2/Enemy Target");
    if (!group || !paths || !target) {
      state.SkipWithError("level 10 is not laid out as expected");
      engine::Log::RemoveSink(sink);
      return;
    }
    engine::GameObject* blueprint = world.LoadPrefab("tanks/EnemyTank");
    for (int i = 0; i < kExtraTanks; ++i) {
      engine::Transform* path = paths->transform()->GetChild(i % paths->transform()->childCount());
      engine::Transform* lead = group->transform()->GetChild(i % group->transform()->childCount());
      const engine::Vector3 at = lead->position() + lead->right() * (8.0f * static_cast<float>(i / 4 + 1));
      engine::GameObject* tank = engine::Instantiate(blueprint, at, lead->rotation());
      tank->transform()->SetParent(group->transform(), true);
      tank->GetComponent<game::EnemyTankMovement>()->pathGroup = path;
      tank->GetComponent<game::EnemyTankTurret>()->Target = target->transform();
    }
    float now = kDt;
    bool briefed = false;
    for (int i = 0; i < kWarmUpFrames; ++i) {
      world.Step(kDt);
      now += kDt;
      KeepTheTankAlive();
      if (!briefed && now >= 3.4f) {
        if (auto* dialogue = engine::FindObjectOfType<game::DialogueHandling2>()) {
          dialogue->NextButton();
          dialogue->NextButton();
        }
        briefed = true;
      }
    }
    engine::PhysicsWorld& physics = world.GetSystem<engine::PhysicsWorld>();
    physics.SetWheelTiming(true);
    const double physicsBefore = physics.StepSeconds();
    const double wheelsBefore = physics.WheelSeconds();
    double seconds = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      world.Step(kDt);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      KeepTheTankAlive();
    }
    int alive = 0, firing = 0;
    for (game::EnemyTankController* tank : engine::FindObjectsOfType<game::EnemyTankController>()) {
      ++alive;
      if (!tank->GetComponent<game::EnemyTankMovement>()->enabled()) ++firing;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["physics_us_per_frame"] = (physics.StepSeconds() - physicsBefore) * 1e6 / frames;
    state.counters["wheels_us_per_frame"] = (physics.WheelSeconds() - wheelsBefore) * 1e6 / frames;
    state.counters["enemy_tanks"] = alive;
    state.counters["firing"] = firing;
    state.counters["errors"] = errors;
    if (alive != 4 + kExtraTanks) state.SkipWithError("an enemy tank is missing");
  }
  engine::Log::RemoveSink(sink);
}
BENCHMARK(BM_TankLevelFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
