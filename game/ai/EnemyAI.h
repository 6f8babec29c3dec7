#pragma once
// A soldier's state machine; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class EnemyAI : public engine::Behaviour {
 public:
  bool SlowMoo = false;          // a player shot at it may become a slow-motion bullet
  bool SlowMooSequence2 = false; // its slow-motion camera path is built around the hit
  bool GunInteriorShow = false;  // its slow-motion shot starts with the gun-interior scene

  virtual void LessUpdate();
};

}  // namespace game
