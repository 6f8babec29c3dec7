/*
 * Moves its object along a spline by keeping a percent in result and letting Spline::Travel
 * advance it by speed times frame time. Update and SetPercent both end in Apply, which evaluates
 * the path again and writes the chosen position and rotation axes to the transform.
 */
#include "engine/packages/spline/SplineFollower.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine::spline {

void SplineFollower::Start() {
  // An earlier SetPercent has already placed the follower and must not be undone.
  if (!placed_) SetPercent(startPercent);
}

void SplineFollower::Update() {
  Spline* path = spline.get();
  if (!follow || !path) return;
  result.percent = path->Travel(result.percent, followSpeed * Time::deltaTime, direction);
  Apply();
}

void SplineFollower::SetPercent(double percent) {
  startPercent = percent;
  result.percent = percent;
  placed_ = true;
  Apply();
}

// The new axes take effect at the next Apply, not at once.
void SplineFollower::SetPositionFollow(bool x, bool y, bool z) {
  followPositionX = x;
  followPositionY = y;
  followPositionZ = z;
}

void SplineFollower::SetRotationFollow(bool x, bool y, bool z) {
  followRotationX = x;
  followRotationY = y;
  followRotationZ = z;
}

void SplineFollower::Apply() {
  Spline* path = spline.get();
  if (!path) return;
  // Evaluate hands back the percent wrapped or clamped, so result.percent stays within 0 to 1 from
  // here.
  result = path->Evaluate(result.percent, directionInterpolation);
  if (direction == Direction::Backward) result.direction = -result.direction;
  Transform* t = transform();
  Vector3 position = t->position();
  if (followPositionX) position.x = result.position.x;
  if (followPositionY) position.y = result.position.y;
  if (followPositionZ) position.z = result.position.z;
  t->SetPosition(position);
  if (!followRotationX && !followRotationY && !followRotationZ) return;
  const Vector3 along = EulerAngles(LookRotation(result.direction, Vec3::up));
  // Starting from the current angles supplies the values for axes that are switched off.
  Vector3 euler = t->eulerAngles();
  if (followRotationX) euler.x = along.x;
  if (followRotationY) euler.y = along.y;
  if (followRotationZ) euler.z = along.z;
  t->SetEulerAngles(euler);
}

KESTREL_COMPONENT(SplineFollower, Behaviour) {
  t.Field("spline", &SplineFollower::spline);
  t.Field("startPercent", &SplineFollower::startPercent);
  t.Field("direction", &SplineFollower::direction);
  t.Field("followSpeed", &SplineFollower::followSpeed);
  t.Field("follow", &SplineFollower::follow);
  t.Field("followPositionX", &SplineFollower::followPositionX);
  t.Field("followPositionY", &SplineFollower::followPositionY);
  t.Field("followPositionZ", &SplineFollower::followPositionZ);
  t.Field("followRotationX", &SplineFollower::followRotationX);
  t.Field("followRotationY", &SplineFollower::followRotationY);
  t.Field("followRotationZ", &SplineFollower::followRotationZ);
  t.Field("directionInterpolation", &SplineFollower::directionInterpolation);
}

}  // namespace engine::spline
