#pragma once
// The counter of objective targets of some soldier levels (gunners, anti-aircraft guns, tanks
// blown up, oil drums in sniper mode). At zero it ticks the objective and completes the level once
// every other objective is done (sniper levels test no other objective).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class EnemyCount1 : public engine::Behaviour {
 public:
  static engine::Ref<EnemyCount1> Instance;

  int Counter = 0;
  bool KillAllEnemies = false;
  engine::Ref<engine::Text> EnemyLeft;
  engine::Ref<engine::GameObject> ObjectiveKillAllEnemies;
  std::vector<engine::Ref<engine::GameObject>> AllObjectivesCompletes;
  engine::Ref<engine::GameObject> CollisionPoint;
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;
  engine::Ref<engine::GameObject> ShowNextObj;  // shown when the objective panel closes

  void Awake() override;

  // Virtual so tests can see when the panel would open.
  virtual void ActiveObjectivePanel();
  virtual void LevelCompleteOrNot();

  // One counted kill: Counter - 1, shown in EnemyLeft; the panel opens at 0 or less.
  void CountDown();

  // Reached by delayed calls by name.
  void DeactiveObjectivePanel();
  void LevelComplete();

 private:
  bool IsObjectivesComplete();
};

}  // namespace game
