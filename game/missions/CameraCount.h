#pragma once
// The counter of surveillance cameras and destroyable objective models. At zero it completes the
// level once every other objective is done, or at once when told not to check them.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class CameraCount : public engine::Behaviour {
 public:
  static engine::Ref<CameraCount> Instance;

  int Counter = 0;
  engine::Ref<engine::Text> EnemyLeft;
  engine::Ref<engine::GameObject> ObjectiveKillAllEnemies;
  std::vector<engine::Ref<engine::GameObject>> AllObjectivesCompletes;
  engine::Ref<engine::GameObject> CollisionPoint;
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;
  bool DonotCheckOtherObjective = false;

  void Start() override;

  // The counter reached zero: tick the objective, then test for level complete.
  virtual void ActiveObjectivePanel();
  // Virtual so tests can see when the level would be checked.
  virtual void LevelCompleteOrNot();

  // One destroyed model: Counter - 1, shown in EnemyLeft; the level is checked at 0 or less.
  void CountDown();

  // Reached by delayed calls by name.
  void DeactiveObjectivePanel();
  void LevelComplete();

 private:
  bool IsObjectivesComplete();
};

}  // namespace game
