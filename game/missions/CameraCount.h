#pragma once
// The counter of destroyable objective models. Only what the hit resolution uses for now; the
// level completion comes with the level flow.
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

  void Awake() override;
  // Virtual so tests can see when the level would be checked.
  virtual void LevelCompleteOrNot();

  // One destroyed model: Counter - 1, shown in EnemyLeft; the level is checked at 0 or less.
  void CountDown();
};

}  // namespace game
