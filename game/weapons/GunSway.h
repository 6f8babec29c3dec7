#pragma once
// Weapon sway on the weapons container: the container takes the look pivot's pitch and yaw with
// the camera's roll, a shot's z kick and the lean roll, and the lag of the view behind camera
// turns becomes the sights' `side` and `raise` swing. The player dispatchers call Init once and
// Tick every frame while the second dispatcher runs.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class GunSway : public engine::Behaviour {
 public:
  // ---- references ----
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, every frame
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<engine::GameObject> cameraObj;  // the look pivot
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::GameObject> CamObj;  // the level camera

  // ---- smoothing ----
  float dampSpeed = 0.001f;
  float dampVelocity1 = 0;
  float dampVelocity2 = 0;
  float dampVelocity6 = 0;
  float dampVelocity7 = 0;

  // ---- angles ----
  engine::Vector3 targetRotation{0, 0, 0};
  engine::Vector3 targetRotation2{0, 0, 0};
  float targetRotationRoll = 0;
  float targetRotationPitch = 0;
  engine::Vector3 tempEulerAngles{0, 0, 0};

  // ---- swing ----
  float localSide = 0;
  float localRaise = 0;
  float swingAmt = 0.035f;
  float swingSpeed = 9;
  float localRoll = 0;
  float localPitch = 0;
  float rollSpeed = 0;
  float zAxis1 = 0;
  float zAxis2 = 0;

  // ---- bob and sway amounts ----
  float gunBobRoll = 10;
  float gunBobYaw = 16;
  float swayAmount = 1;
  float swayVal = 1;
  float rollSwayAmount = 1;
  float walkBobYawAmount = 1;
  float walkBobRollAmount = 1;
  float sprintBobYawAmount = 1;
  float sprintBobRollAmount = 1;

  bool dzAiming = false;
  float zDampVel = 0;
  float zDamp = 0;

  virtual void Init();
  virtual void Tick();

 private:
  void SwingAmounts(float dt);
};

}  // namespace game
