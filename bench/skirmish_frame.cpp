// One skirmish frame on one core: a 200 m x 200 m level with 300 box obstacles and its baked
// walkable mesh, the player, and N soldiers, half enemies facing the player and half allies beside
// and behind the player facing the enemies, all close enough to see one another. The level is
// the shipped skirmish's set-up (level manager, player, soldier registry) with the ground and the
// soldiers generated. After their first frame every soldier is made too tough to die and the
// player invulnerable, so N holds through the timing; a warm-up lets them sight, decide and start
// their bursts first.
// Counters: "us_per_frame" (wall time of one frame), "us_per_soldier" (the same over N),
// "physics_us_per_frame" (the physics steps' share of it, callbacks left out), "pairs" (Bullet's
// pair count at the end) and "fighting_share" (soldiers sighting, deciding, in cover or
// attacking at the end; none fails).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/core/ContentFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/player/FPSPlayer.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;  // sight, decision and the first bursts
constexpr int kObstacles = 300;
constexpr float kHalfSide = 100;
constexpr float kPi = 3.14159265f;

Json Box(const std::string& name, float x, float y, float z, float sx, float sy, float sz) {
  return {{"name", name},
          {"tag", "Stone"},
          {"position", {x, y, z}},
          {"components", Json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {sx, sy, sz}}}}}})}};
}

Json Soldier(const std::string& prefab, const std::string& name, float x, float z, float yaw) {
  return {{"prefab", prefab}, {"name", name}, {"position", {x, 0, z}}, {"rotation", {0, yaw, 0}}};
}

// A content folder beside the shipped one: the same files but for a generated level.
fs::path WriteLevel(const fs::path& shipped, int soldiers) {
  const fs::path root = fs::temp_directory_path() / ("kestrel-skirmish-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root / entry.path().filename());

  Json objects = Json::array();
  const Json skirmish = engine::ReadJsonFile(shipped / "scenes" / "Skirmish.scene.json");
  for (const Json& o : skirmish["objects"]) {
    const std::string name = o.value("name", "");
    if (name == "Level" || name == "Enemy Manager" || name == "Sun" || o.value("prefab", "") == "player/SoldierPlayer")
      objects.push_back(o);
  }

  Json ground = Box("Ground", 0, -0.5f, 0, 2 * kHalfSide, 1, 2 * kHalfSide);
  ground["tag"] = "Dirt";
  ground["components"].push_back({{"type", "NavMeshSurface"},
                                  {"fields", {{"layerMask", 1}, {"agentRadius", 0.35}, {"agentHeight", 1.8}}}});
  objects.push_back(ground);

  // Obstacles anywhere but on the field of the fight.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> where(-kHalfSide + 3, kHalfSide - 3), size(1, 4), height(1, 3);
  for (int placed = 0; placed < kObstacles;) {
    const float x = where(rng), z = where(rng), sx = size(rng), sz = size(rng), sy = height(rng);
    if (std::abs(x) < 30 && z > -20 && z < 30) continue;
    objects.push_back(Box("Obstacle " + std::to_string(placed++), x, sy / 2, z, sx, sy, sz));
  }

  // Enemies on arcs 9 m and more in front of the player, facing it; allies in rows behind it.
  const int enemies = soldiers / 2;
  int made = 0;
  for (float r = 9; made < enemies; r += 1.5f) {
    const int onArc = static_cast<int>(r * (2 * kPi / 3) / 1.5f);
    for (int i = 0; i < onArc && made < enemies; ++i, ++made) {
      const float a = -kPi / 3 + (2 * kPi / 3) * (static_cast<float>(i) + 0.5f) / static_cast<float>(onArc);
      const float x = r * std::sin(a), z = r * std::cos(a);
      objects.push_back(Soldier("soldiers/EnemySoldier", "Enemy " + std::to_string(made), x, z,
                                std::atan2(-x, -z) * 180 / kPi));
    }
  }
  for (int i = 0; i < soldiers - enemies; ++i) {
    const float x = -11.25f + 1.5f * static_cast<float>(i % 16), z = -2 - 1.5f * static_cast<float>(i / 16);
    objects.push_back(Soldier("soldiers/AllySoldier", "Ally " + std::to_string(i), x, z, 0));
  }

  std::ofstream(root / "scenes" / "SkirmishBench.scene.json") << Json{{"name", "SkirmishBench"}, {"objects", objects}}.dump(1);
  return root;
}

bool Fighting(game::EnemyAI::AIstates s) {
  using S = game::EnemyAI::AIstates;
  return s == S::hastarget || s == S::deciding || s == S::cover || s == S::attack;
}

void BM_SkirmishFrame(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  engine::Log::SetEcho(false);
  engine::Statics::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  fs::path root;
  {
    engine::World probe;
    root = WriteLevel(probe.contentRoot(), soldiers);
  }
  {
    engine::World world;
    world.SetContentRoot(root);
    world.LoadSceneNow("SkirmishBench");
    world.Step(kDt);  // the soldiers' set-up (it sets their health)
    std::vector<game::EnemyAI*> brains;
    for (game::CharacterStats* stats : engine::FindObjectsOfType<game::CharacterStats>()) {
      if (!stats->GetComponent<game::EnemyAI>()) continue;
      stats->health = 1e9f;
      brains.push_back(stats->GetComponent<game::EnemyAI>());
    }
    if (game::FPSPlayer* player = engine::FindObjectOfType<game::FPSPlayer>()) player->invulnerable = true;
    if (static_cast<int>(brains.size()) != soldiers) {
      state.SkipWithError(("the level holds " + std::to_string(brains.size()) + " soldiers").c_str());
      fs::remove_all(root);
      return;
    }
    world.StepFrames(kWarmUpFrames, kDt);

    engine::PhysicsWorld& physics = world.GetSystem<engine::PhysicsWorld>();
    const double physicsBefore = physics.StepSeconds();
    double seconds = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      world.Step(kDt);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    int fighting = 0;
    for (game::EnemyAI* brain : brains) fighting += Fighting(brain->aiStates) ? 1 : 0;
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["us_per_soldier"] = seconds * 1e6 / frames / soldiers;
    state.counters["physics_us_per_frame"] = (physics.StepSeconds() - physicsBefore) * 1e6 / frames;
    state.counters["pairs"] = physics.PairCount();
    state.counters["fighting_share"] = static_cast<double>(fighting) / soldiers;
    if (fighting == 0) state.SkipWithError("no soldier is fighting");
  }
  fs::remove_all(root);
}
BENCHMARK(BM_SkirmishFrame)->Arg(10)->Arg(40)->Arg(160)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
