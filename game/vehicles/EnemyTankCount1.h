#pragma once
// The enemy tanks left in a tank level, one child per tank, shown on the HUD as " left / total".
// The last tank's kill voices the closing line and completes the level once it has been said.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyTankCount1 : public engine::Behaviour {
 public:
  static engine::Ref<EnemyTankCount1> Instance;
  static int TankCount;  // tanks left; the killers lower it, then call UpdateTankCount

  int HowManyTank = 0;  // the total at start
  engine::Ref<engine::GameObject> TextObj;                  // carries the HUD text
  engine::Ref<engine::GameObject> PlayerCharacterSpeakObj;  // the closing voice line
  engine::Ref<engine::GameObject> PlayerSpeakQueue;         // a kill line waiting to be voiced

  void OnEnable() override;
  // Virtual so tests can see the killers ask for them.
  virtual void UpdateTankCount();
  virtual void EnableAfterDelay(float delay);
  void GameComplete();
  void OnEnable_CustomFunc();
  void AllTankDestroyed();

 private:
  void ShowCount();
};

}  // namespace game
