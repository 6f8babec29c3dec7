/*
 * Maps points between world, viewport and screen space from the camera's transform and projection
 * fields, and adds the camera to the RenderSystem while it is enabled. The screen functions only
 * rescale by Screen::width and Screen::height around the viewport ones, which hold the projection
 * maths. The view matrix takes a separate path: an override replaces it without touching the point
 * mappings.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine {

Camera* Camera::main() {
  RenderSystem* r = RenderSystem::Get();
  return r ? r->MainCamera() : nullptr;
}

namespace {
// A broken size or aspect still gives finite numbers.
float HalfHeight(const Camera& c) { return c.orthographicSize > 1e-6f ? c.orthographicSize : 1e-6f; }
// The comparison is also false for NaN, so that falls back to 1 as well.
float AspectOf(const Camera& c) { return c.aspect > 1e-4f ? c.aspect : 1.0f; }
Vector3 ScreenToViewport(const Vector3& s) {
  // A zero-sized screen is a broken setting; treat it as one pixel rather than divide by zero.
  const float w = static_cast<float>(Screen::width > 0 ? Screen::width : 1);
  const float h = static_cast<float>(Screen::height > 0 ? Screen::height : 1);
  return {s.x / w, s.y / h, s.z};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Transform* t = transform();
  // Only rotation and position are undone, so the transform's scale never shifts the result.
  // Without a transform, world space is taken as camera space.
  const Vector3 local = t ? Inverse(t->rotation()) * (worldPoint - t->position()) : worldPoint;
  if (orthographic) {
    const float half = HalfHeight(*this);
    // With half 5 and aspect 2 the view is 20 units wide, so local.x 10 gives 10 / 10 * 0.5 + 0.5
    // = 1, the right edge.
    return {local.x / (half * AspectOf(*this)) * 0.5f + 0.5f, local.y / half * 0.5f + 0.5f, local.z};
  }
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point in the camera's own plane has no projection; keep it finite.
  const float z = std::fabs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
  const float x = local.x / (z * tanHalf * aspect);
  const float y = local.y / (z * tanHalf);
  // z is the unclamped depth, negative behind the camera. Such points can still get x and y inside
  // 0 to 1, so callers must check z too.
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (viewOverridden_) return viewOverride_;
  // Applied after the world-to-local step, this negates camera-space z: a point 10 units ahead
  // ends up at z -10.
  const Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3{1, 1, -1});
  const Transform* t = transform();
  return t ? flip * t->worldToLocalMatrix() : flip;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& matrix) {
  viewOverride_ = matrix;
  viewOverridden_ = true;
}

// The stored matrix stays but is ignored; the flag alone decides.
void Camera::ResetWorldToCameraMatrix() { viewOverridden_ = false; }

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 v = WorldToViewportPoint(worldPoint);
  return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
  const float z = viewportPoint.z;
  // A perspective view's half height grows with depth: at 90 degrees and z 10 it is 10, so
  // viewport y 0.75 gives local y 0.25 * 2 * 10 = 5.
  const float half = orthographic ? HalfHeight(*this) : std::tan(glm::radians(fieldOfView) * 0.5f) * z;
  const Vector3 local{(viewportPoint.x - 0.5f) * 2.0f * half * (orthographic ? AspectOf(*this) : aspect),
                      (viewportPoint.y - 0.5f) * 2.0f * half, z};
  const Transform* t = transform();
  return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewport(screenPoint));
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  if (orthographic) {
    const Transform* t = transform();
    const Vector3 forward = t ? t->rotation() * Vec3::forward : Vec3::forward;
    // Rays of an orthographic view are parallel; only the origin varies with the viewport point,
    // whose own z is ignored.
    return Ray(ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane}), forward);
  }
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // The inverse of WorldToViewportPoint for a point one unit in front of the camera.
  const Vector3 local{(viewportPoint.x - 0.5f) * 2.0f * tanHalf * aspect, (viewportPoint.y - 0.5f) * 2.0f * tanHalf, 1.0f};
  const Transform* t = transform();
  const Quaternion rotation = t ? t->rotation() : kIdentity;
  const Vector3 position = t ? t->position() : Vector3{0, 0, 0};
  const Vector3 direction = rotation * local;
  // The direction is left unnormalised here: its camera-space z is 1, so scaling by nearClipPlane
  // lands exactly on the near plane, off-centre points included.
  return Ray(position + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewport(screenPoint));
}

void Camera::OnEnable() {
  if (RenderSystem* r = RenderSystem::Get()) r->AddCamera(this);
}

void Camera::OnDisable() {
  if (RenderSystem* r = RenderSystem::Get()) r->RemoveCamera(this);
}

KESTREL_COMPONENT(Camera, Behaviour) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("cullingMask", &Camera::cullingMask);
  t.Field("depth", &Camera::depth);
  t.Field("usePhysicalProperties", &Camera::usePhysicalProperties);
  t.Field("aspect", &Camera::aspect);
  t.Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace engine
