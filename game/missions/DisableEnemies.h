#pragma once
// Stops and restarts the soldiers grouped under this object: their animators and navigation
// agents. Scene events call the two operations.
#include "engine/scene/Component.h"

namespace game {

class DisableEnemies : public engine::Behaviour {
 public:
  static engine::Ref<DisableEnemies> Instance;  // the one active when the level started

  void Awake() override;
  void DeactiveFunc();
  // Each direct child with an animator: its animator and navigation agent off.
  void DisableEnemiesFunc();
  // Each direct child: its animator and navigation agent on.
  void EnableEnemiesFunc();
};

}  // namespace game
