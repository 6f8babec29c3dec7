#pragma once
// A camera as state tests can read (no window yet): projection settings and the viewport
// mapping game code uses to place HUD elements over world points.
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  int cullingMask = -1;       // every layer
  float depth = 0;
  bool usePhysicalProperties = false;
  float aspect = 16.0f / 9.0f;  // width / height of the view (landscape phone screen)
  bool orthographic = false;    // a parallel view (menu carousels, 2D scenes)
  float orthographicSize = 5;   // an orthographic view's half height, in world units

  // The first enabled camera (in creation order) on an active object tagged "MainCamera";
  // null when there is none.
  static Camera* main();

  // (0, 0) bottom left to (1, 1) top right of the view; z = distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  // The same in screen pixels, (0, 0) bottom left to (Screen::width, Screen::height).
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // The ray from the near plane through a viewport point ((0.5, 0.5) is the centre of the view).
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  // The same for a point in screen pixels, (0, 0) bottom left to (Screen::width, Screen::height).
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  // The world point at a viewport (or screen) point, z world units in front of the camera: the
  // inverse of WorldToViewportPoint (WorldToScreenPoint). A perspective camera maps z 0 to its own
  // position; an orthographic one to its own plane.
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

  // The view matrix in the original engine's convention: camera space has x right, y up and
  // looks down -z, so by default it is Scale(1, 1, -1) x the transform's world-to-local matrix.
  // A matrix set here is drawn instead (camera shakes) until the reset hands the view back to
  // the transform; the viewport mappings above keep following the transform.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& matrix);
  void ResetWorldToCameraMatrix();
  bool worldToCameraOverridden() const { return viewOverridden_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Matrix4x4 viewOverride_{1.0f};
  bool viewOverridden_ = false;
};

}  // namespace engine
