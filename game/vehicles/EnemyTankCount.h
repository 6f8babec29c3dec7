#pragma once
// The tanks left on a tank level. Only the count for now; its HUD comes with the tank levels.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyTankCount : public engine::Behaviour {
 public:
  static engine::Ref<EnemyTankCount> Instance;
  static int TankCount;

  void Awake() override;
  // Shows the count. Virtual so tests can see it asked for.
  virtual void UpdateTankCount();
};

}  // namespace game
