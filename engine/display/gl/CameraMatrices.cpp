#include "engine/display/gl/CameraMatrices.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine::display {

CameraMatrices MatricesOf(const Camera& camera) {
  CameraMatrices m;
  const Transform* t = camera.transform();
  const Quaternion rotation = t ? t->rotation() : kIdentity;
  m.eye = t ? t->position() : Vector3{0, 0, 0};
  m.right = rotation * Vec3::right;
  m.up = rotation * Vec3::up;
  // Camera space is the engine's own: x right, y up, z forward (the mapping's `local`).
  m.view = glm::mat4_cast(Inverse(rotation));
  m.view = m.view * glm::translate(Matrix4x4{1}, -m.eye);
  if (camera.worldToCameraOverridden()) {
    // A set view matrix looks down -z; our camera space looks down +z.
    m.view = glm::scale(Matrix4x4{1}, Vector3{1, 1, -1}) * camera.worldToCameraMatrix();
    const Matrix4x4 inv = glm::inverse(m.view);
    m.eye = Vector3(inv[3]);
    m.right = glm::normalize(Vector3(inv[0]));
    m.up = glm::normalize(Vector3(inv[1]));
  }

  // Broken clip planes or angles still give a finite projection.
  const float n = std::max(camera.nearClipPlane, 1e-3f);
  const float f = std::max(camera.farClipPlane, n * 1.001f);
  const float fov = std::clamp(camera.fieldOfView, 1e-2f, 179.0f);
  const float aspect = camera.aspect > 1e-4f ? camera.aspect : 1.0f;
  const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
  Matrix4x4 p{0};
  if (camera.orthographic) {
    const float half = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
    p[0][0] = 1.0f / (half * aspect);
    p[1][1] = 1.0f / half;
    p[2][2] = 2.0f / (f - n);
    p[3][2] = -(f + n) / (f - n);
    p[3][3] = 1.0f;
    m.projection = p;
    m.viewProjection = p * m.view;
    return m;
  }
  p[0][0] = 1.0f / (tanHalf * aspect);
  p[1][1] = 1.0f / tanHalf;
  p[2][2] = (f + n) / (f - n);  // depth -1 at the near plane, 1 at the far one
  p[2][3] = 1.0f;               // w is the distance in front of the camera
  p[3][2] = -2.0f * f * n / (f - n);
  m.projection = p;
  m.viewProjection = p * m.view;
  return m;
}

}  // namespace engine::display
