#pragma once
// Aiming by inverse kinematics; its weights and pose come later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game::AI {

class IKHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> overrideLookTarget;
  bool disableIK = false;

  void Init();
  void Tick();
  void OverwriteUpdateIK();
};

}  // namespace game::AI
