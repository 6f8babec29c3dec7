#pragma once
// Switches the gunner's turning layer on while the camera looks well away from where the gunner
// faces.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class MachineGunCharacterAnimationHandling : public engine::Behaviour {
 public:
  static float angle;  // degrees between the gunner's facing and the camera's aim

  bool rotateToLookCamDirection = false;
  engine::Vector3 directionPos{0, 0, 0};

  void Start() override;
  void Update() override;
};

}  // namespace game
