#pragma once
// A wheel on a rigid body, simulated by one ray cast per physics step (no shape of its own: it is
// not a Collider, so queries and contacts never see it). The body is the nearest rigid body on the
// wheel's object or above it; a wheel without one does nothing. Each step, before the body
// integrates, every enabled wheel on an active object:
//
// - casts a ray from its top, TransformPoint(center), down its object's -up axis, as long as
//   suspensionDistance + radius, against the solid colliders of other bodies and static colliders
//   on layers its own layer collides with (the collision matrix). A hit grounds it.
// - Suspension: compression c = suspensionDistance + radius - hit distance (0 hanging fully out,
//   suspensionDistance fully in; a deeper hit keeps pushing). The spring rests at
//   c0 = targetPosition * suspensionDistance. Force along the wheel's up axis at the contact point:
//   spring * (c - c0) + damper * (rate of compression), never pulling (at least 0), taken at the
//   end of the step (implicit, so stiff springs under a light body stay still instead of
//   throwing it): at rest exactly spring * (c - c0); one wheel right under a body of mass m
//   sinking at s pushes (spring x + (damper + h spring) s) / (1 + h (damper + h spring) / m) over
//   a step h. A kinematic body feels spring * (c - c0) + damper * rate as it stands. This force is
//   the load N of the wheel's friction (WheelHit.force).
// - Friction, in the ground plane: forward = the object's forward turned by steerAngle (degrees)
//   about its up axis, sideways = its right. Springs and both tyre directions are solved together
//   for all wheels of a body (sequential passes over the velocity the body will have at the end of
//   the step, its gravity and other forces included), each wheel's tyre bounded by its grip:
//     grip = stiffness * N * curve value at the slip, where slips below extremumSlip hold at
//     extremumValue (the tyre sticks; above it the curve slides down to asymptoteValue).
//   Sideways the force stops the contact's sideways motion within the grip. Forward the motor
//   pushes with motorTorque / radius; the brake holds the contact still with up to
//   brakeTorque / radius (either sign), so a braked body on a slope stays where it is while the
//   brake and the grip suffice, and rolls otherwise. Without brake a wheel rolls freely.
// - Slips (m/s, reported in WheelHit): sidewaysSlip is the contact's sideways speed over the
//   ground; forwardSlip is the wheel's rim speed minus the contact's forward speed.
// - Spin: a grounded wheel rolls with the ground (rim speed = the contact's forward speed at the
//   end of the step), or stands locked while its brake is stronger than its grip and the ground
//   slides under it. In the air, motorTorque and brakeTorque spin it up and down against its
//   inertia (mass * radius^2 / 2) and wheelDampingRate (N m per rad/s) slows it.
//   rpm is positive when the wheel rolls forward.
// Every force goes to the body at the contact point, and its opposite to a dynamic body hit.
// Units: metres, kilograms, newtons, newton-metres, degrees for steerAngle.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
struct WheelState;
}

// A spring with a damper and its rest point (hinge and wheel springs).
struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;
};

// Grip as a function of slip: from (0, 0) rising to the peak (extremumSlip, extremumValue) with a
// flat top, then an S-shaped fall to (asymptoteSlip, asymptoteValue), flat beyond. Values are
// multiples of the wheel's load; `stiffness` scales them all.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;

  // The curve at |slip|, without `stiffness`:
  //   u = s / extremumSlip <= 1:       extremumValue * u * (2 - u)
  //   up to asymptoteSlip:             extremumValue + (asymptoteValue - extremumValue) * t^2 (3 - 2t),
  //                                    t = (s - extremumSlip) / (asymptoteSlip - extremumSlip)
  //   beyond:                          asymptoteValue
  float Evaluate(float slip) const;
  // What a wheel may push with at this slip, per unit of load, `stiffness` included: the peak
  // below extremumSlip (sticking), the curve above.
  float Grip(float slip) const;
};

// What a grounded wheel touched in the last physics step.
struct WheelHit {
  Vector3 point{0, 0, 0};        // where the ray met the ground
  Vector3 normal{0, 0, 0};       // the ground's normal there
  Vector3 forwardDir{0, 0, 0};   // rolling direction in the ground plane
  Vector3 sidewaysDir{0, 0, 0};  // the wheel's right in the ground plane
  float force = 0;               // the suspension's push (the load), newtons
  float forwardSlip = 0;         // m/s
  float sidewaysSlip = 0;        // m/s
  Ref<Collider> collider;
};

class WheelCollider : public Behaviour {
 public:
  WheelCollider();
  ~WheelCollider() override;

  // Settings (content fields of the same names).
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring{35000, 4500, 0.5f};
  WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
  float mass = 20;
  float wheelDampingRate = 0.25f;
  // Commands, read every physics step.
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;

  // State of the last physics step.
  bool isGrounded() const;
  // Fills `hit` and returns true while grounded; otherwise empties it and returns false.
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const;
  // The wheel's centre and rotation as they should be drawn: on the suspension (hanging fully out
  // in the air), turned by steerAngle and by the spin about the axle (the object's x axis).
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // The body the wheel pushes (null when none).
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  detail::WheelState& state() { return *state_; }
  const detail::WheelState& state() const { return *state_; }

 private:
  std::unique_ptr<detail::WheelState> state_;
};

}  // namespace engine
