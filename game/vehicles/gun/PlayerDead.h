#pragma once
// The death of the player's gunner in a mounted-gun sequence, started by a flag the scene sets:
// the controls go, the death plays, the gunner stops being a target and the level is lost.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PlayerDead : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> IfCarMachineGunner;  // its animator plays "Death"
  engine::Ref<engine::GameObject> AnimationControl;    // its animator gets "Die"
  engine::Ref<engine::GameObject> ControlPanel;        // the gunner's controls
  bool Dead = false;                                   // set by the scene

  void Update() override;
  void Died();
  void GameOver();
  void DeactiveBloodEffect() {}

 private:
  bool died_ = false;
};

}  // namespace game
