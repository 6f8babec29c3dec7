#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/detail/Internal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr int kFrictionPasses = 10;

// 1 / (1/m + (r x d) . I^-1 (r x d)): the body's resistance to a push along d at lever r.
float EffectiveMass(float invMass, const glm::mat3& invInertia, const Vector3& lever, const Vector3& dir) {
  const Vector3 rd = glm::cross(lever, dir);
  const float denom = invMass + glm::dot(rd, invInertia * rd);
  return denom > 0 ? 1.0f / denom : 0.0f;
}

// Which transforms the wheel hangs under, so a re-parented wheel looks for its body again.
size_t ParentChain(const Transform* t) {
  size_t h = 0;
  for (const Transform* p = t->parent(); p; p = p->parent())
    h ^= std::hash<const void*>()(p) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

Vector3 PointVelocityOf(const Rigidbody* b, const Vector3& point) {
  return b->velocity + glm::cross(b->angularVelocity, point - b->worldCenterOfMass());
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  if (!(extremumSlip > 0)) return asymptoteValue;
  if (s <= extremumSlip) {
    const float u = s / extremumSlip;
    return extremumValue * u * (2 - u);
  }
  if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
  const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
}

float WheelFrictionCurve::Grip(float slip) const {
  const float value = std::fabs(slip) <= extremumSlip ? extremumValue : Evaluate(slip);
  return std::max(0.0f, value * stiffness);
}

WheelCollider::WheelCollider() : state_(std::make_unique<WheelState>()) {}

WheelCollider::~WheelCollider() {
  if (state_->world) state_->world->RemoveWheel(this);
}

void WheelCollider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (state_->world) state_->world->RemoveWheel(this);
}

bool WheelCollider::isGrounded() const { return state_->grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  hit = state_->grounded ? state_->hit : WheelHit{};
  return state_->grounded;
}

float WheelCollider::rpm() const { return state_->omega * 60.0f / kTwoPi; }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  const float travel = state_->grounded ? std::clamp(state_->hitDistance - radius, 0.0f, suspensionDistance)
                                        : suspensionDistance;
  position = t->TransformPoint(center) - t->up() * travel;
  rotation = t->rotation() * AngleAxis(steerAngle, Vec3::up) * AngleAxis(state_->spinDegrees, Vec3::right);
}

Rigidbody* WheelCollider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

// ---------------------------------------------------------------- the world's side

void PhysicsWorld::Impl::AddWheel(WheelCollider* w) {
  WheelState& s = w->state();
  if (s.world) return;
  s.world = this;
  wheels.push_back(w);
}

void PhysicsWorld::Impl::RemoveWheel(WheelCollider* w) {
  WheelState& s = w->state();
  if (s.world != this) return;
  wheels.erase(std::remove(wheels.begin(), wheels.end(), w), wheels.end());
  s.world = nullptr;
  s.grounded = false;
  s.hit = WheelHit{};
  s.omega = 0;
}

void PhysicsWorld::Impl::GatherWheels() {
  for (WheelCollider* w : wheels) {
    WheelState& ws = w->state();
    const size_t chain = ParentChain(w->transform());
    if (ws.bodyEpoch != bodyEpoch || ws.chain != chain) {
      ws.body = w->GetComponentInParent<Rigidbody>();
      ws.bodyEpoch = bodyEpoch;
      ws.chain = chain;
    }
    Rigidbody* b = ws.body;
    BodyPhysics* p = b ? b->physics() : nullptr;
    if (b && b->IsAlive() && p && p->world == this && p->body) {
      if (p->wheelStep != stepCount) {
        p->wheels.clear();
        p->wheelStep = stepCount;
      }
      p->wheels.push_back(w);
    } else {
      WheelState& s = w->state();
      s.grounded = false;
      s.hit = WheelHit{};
    }
  }
}

void PhysicsWorld::Impl::StepWheels(Rigidbody* b, float dt) {
  BodyPhysics& p = *b->physics();
  btRigidBody* rb = p.body.get();
  const bool dynamic = !p.kinematic && rb->getInvMass() > 0;
  const float invMass = dynamic ? rb->getInvMass() : 0.0f;
  const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
  const btMatrix3x3 btInvInertia = dynamic ? basis.scaled(rb->getInvInertiaDiagLocal()) * basis.transpose()
                                           : btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
  glm::mat3 invInertia;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) invInertia[c][r] = btInvInertia[r][c];
  const Vector3 com = FromBt(rb->getWorldTransform().getOrigin());

  // The velocity the body would have at the end of the step without its wheels.
  Vector3 v = b->velocity;
  Vector3 w = b->angularVelocity;
  const Vector3 v0 = v, w0 = w;
  if (dynamic) {
    if (p.useGravity) v += gravity * dt;
    v += (p.force * invMass + p.accel) * dt + p.impulse * invMass + p.velocityChange;
    w += invInertia * (p.torque * dt + p.angularImpulse) + p.angularAccel * dt + p.angularVelocityChange;
  }
  auto push = [&](const Vector3& impulse, const Vector3& lever) {
    v += impulse * invMass;
    w += invInertia * glm::cross(lever, impulse);
  };

  // Rays.
  int grounded = 0;
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    const Transform* t = wheel->transform();
    s.top = t->TransformPoint(wheel->center);
    s.rotation = t->rotation();
    s.up = s.rotation * Vec3::up;
    s.ground = nullptr;
    s.friction = false;
    const float length = wheel->suspensionDistance + wheel->radius;
    const std::uint32_t mask = ~ignoreRows[static_cast<size_t>(wheel->gameObject()->layer & 31)];
    WheelRayHit h;
    s.grounded = length > 0 && WheelRay(*this, s.top, -s.up, length, mask, b, h);
    if (!s.grounded) {
      s.hit = WheelHit{};
      continue;
    }
    ++grounded;
    s.hitDistance = h.distance;
    s.hit = WheelHit{};
    s.hit.point = h.point;
    s.hit.normal = h.normal;
    s.hit.collider = h.collider;
    s.lever = h.point - com;
    Rigidbody* other = h.collider->physics()->body;
    s.groundVelocity = Vector3(0);
    if (other && other != b && !other->isKinematic) {
      s.ground = other;
      s.groundVelocity = PointVelocityOf(other, h.point);
    }
  }

  // Suspension.
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    if (!s.grounded) continue;
    const float travel = wheel->suspensionDistance;
    const float compression = travel + wheel->radius - s.hitDistance;
    const Vector3 pointVelocity = v0 + glm::cross(w0, s.lever) - s.groundVelocity;
    const float rate = -glm::dot(pointVelocity, s.up);  // compressing while the hull sinks
    const JointSpring& js = wheel->suspensionSpring;
    const float springForce = js.spring * (compression - js.targetPosition * travel);
    float damperForce = js.damper * rate;
    if (dynamic) {
      const float share = EffectiveMass(invMass, invInertia, s.lever, s.up) / static_cast<float>(grounded);
      const float cap = share * std::fabs(rate) / dt;
      damperForce = std::clamp(damperForce, -cap, cap);
    }
    s.load = std::max(0.0f, springForce + damperForce);
    if (!std::isfinite(s.load)) s.load = 0;
    s.hit.force = s.load;
    if (dynamic) push(s.up * (s.load * dt), s.lever);
  }

  // Friction set-up: directions, slips, grips and the motor's push.
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    if (!s.grounded) continue;
    const Vector3 n = s.hit.normal;
    const Vector3 heading =
        s.rotation * (wheel->steerAngle == 0 ? Vec3::forward : AngleAxis(wheel->steerAngle, Vec3::up) * Vec3::forward);
    const Vector3 f = Normalized(heading - n * glm::dot(heading, n));
    if (f == Vector3(0)) continue;
    const Vector3 side = Normalized(glm::cross(n, f));
    s.hit.forwardDir = f;
    s.hit.sidewaysDir = side;
    const Vector3 pointVelocity = v0 + glm::cross(w0, s.lever) - s.groundVelocity;
    const float r = wheel->radius > 0 ? wheel->radius : 1.0f;
    s.hit.sidewaysSlip = glm::dot(pointVelocity, side);
    s.hit.forwardSlip = s.omega * r - glm::dot(pointVelocity, f);
    if (!dynamic) continue;
    s.friction = true;
    s.kForward = EffectiveMass(invMass, invInertia, s.lever, f);
    s.kSideways = EffectiveMass(invMass, invInertia, s.lever, side);
    s.gripForward = wheel->forwardFriction.Grip(s.hit.forwardSlip) * s.load;
    s.gripSideways = wheel->sidewaysFriction.Grip(s.hit.sidewaysSlip) * s.load;
    const float motor = std::isfinite(wheel->motorTorque) ? wheel->motorTorque / r : 0.0f;
    const float brake = std::isfinite(wheel->brakeTorque) ? std::fabs(wheel->brakeTorque) / r : 0.0f;
    s.braking = brake > 0;
    float lo = std::max(motor - brake, -s.gripForward), hi = std::min(motor + brake, s.gripForward);
    if (lo > hi) lo = hi = std::clamp(motor, -s.gripForward, s.gripForward);
    s.loForward = lo * dt;
    s.hiForward = hi * dt;
    s.pForward = std::clamp(motor * dt, s.loForward, s.hiForward);
    s.pSideways = 0;
    push(f * s.pForward, s.lever);
  }

  // Sequential passes: each wheel in turn stops what it may of its contact's motion.
  if (dynamic) {
    for (int pass = 0; pass < kFrictionPasses; ++pass) {
      for (WheelCollider* wheel : p.wheels) {
        WheelState& s = wheel->state();
        if (!s.friction) continue;
        const Vector3 pointVelocity = v + glm::cross(w, s.lever) - s.groundVelocity;
        if (s.braking) {
          const float next = std::clamp(s.pForward - glm::dot(pointVelocity, s.hit.forwardDir) * s.kForward, s.loForward,
                                        s.hiForward);
          push(s.hit.forwardDir * (next - s.pForward), s.lever);
          s.pForward = next;
        }
        const float limit = s.gripSideways * dt;
        const Vector3 pv = v + glm::cross(w, s.lever) - s.groundVelocity;
        const float next = std::clamp(s.pSideways - glm::dot(pv, s.hit.sidewaysDir) * s.kSideways, -limit, limit);
        push(s.hit.sidewaysDir * (next - s.pSideways), s.lever);
        s.pSideways = next;
      }
    }
  }

  // Forces to the bodies, spin.
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    const float r = wheel->radius > 0 ? wheel->radius : 1.0f;
    if (s.grounded) {
      if (s.friction) {
        const Vector3 force = s.up * s.load + (s.hit.forwardDir * s.pForward + s.hit.sidewaysDir * s.pSideways) / dt;
        p.force += force;
        p.torque += glm::cross(s.lever, force);
        p.hasForces = true;
        if (s.ground) s.ground->AddForceAtPosition(-force, s.hit.point);
        const float gripLimit = s.gripForward * dt;
        const bool locked = s.braking && std::fabs(wheel->brakeTorque) / r >= s.gripForward &&
                            std::fabs(s.pForward) >= gripLimit * 0.999f && gripLimit > 0;
        const float rolling = glm::dot(v + glm::cross(w, s.lever) - s.groundVelocity, s.hit.forwardDir);
        s.omega = locked ? 0.0f : rolling / r;
      } else if (dynamic) {
        // Standing on its edge (forward along the ground's normal): the load alone.
        p.force += s.up * s.load;
        p.torque += glm::cross(s.lever, s.up * s.load);
        p.hasForces = true;
      } else {
        s.omega = glm::dot(FromBt(rb->getLinearVelocity()), s.hit.forwardDir) / r;
      }
    } else {
      const float inertia = 0.5f * wheel->mass * r * r;
      if (inertia > 0) {
        if (std::isfinite(wheel->motorTorque)) s.omega += wheel->motorTorque / inertia * dt;
        const float stop = std::isfinite(wheel->brakeTorque) ? std::fabs(wheel->brakeTorque) / inertia * dt : 0.0f;
        s.omega = s.omega > 0 ? std::max(0.0f, s.omega - stop) : std::min(0.0f, s.omega + stop);
        s.omega /= 1 + std::max(0.0f, wheel->wheelDampingRate) * dt / inertia;
      }
    }
    if (!std::isfinite(s.omega)) s.omega = 0;
    s.spinDegrees = std::fmod(s.spinDegrees + s.omega * dt * (360.0f / kTwoPi), 360.0f);
    if (s.spinDegrees < 0) s.spinDegrees += 360.0f;
  }
  p.wheels.clear();
}

KESTREL_RECORD(JointSpring) {
  t.Field("spring", &JointSpring::spring);
  t.Field("damper", &JointSpring::damper);
  t.Field("targetPosition", &JointSpring::targetPosition);
}

KESTREL_RECORD(WheelFrictionCurve) {
  t.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
  t.Field("extremumValue", &WheelFrictionCurve::extremumValue);
  t.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
  t.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
  t.Field("stiffness", &WheelFrictionCurve::stiffness);
}

KESTREL_COMPONENT(WheelCollider, Behaviour) {
  t.Field("center", &WheelCollider::center);
  t.Field("radius", &WheelCollider::radius);
  t.Field("suspensionDistance", &WheelCollider::suspensionDistance);
  t.Field("suspensionSpring", &WheelCollider::suspensionSpring);
  t.Field("forwardFriction", &WheelCollider::forwardFriction);
  t.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
  t.Field("mass", &WheelCollider::mass);
  t.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
  t.Field("motorTorque", &WheelCollider::motorTorque);
  t.Field("brakeTorque", &WheelCollider::brakeTorque);
  t.Field("steerAngle", &WheelCollider::steerAngle);
}

}  // namespace engine
