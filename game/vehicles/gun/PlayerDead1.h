#pragma once
// The gunner's death of Died(), bound in the scene; unlike PlayerDead it keeps the gunner's stats.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PlayerDead1 : public engine::Behaviour {
 public:
  static engine::Ref<PlayerDead1> Instance;

  engine::Ref<engine::GameObject> IfCarMachineGunner;
  engine::Ref<engine::GameObject> AnimationControl;
  engine::Ref<engine::GameObject> ControlPanel;
  bool PlayerDieed = false;

  void Start() override;
  void Died();
  void GameOver();
  void DeactiveBloodEffect() {}
};

}  // namespace game
