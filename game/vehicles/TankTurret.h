#pragma once
// The player tank's turret follows the point at the centre of the screen: every frame a ray from
// the tank camera places the aim marker, and the turret's yaw part and the gun's pitch part step
// toward it within their limits. While held at rest the turret keeps its rest yaw.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class TankTurret : public engine::Behaviour {
 public:
  bool ClickMovement = false;  // true: aim by the screen-centre ray; false: the drag mode
  engine::Ref<engine::Transform> Target;    // the aim marker
  engine::Ref<engine::GameObject> CameraObj;  // carries the tank camera
  engine::Ref<engine::Transform> elevator;  // the gun's pitch part
  float minElevation = 0;
  float maxElevation = 0;  // the pitch stays in [-maxElevation, -minElevation]
  engine::Ref<engine::Transform> rotator;  // the turret's yaw part
  float minRotation = 0;
  float maxRotation = 0;  // both 0: the yaw is unlimited
  float turnSpeed = 0;
  engine::LayerMask TargetMask{0};  // layers the drag mode's ray ignores
  engine::Ref<engine::Transform> tankCamera;  // the fallback aim point is one unit ahead of it
  engine::LayerMask CameraRay{0};   // layers the screen-centre ray can hit
  float AimRotateValue = 0;
  float ElvRotateValue = 0;
  float DefaultTurnSpeed = 0;
  float AimTurnSpeed = 0;
  bool TurretToZeroRotation = false;  // held at its rest yaw, the gun still

  void Start() override;
  void LateUpdate() override;

  virtual void AimRotater(engine::Vector3 target);
  virtual void AimElevator(engine::Vector3 target);
  virtual void Elevate(float direction);
  virtual void Rotate(float direction);
  void AimTarget() {}
  void CameraTarget();

 private:
  void DragTarget();
  void VoiceCue(engine::Transform& hit);
};

}  // namespace game
