#pragma once
// A camera's view and projection for GL, agreeing with Camera::WorldToViewportPoint: the
// camera looks along its Z with Y up (left-handed), the vertical field of view and the
// camera's aspect map a point to the same place of the viewport as the engine's mapping does.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine::display {

struct CameraMatrices {
  Matrix4x4 view{1};
  Matrix4x4 projection{1};
  Matrix4x4 viewProjection{1};
  Vector3 eye{0, 0, 0};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
};

CameraMatrices MatricesOf(const Camera& camera);

}  // namespace engine::display
