#pragma once
// The enemies-left counter of soldier levels. Only what the killers use for now; its objective
// panel and the level completion come with the level flow.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class EnemyCount : public engine::Behaviour {
 public:
  static engine::Ref<EnemyCount> Instance;

  int Counter = 0;
  bool KillAllEnemies = false;
  bool BossLevel = false;
  engine::Ref<engine::Text> EnemyLeft;
  std::vector<engine::Ref<engine::GameObject>> PlayerCharacterSpeak_InEnemyKill;

  void Awake() override;
  virtual void ActiveObjectivePanel();
};

}  // namespace game
