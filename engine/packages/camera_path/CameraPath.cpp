/*
 * Moves an object along a polyline at constant speed. The animator turns elapsed time into a
 * fraction of pathTime, and PointAt turns that into a point by distance, so long legs take longer
 * than short ones.
 */
#include "engine/packages/camera_path/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine::camera_path {

Vector3 CameraPath::PointAt(float fraction) const {
  if (points.empty()) return transform()->position();
  if (points.size() == 1) return points.front();
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  if (total <= 0) return points.front();
  // Distance still to travel. With points at 0, 2 and 8 on a line, fraction 0.5 gives 4; the first
  // leg uses 2, and 2/6 of the second lands on 4.
  float left = std::clamp(fraction, 0.0f, 1.0f) * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float leg = glm::length(points[i] - points[i - 1]);
    // The leg > 0 test keeps repeated points from dividing by zero.
    if (left <= leg && leg > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / leg);
    left -= leg;
  }
  return points.back();
}

void CameraPathAnimator::OnEnable() {
  elapsed = 0;
  Apply();
}

void CameraPathAnimator::Update() {
  elapsed += Time::deltaTime;
  Apply();
}

void CameraPathAnimator::Apply() {
  if (!cameraPath) cameraPath = GetComponent<CameraPath>();
  if (!cameraPath || !animationObject) return;
  // May exceed 1 once the time is up; PointAt clamps it, so the object rests at the end.
  const float fraction = pathTime > 0 ? elapsed / pathTime : 1.0f;
  Transform* moved = animationObject->transform();
  moved->SetPosition(cameraPath->PointAt(fraction));
  if (cameraPath->useLookAt) {
    const Vector3 ahead = cameraPath->lookAt - moved->position();
    // Too close to the target there is no direction to normalise, so the last rotation stays.
    if (glm::length(ahead) > 1e-4f) moved->SetRotation(LookRotation(glm::normalize(ahead), Vec3::up));
  }
}

KESTREL_COMPONENT(CameraPath, Behaviour) {
  t.Field("points", &CameraPath::points);
  t.Field("useLookAt", &CameraPath::useLookAt);
  t.Field("lookAt", &CameraPath::lookAt);
}

KESTREL_COMPONENT(CameraPathAnimator, Behaviour) {
  t.Field("cameraPath", &CameraPathAnimator::cameraPath);
  t.Field("animationObject", &CameraPathAnimator::animationObject);
  t.Field("pathTime", &CameraPathAnimator::pathTime);
}

}  // namespace engine::camera_path
