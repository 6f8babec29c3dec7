#pragma once
// The sniper rig's look: smoothed yaw and pitch within limits, a decaying recoil kick, and the
// move input turned by the rig's yaw.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
}

namespace game {

class CharacterMotor;

class FPSController : public engine::Behaviour {
 public:
  static engine::Ref<FPSController> Instance;

  engine::Ref<CharacterMotor> motor;
  engine::Ref<engine::Camera> FPSCamera;
  engine::Ref<engine::GameObject> FPSmain;  // turned instead of this object when set
  engine::Ref<engine::Camera> GunView;      // renders the rifle

  engine::Vector2 mouseDirection{0, 0};
  float sensitivityX = 15;
  float sensitivityY = 15;
  float sensitivityXMult = 1;  // set by the rifle while scoped
  float sensitivityYMult = 1;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float Speed = 30;  // smoothing

  float rotationX = 0;
  float rotationY = 0;
  float rotationXtemp = 0;  // targets the applied angles follow
  float rotationYtemp = 0;
  engine::Quaternion originalRotation = engine::kIdentity;
  float stunY = 0;  // recoil pitch kick
  engine::Vector3 direction{0, 0, 0};

  void Start() override;
  void Update() override;

  void Move(engine::Vector3 v);
  void HideGun(bool visible);
  void Boost(float mult);
  void Jump(bool jump);
  void Aim(engine::Vector2 look);
  void Stun(float val);
  void Holdbreath(float noiseMult);
  static float ClampAngle(float angle, float min, float max);
  // The rig's character-controller velocity (zero without one): the rifle's sway follows it.
  engine::Vector3 MotorVelocity() const;

 private:
  engine::Transform* Turned() const;
};

}  // namespace game
