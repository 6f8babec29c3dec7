#pragma once
// A flat field with its walkable mesh, the soldier registry and a level-end handler, for the
// mounted-gun waves and the paratroopers, with the shipped soldier prefabs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/KillContract.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace wave_rig {

using engine::GameObject;
using engine::Vector3;

// The flat field with its walkable mesh, the soldier registry and the level-end handler; returns the registry.
inline game::EnemiesManager* BuildField(testing_support::TestWorld& w) {
  w.world().CreateScene("level");
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
  GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
  game::EnemiesManager* registry = GameObject::Create("Enemy Manager")->AddComponent<game::EnemiesManager>();
  GameObject::Create("Level")->AddComponent<game::GameOverAndCompleteHandler>();
  return registry;
}

inline int Completions(const testing_support::TestWorld& w) {
  int n = 0;
  for (const auto& line : w.logs()) n += line.text == "Level complete";
  return n;
}

inline std::vector<game::EnemyAI*> Enemies(const game::EnemiesManager& registry) {
  std::vector<game::EnemyAI*> out;
  for (const auto& r : registry.AllEnemies)
    if (game::EnemyAI* ai = r.get()) out.push_back(ai);
  return out;
}

// Every listed enemy but the first `spare` dies.
inline void KillAll(const game::EnemiesManager& registry, int spare = 0) {
  std::vector<game::EnemyAI*> enemies = Enemies(registry);
  for (std::size_t i = static_cast<std::size_t>(spare); i < enemies.size(); ++i)
    game::KillSoldier(enemies[i]->GetComponent<game::CharacterStats>());
}

class WaveField : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;
  game::EnemiesManager* registry = nullptr;

  void SetUp() override { registry = BuildField(w); }

  GameObject* Prefab(const std::string& path) {
    GameObject* prefab = w.world().LoadPrefab(path);
    EXPECT_NE(prefab, nullptr) << path;
    return prefab;
  }

  GameObject* Point(const std::string& name, Vector3 position, Vector3 euler = {0, 0, 0}) {
    GameObject* p = testing_support::Obj(name).At(position).Build();
    p->transform()->SetLocalEulerAngles(euler);
    return p;
  }

  int Completions() const { return wave_rig::Completions(w); }
  std::vector<game::EnemyAI*> Enemies() const { return wave_rig::Enemies(*registry); }
  // Every listed enemy dies, the way the mounted gun's bullets will kill them.
  void KillAll(int spare = 0) { wave_rig::KillAll(*registry, spare); }
};

}  // namespace wave_rig
