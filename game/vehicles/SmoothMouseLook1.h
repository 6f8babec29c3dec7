#pragma once
// A mouse look that turns its object by the average of the recent look angles.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class SmoothMouseLook1 : public engine::Behaviour {
 public:
  enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 15;
  float sensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float rotationX = 0;
  float rotationY = 0;
  std::vector<float> rotArrayX;
  std::vector<float> rotArrayY;
  float rotAverageX = 0;
  float rotAverageY = 0;
  float frameCounter = 20;
  engine::Quaternion originalRotation{1, 0, 0, 0};

  void Start() override;
  void Update() override;

  // The remainder of angle / 360 (sign kept), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
