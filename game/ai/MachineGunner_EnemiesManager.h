#pragma once
// The mounted-gun wave manager; a present instance steps soldiers without a player. It comes later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class MachineGunner_EnemiesManager : public engine::Behaviour {
 public:
  static engine::Ref<MachineGunner_EnemiesManager> Instance;

  void Awake() override;
};

}  // namespace game
