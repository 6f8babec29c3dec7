#pragma once
// An enemy tank's turret: turns toward a fixed target, and while the target is in range may hold
// the tank still and asks the fire script to shoot when the barrel points at the player.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class EnemyTankTurret : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::Transform> elevator;
  float minElevation = 0;
  float maxElevation = 0;
  engine::Ref<engine::Transform> rotator;
  float minRotation = 0;
  float maxRotation = 0;
  float accuracy = 0;
  float turnSpeed = 0;  // degrees per second at full step
  engine::LayerMask TargetMask;
  engine::Ref<engine::GameObject> RaycastPosition;
  bool StopWhenEnemySpotted = false;
  float AimRotateValue = 0;
  float ElvRotateValue = 0;
  float AttackDistance = 140;
  engine::Ref<engine::GameObject> PlayerSpeak;
  engine::LayerMask TargetLayer;
  engine::LayerMask layer;  // barrel ray layers in soldier levels

  virtual void AimRotater(const engine::Vector3& target);
  virtual void AimElevator(const engine::Vector3& target);
  virtual void Elevate(float direction);
  virtual void Rotate(float direction);

  void Update() override;
};

}  // namespace game
