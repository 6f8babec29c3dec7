#pragma once
// Rides a Spline at a speed in metres per second, in the frame's update phase. Added in content
// or at run time (AddComponent); SetPercent places it at once, else Start places it at
// `startPercent`. Position is followed per world axis: an axis left off keeps the follower's own
// value. The direction of travel is the path's tangent (the motion's way when going backward);
// with `directionInterpolation` off it is the chord between the path's samples instead, which
// turns in steps. The follower turns to that direction only on the Euler axes chosen in
// `followRotationX/Y/Z`. `follow` off stops it where it is.
#include "engine/packages/spline/Spline.h"
#include "engine/scene/GameObject.h"

namespace engine::spline {

class SplineFollower : public Behaviour {
 public:
  Ref<Spline> spline;
  double startPercent = 0;
  Direction direction = Direction::Forward;
  float followSpeed = 1;  // metres per second
  bool follow = true;
  bool followPositionX = true;
  bool followPositionY = true;
  bool followPositionZ = true;
  bool followRotationX = true;
  bool followRotationY = true;
  bool followRotationZ = true;
  bool directionInterpolation = true;
  SplineSample result;  // where it is on the path

  void Start() override;
  void Update() override;

  void SetPercent(double percent);
  void SetPositionFollow(bool x, bool y, bool z);
  void SetRotationFollow(bool x, bool y, bool z);

 private:
  void Apply();
  bool placed_ = false;
};

}  // namespace engine::spline
