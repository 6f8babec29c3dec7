#pragma once
// The enemy tanks left on a soldier level with tanks, shown as " left / at the start". Reporters
// lower TankCount and ask for the text; at zero the level completes 3 s later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyTankCount : public engine::Behaviour {
 public:
  static engine::Ref<EnemyTankCount> Instance;
  static int TankCount;

  int HowManyTank = 0;
  engine::Ref<engine::GameObject> TextObj;

  void Start() override;
  // Shows the count; schedules level complete at zero. Virtual so tests can see it asked for.
  virtual void UpdateTankCount();
  void AllTankDestroyed();
  // Reached by a delayed call by name.
  void GameComplete();

 private:
  void ShowCount();
};

}  // namespace game
