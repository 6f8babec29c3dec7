#pragma once
// A camera path: points in world space that a CameraPathAnimator moves an object along, and the
// point it keeps looking at. The animator starts from the path's first point whenever it is
// enabled on an active object, so switching a path object on starts its shot.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::camera_path {

class CameraPath : public Behaviour {
 public:
  std::vector<Vector3> points;
  bool useLookAt = false;
  Vector3 lookAt{0, 0, 0};

  // The point at a fraction (0..1) of the path's length; the first point for a path of one.
  Vector3 PointAt(float fraction) const;
};

class CameraPathAnimator : public Behaviour {
 public:
  Ref<CameraPath> cameraPath;        // taken from the own object when unset
  Ref<GameObject> animationObject;   // what moves: the dialogue camera
  float pathTime = 5;                // seconds from the first point to the last
  float elapsed = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace engine::camera_path
