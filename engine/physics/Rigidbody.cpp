/*
 * Ties a component's plain settings and velocities to its simulation record, phys_, which counts
 * only while it has a world. Forces, torques and move targets are stored in that record for the
 * physics step, and without a world they are dropped silently. Sleep and WakeUp instead act on the
 * Bullet body at once. Pose reads and teleports go through the transform, so they work without a
 * world too.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (phys_ && phys_->world) phys_->world->RemoveBody(this, true);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (phys_ && phys_->world) phys_->world->RemoveBody(this, false);
}

// Touches only the three rotation bits (16 + 32 + 64 = 112): FreezePositionY (4) becomes 116 and
// goes back to 4. Unfreezing also clears rotation axes that were frozen one by one.
void Rigidbody::SetFreezeRotation(bool freeze) {
  constraints = freeze ? (constraints | RigidbodyConstraints::FreezeRotation)
                       : (constraints & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

// Targets do not add up as forces do: a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& p) {
  if (!phys_ || !phys_->world) return;
  phys_->hasMovePosition = true;
  phys_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!phys_ || !phys_->world) return;
  phys_->hasMoveRotation = true;
  phys_->moveRotation = q;
}

Vector3 Rigidbody::centerOfMass() const {
  // While the mass is dirty the computed centre is stale, so the value set by hand, or the
  // object's origin, stands in for it.
  if (phys_ && phys_->world && !phys_->massDirty) return phys_->com;
  return comSet_ ? com_ : Vector3(0);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  comSet_ = true;
  com_ = local;
  if (phys_ && phys_->world) phys_->world->MarkMassDirty(this);
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  if (phys_ && phys_->world) phys_->world->MarkMassDirty(this);
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform()->position() + transform()->rotation() * centerOfMass(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // One NaN or infinity added to a running sum would spoil every other force collected for the
  // step, so such input is dropped whole.
  if (!phys_ || !phys_->world || !Finite(force)) return;
  BodyPhysics& p = *phys_;
  switch (mode) {
    case ForceMode::Force: p.force += force; break;
    case ForceMode::Acceleration: p.accel += force; break;
    case ForceMode::Impulse: p.impulse += force; break;
    case ForceMode::VelocityChange: p.velocityChange += force; break;
  }
  p.hasForces = true;
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!phys_ || !phys_->world || !Finite(torque)) return;
  BodyPhysics& p = *phys_;
  switch (mode) {
    case ForceMode::Force: p.torque += torque; break;
    case ForceMode::Acceleration: p.angularAccel += torque; break;
    case ForceMode::Impulse: p.angularImpulse += torque; break;
    case ForceMode::VelocityChange: p.angularVelocityChange += torque; break;
  }
  p.hasForces = true;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!phys_ || !phys_->world || !Finite(force) || !Finite(position)) return;
  // Mass-free modes act as the matching force on this body's mass.
  Vector3 f = force;
  // With mass 2, an Acceleration of 3 becomes a Force of 6 and a VelocityChange of 3 an Impulse of
  // 6. The force and its torque below then share one mode and one mass-scaled value.
  if (mode == ForceMode::Acceleration) {
    f *= mass;
    mode = ForceMode::Force;
  } else if (mode == ForceMode::VelocityChange) {
    f *= mass;
    mode = ForceMode::Impulse;
  }
  AddForce(f, mode);
  // The lever arm runs from the centre of mass: a force (0, 6, 0) applied at (1, 0, 0) from it
  // adds a torque of (0, 0, 6), and one at the centre adds none.
  AddTorque(glm::cross(position - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!phys_ || !phys_->world || !Finite(explosionPosition) || !std::isfinite(explosionForce)) return;
  // The body's point nearest the blast.
  Vector3 nearest = worldCenterOfMass();
  // Any finite distance beats infinity, so the first such part replaces the centre of mass, which
  // remains the answer for a body without parts.
  float best = std::numeric_limits<float>::infinity();
  for (Collider* c : phys_->parts) {
    Vector3 q = c->ClosestPoint(explosionPosition);
    float d = glm::length(q - explosionPosition);
    if (d < best) {
      best = d;
      nearest = q;
    }
  }
  float distance = glm::length(nearest - explosionPosition);
  if (explosionRadius > 0 && distance > explosionRadius) return;
  // With radius 10, a point at distance 4 gets 0.6 of the force and one at distance 10 gets none.
  float scale = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
  // Only the direction uses the lowered point; distance and fading keep the real one. For a blast
  // at the origin, a nearest point (3, 0, 0) and a modifier of 4, the push points along (0.6, 0.8,
  // 0).
  Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
  Vector3 dir = Normalized(nearest - from);
  // When the two points coincide there is no direction to normalise, so the push goes straight up.
  if (dir == Vector3(0)) dir = Vec3::up;
  AddForceAtPosition(dir * (explosionForce * scale), nearest, mode);
}

void Rigidbody::Sleep() {
  if (!phys_ || !phys_->world || phys_->kinematic) return;
  BodyPhysics& p = *phys_;
  // A body still waiting to enter Bullet would be woken as it enters.
  if (p.pending != kNoSlot) p.world->FlushPending();
  p.body->setLinearVelocity(btVector3(0, 0, 0));
  p.body->setAngularVelocity(btVector3(0, 0, 0));
  p.body->setActivationState(ISLAND_SLEEPING);
  // The public velocities and their synced copies are cleared together, so they agree with each
  // other and with the Bullet body.
  velocity = angularVelocity = p.syncedVelocity = p.syncedAngular = Vector3(0);
}

void Rigidbody::WakeUp() {
  // Activating also restarts Bullet's deactivation timer, so the body does not doze off again at
  // once.
  if (phys_ && phys_->world && !phys_->kinematic) phys_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return phys_ && phys_->world && !phys_->kinematic && !phys_->body->isActive();
}

// Only settings are registered; velocities and a centre of mass set from code are not content
// fields.
KESTREL_COMPONENT(Rigidbody, Component) {
  t.Field("mass", &Rigidbody::mass);
  t.Field("drag", &Rigidbody::drag);
  t.Field("angularDrag", &Rigidbody::angularDrag);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
  t.Field("interpolation", &Rigidbody::interpolation);
  t.Field("constraints", &Rigidbody::constraints);
  t.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
}

}  // namespace engine
