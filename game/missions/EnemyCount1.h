#pragma once
// The kill counter of mounted-gun levels. Only what the killers use for now; its objective panel
// and the level completion come with the level flow.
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
  bool BossLevel = false;
  engine::Ref<engine::Text> EnemyLeft;
  std::vector<engine::Ref<engine::GameObject>> PlayerCharacterSpeak_InEnemyKill;

  void Awake() override;
  // Virtual so tests can see when the panel would open.
  virtual void ActiveObjectivePanel();

  // One counted kill: Counter - 1, shown in EnemyLeft; the panel opens at 0 or less.
  void CountDown();
};

}  // namespace game
