/*
 * Applies a damped spring as a pair of opposite forces, worked out afresh in each FixedUpdate from
 * the two world anchors. The connected anchor is captured once per connection, and configuredFor_
 * remembers for which body, so a changed reference is noticed on the next update.
 */
#include "engine/physics/SpringJoint.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

bool Dynamic(const Rigidbody* b) { return b && !b->isKinematic && b->IsEnabledSelf(); }

// The velocity of the body's material point at `p`.
Vector3 PointVelocity(const Rigidbody* b, const Vector3& p) {
  // A missing, disabled or kinematic body counts as standing still, so its motion adds nothing to
  // the damping.
  if (!Dynamic(b)) return Vector3(0);
  return b->velocity + Cross(b->angularVelocity, p - b->worldCenterOfMass());
}

}  // namespace

void SpringJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody = body;
  Configure();
}

void SpringJoint::Configure() {
  Rigidbody* body = connectedBody.get();
  // Recorded before the early return, so a body whose anchor is set by hand is not configured
  // again every step.
  configuredFor_ = body;
  if (!body || !autoConfigureConnectedAnchor) return;
  connectedAnchor = body->transform()->InverseTransformPoint(WorldAnchor());
}

Vector3 SpringJoint::WorldAnchor() const { return transform()->TransformPoint(anchor); }

Vector3 SpringJoint::WorldConnectedAnchor() const {
  const Rigidbody* body = connectedBody.get();
  return body ? body->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
}

void SpringJoint::FixedUpdate() {
  Rigidbody* other = connectedBody.get();
  if (!other) {
    // Forgetting the body makes a later reconnection, even to the same one, take a fresh anchor.
    configuredFor_ = nullptr;
    return;
  }
  // Connected through content rather than SetConnectedBody.
  if (other != configuredFor_) Configure();
  Rigidbody* own = gameObject()->GetComponent<Rigidbody>();
  const Vector3 a = WorldAnchor();
  const Vector3 b = WorldConnectedAnchor();
  const Vector3 gap = a - b;
  const float length = Magnitude(gap);
  // Signed: with limits 1 and 2, a length of 3 gives 1 (pull together) and 0.5 gives -0.5 (push
  // apart).
  float excess = 0;
  if (length > maxDistance) excess = length - maxDistance;
  else if (length < minDistance) excess = length - minDistance;
  if (excess == 0 || length < 1e-6f) return;
  const Vector3 axis = gap / length;  // from the connected anchor towards this one
  const float growth = Dot(PointVelocity(own, a) - PointVelocity(other, b), axis);
  // With spring 10, damper 0.2, excess 1 and a gap growing at 0.5, the pull is 10 + 0.1 = 10.1.
  const float pull = spring * excess + damper * growth;
  if (!std::isfinite(pull)) return;
  const Vector3 force = axis * pull;
  if (Dynamic(other)) other->AddForceAtPosition(force, b);
  if (Dynamic(own)) own->AddForceAtPosition(-force, a);
}

KESTREL_COMPONENT(SpringJoint, Component) {
  t.Field("connectedBody", &SpringJoint::connectedBody);
  t.Field("anchor", &SpringJoint::anchor);
  t.Field("connectedAnchor", &SpringJoint::connectedAnchor);
  t.Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor);
  t.Field("spring", &SpringJoint::spring);
  t.Field("damper", &SpringJoint::damper);
  t.Field("minDistance", &SpringJoint::minDistance);
  t.Field("maxDistance", &SpringJoint::maxDistance);
}

}  // namespace engine
