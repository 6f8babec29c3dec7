#pragma once
// The enemies-left counter of soldier and sniper levels. Killers report to it through Instance;
// at zero it ticks the objective and, once every other objective is done, completes the level.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class KillAllEnemies_EnemiesInstantiatingMission;

class EnemyCount : public engine::Behaviour {
 public:
  static engine::Ref<EnemyCount> Instance;

  int Counter = 0;
  bool KillAllEnemies = false;
  engine::Ref<engine::Text> EnemyLeft;
  engine::Ref<engine::GameObject> ObjectiveKillAllEnemies;
  std::vector<engine::Ref<engine::GameObject>> AllObjectivesCompletes;
  engine::Ref<engine::GameObject> CollisionPoint;
  engine::Ref<KillAllEnemies_EnemiesInstantiatingMission> killAllEnemies_EnemiesInstantiatingMission;
  bool BossLevel = false;
  int TotalEnemies = 0;
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;
  std::vector<engine::Ref<engine::GameObject>> PlayerCharacterSpeak_InEnemyKill;

  void Awake() override;
  void Start() override;

  // The counter reached zero: tick the objective, then test for level complete.
  virtual void ActiveObjectivePanel();
  // Test for level complete without the panel.
  virtual void LevelCompleteOrNot();

  // Reached by delayed calls by name.
  void DeactiveObjectivePanel();
  void CollisionPointActive_Delay();
  void LevelComplete();

 private:
  bool IsObjectivesComplete();
};

}  // namespace game
