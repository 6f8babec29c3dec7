#pragma once
// A hinge between this object's rigid body and `connectedBody` (or the world when null): the two
// keep the anchor together and turn relative to each other only about `axis`. A Bullet hinge
// constraint, built at the next physics step once both bodies are in the world and rebuilt when
// either body comes back; an object without a rigid body has no hinge.
//
// `anchor` and `axis` are in this object's frame. With `autoConfigureConnectedAnchor` the
// connected anchor is taken, when the hinge is built, as the point of the connected body where
// the anchor is then; otherwise `connectedAnchor` is in the connected body's frame (the world's
// when none). The hinge's angle is 0 as built and positive when this body turns about `axis` the
// way AngleAxis turns.
//
// With `useSpring`, before every step a torque of spring * (targetPosition - angle) minus
// damper * (relative turning speed) acts about the axis, on this body and its opposite on the
// connected one; angles in degrees, speeds in degrees per second, so spring is in N m per degree
// and damper in N m per degree/second. The torque is worked out implicitly over the step, so a
// strong damper on a light body slows it to a stop rather than throwing it back.
// The two bodies do not collide with each other while hinged.
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Rigidbody;

namespace detail {
struct HingeState;
}

class HingeJoint : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0, 0, 0};
  Vector3 axis{1, 0, 0};
  bool autoConfigureConnectedAnchor = true;
  Vector3 connectedAnchor{0, 0, 0};
  bool useSpring = false;
  JointSpring spring;

  // The angle about the axis since the hinge was built, degrees (0 while not built).
  float angle() const;
  // Whether the Bullet hinge exists now.
  bool connected() const;

  void OnEnable() override;
  void OnDisable() override;

  detail::HingeState& state() { return *state_; }

 private:
  std::unique_ptr<detail::HingeState> state_;
};

}  // namespace engine
