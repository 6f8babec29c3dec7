/*
 * Keeps enabled hinge joints as Bullet hinge constraints and drives their optional springs.
 * Enabling only lists a joint with the current world; StepHinges builds the constraint once the
 * bodies are live, and drops it when a body on either side changes. HingeState is shared by the
 * joint and the world: it holds the constraint, the bodies it was built for and the reference
 * directions that angle() measures from. A constraint has to leave the Bullet world before it or
 * its bodies are destroyed.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Internal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

// A unit vector across `axis`.
Vector3 Across(const Vector3& axis) {
  // The second choice avoids a degenerate cross product: for the axis (0, 1, 0), up would give a
  // zero vector, so right is used.
  const Vector3 pick = std::fabs(axis.y) < 0.9f ? Vec3::up : Vec3::right;
  return Normalized(Cross(axis, pick));
}

// In the Bullet world with a body behind it.
btRigidBody* LiveBody(const Rigidbody* b, const PhysicsWorld::Impl* w) {
  if (!b || !b->IsAlive()) return nullptr;
  const BodyPhysics* p = b->physics();
  if (!p || p->world != w || !p->body || !p->body->isInWorld()) return nullptr;
  return p->body.get();
}

Quaternion RotationOf(const Rigidbody* b) { return b ? b->transform()->rotation() : kIdentity; }

}  // namespace

HingeJoint::HingeJoint() : state_(std::make_unique<HingeState>()) {}

// The world lists joints by raw pointer, so a joint must take itself off that list before it dies.
HingeJoint::~HingeJoint() {
  if (state_->world) state_->world->RemoveHinge(this);
}

void HingeJoint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().AddHinge(this);
}

void HingeJoint::OnDisable() {
  if (state_->world) state_->world->RemoveHinge(this);
}

bool HingeJoint::connected() const { return state_->constraint != nullptr; }

float HingeJoint::angle() const {
  const HingeState& s = *state_;
  if (!s.constraint) return 0;
  const Rigidbody* own = GetComponent<Rigidbody>();
  const Quaternion ra = own ? own->transform()->rotation() : transform()->rotation();
  // Both references began as one world direction, each stored in its own side's frame, so turned
  // back to the world they differ by the relative turn. With n = z, b = x and a = y the cross
  // product is z, and atan2(1, 0) gives 90 degrees. Results stay within -180 to 180.
  const Vector3 a = ra * s.refA;
  const Vector3 b = RotationOf(s.builtFor) * s.refB;
  const Vector3 n = ra * s.axisLocal;
  return std::atan2(Dot(n, Cross(b, a)), Dot(a, b)) * kDegreesPerRadian;
}

// ---------------------------------------------------------------- the world's side

void PhysicsWorld::Impl::AddHinge(HingeJoint* h) {
  HingeState& s = h->state();
  // A joint that is already listed is not added twice.
  if (s.world) return;
  s.world = this;
  hinges.push_back(h);
}

void PhysicsWorld::Impl::RemoveHinge(HingeJoint* h) {
  HingeState& s = h->state();
  if (s.world != this) return;
  DropHinge(h);
  hinges.erase(std::remove(hinges.begin(), hinges.end(), h), hinges.end());
  s.world = nullptr;
}

// Bullet holds a raw pointer to the constraint, so it is removed from the world before it is
// freed. The joint itself stays listed and can be built again by StepHinges.
void PhysicsWorld::Impl::DropHinge(HingeJoint* h) {
  HingeState& s = h->state();
  if (s.constraint) world->removeConstraint(s.constraint.get());
  s.constraint.reset();
  s.builtA = s.builtB = nullptr;
  s.builtFor = nullptr;
}

// A Bullet constraint refers to its bodies, so this has to run while the body still exists.
void PhysicsWorld::Impl::DropHingesOf(const btRigidBody* body) {
  for (HingeJoint* h : hinges) {
    const HingeState& s = h->state();
    if (s.constraint && (s.builtA == body || s.builtB == body)) DropHinge(h);
  }
}

void PhysicsWorld::Impl::StepHinges(float dt) {
  for (HingeJoint* h : hinges) {
    HingeState& s = h->state();
    Rigidbody* own = h->GetComponent<Rigidbody>();
    Rigidbody* other = h->connectedBody.get();
    // A joint connected to its own body counts as hinged to the world.
    if (other == own) other = nullptr;
    btRigidBody* a = LiveBody(own, this);
    btRigidBody* b = LiveBody(other, this);
    // A connected body that is set but not live leaves the joint unbuilt, rather than hinged to
    // the world.
    const bool otherMissing = other && !b;
    if (s.constraint && (s.builtA != a || s.builtB != b || s.builtFor != other)) DropHinge(h);
    if (!a || otherMissing) continue;
    const Transform* t = h->transform();
    if (!s.constraint) {
      const Vector3 axisWorld = Normalized(t->rotation() * h->axis);
      if (axisWorld == Vector3(0) || !Finite(axisWorld)) continue;
      const Vector3 anchorWorld = t->TransformPoint(h->anchor);
      Vector3 connectedWorld = anchorWorld;
      if (h->autoConfigureConnectedAnchor) {
        h->connectedAnchor = other ? other->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
      } else {
        connectedWorld = other ? other->transform()->TransformPoint(h->connectedAnchor) : h->connectedAnchor;
      }
      if (!Finite(anchorWorld) || !Finite(connectedWorld)) continue;
      // Bullet's hinge turns about the z axis of a frame in each body (body frames sit at the
      // centre of mass).
      const Quaternion frameRot = FromToRotation(Vec3::forward, axisWorld);
      const btTransform frameA = a->getWorldTransform().inverse() * ToBt(anchorWorld, frameRot);
      const btTransform worldB = ToBt(connectedWorld, frameRot);
      if (b) {
        const btTransform frameB = b->getWorldTransform().inverse() * worldB;
        s.constraint = std::make_unique<btHingeConstraint>(*a, *b, frameA, frameB);
      } else {
        s.constraint = std::make_unique<btHingeConstraint>(*a, frameA);
      }
      world->addConstraint(s.constraint.get(), true);
      s.builtA = a;
      s.builtB = b;
      s.builtFor = other;
      const Vector3 across = Across(axisWorld);
      // Stored in each side's own frame, so a later change to the axis field counts only at the
      // next build.
      s.axisLocal = Inverse(t->rotation()) * axisWorld;
      s.refA = Inverse(t->rotation()) * across;
      s.refB = Inverse(RotationOf(other)) * across;
      a->activate(true);
      if (b) b->activate(true);
    }
    if (!h->useSpring) continue;
    // Implicit spring and damper about the axis: the torque that, applied over the step, leaves
    // the relative turn where the spring and damper would take it.
    const Vector3 axisWorld = Normalized(t->rotation() * s.axisLocal);
    btVector3 invIa = a->getInvInertiaTensorWorld() * ToBt(axisWorld);
    float inverse = ToBt(axisWorld).dot(invIa);
    if (b) inverse += ToBt(axisWorld).dot(b->getInvInertiaTensorWorld() * ToBt(axisWorld));
    if (!(inverse > 0)) continue;
    const float inertia = 1.0f / inverse;
    const float k = h->spring.spring * kDegreesPerRadian;
    const float d = h->spring.damper * kDegreesPerRadian;
    const float error = (h->spring.targetPosition - h->angle()) / kDegreesPerRadian;
    const float speed = Dot(own->angularVelocity - (other ? other->angularVelocity : Vector3(0)), axisWorld);
    // Solves T = k * (error - dt * w) - d * w for T, where w = speed + dt * T / inertia is the
    // speed after the step. With k = 0, d = 100, inertia 1, dt 0.02 and speed 10, T is -1000 / 3,
    // which leaves a speed of 3.33; the explicit torque of -1000 would reverse it to -10.
    const float torque = (k * error - speed * (d + dt * k)) / (1 + dt * d / inertia + dt * dt * k / inertia);
    if (!std::isfinite(torque) || torque == 0) continue;
    own->AddTorque(axisWorld * torque);
    if (other && !other->isKinematic) other->AddTorque(-axisWorld * torque);
  }
}

KESTREL_COMPONENT(HingeJoint, Component) {
  t.Field("connectedBody", &HingeJoint::connectedBody);
  t.Field("anchor", &HingeJoint::anchor);
  t.Field("axis", &HingeJoint::axis);
  t.Field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor);
  t.Field("connectedAnchor", &HingeJoint::connectedAnchor);
  t.Field("useSpring", &HingeJoint::useSpring);
  t.Field("spring", &HingeJoint::spring);
}

}  // namespace engine
