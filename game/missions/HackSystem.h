#pragma once
// A terminal to hack: the player keeps the use ray on it while the progress bar fills, then its
// system switches off and the objective chain moves on. Hacking is virtual so tests can watch the
// call.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class HackSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Objective_Which_Is_Completed;
  engine::Ref<engine::GameObject> SystemOff;
  float speed = 0;  // bar fill per second
  bool SystemHacked = false;

  // Called every frame while the player looks at the terminal within reach.
  virtual void Hacking();
  void Disable_Obj_Panel();
  void LevelComplete();
};

}  // namespace game
