#pragma once
// The look: turns the look pivot (the parent of the player camera) from the touch look deltas
// with sensitivity, recoil and limits, and keeps the touch-controls cursor locked while the game
// runs. The player dispatcher calls Init once and Tick every frame.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class InputControl;
class FPSPlayer;

class SmoothMouseLook : public engine::Behaviour {
 public:
  engine::Ref<InputControl> InputComponent;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  float sensitivity = 4;
  float sensitivityAmt = 4;  // in use; the sights scale it while aiming
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -85;
  float maximumY = 85;
  float rotationX = 0;
  float rotationY = 0;
  engine::Quaternion xQuaternion{1, 0, 0, 0};
  engine::Quaternion yQuaternion{1, 0, 0, 0};
  float inputY = 0;           // pitch with recoil
  float horizontalDelta = 0;  // signed yaw change of the last step, -180..180
  float smoothSpeed = 0.35f;
  float playerMovedTime = 0;
  engine::Quaternion originalRotation{1, 0, 0, 0};
  engine::Ref<engine::Transform> myTransform;
  float recoilX = 0;
  float recoilY = 0;
  bool dzAiming = false;
  bool invertVerticalLook = false;
  bool thirdPerson = false;

  virtual void Init();
  virtual void Tick();

  // Takes over a view set from outside (a teleport, the end of third person): the given yaw and
  // pitch with no recoil pending and no base rotation.
  void ResetLook(float yaw, float pitch);

  static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
