/*
 * Drives vehicle wheels that are rays rather than shapes: each step finds the ground under a
 * wheel, solves its spring and tyre against the rigid body above it, and derives the wheel's spin.
 * Enabling a wheel enters it in the world's list; GatherWheels then sorts that list into per-body
 * lists, which StepWheels consumes and empties, so the gathering must come first in a step. What a
 * step finds is kept in the wheel's WheelState, and the public queries read from there, so between
 * steps they answer for the last one.
 */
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
// More passes bring wheels that share a body closer to a joint solution, at a cost per wheel and
// step.
constexpr int kPasses = 12;

// 1 / (d.(1/m)d + (r x d) . I^-1 (r x d)): the body's resistance to a push along d at lever r
// (`invMass` per axis and `invInertia` with the body's frozen axes taken out).
float EffectiveMass(const Vector3& invMass, const glm::mat3& invInertia, const Vector3& lever, const Vector3& dir) {
  // With the lever parallel to the direction the turning term vanishes: an inverse mass of 0.001
  // gives 1000. A zero denominator, as for a body frozen along the push, gives 0, so solver
  // corrections scaled by it vanish.
  const Vector3 rd = glm::cross(lever, dir);
  const float denom = glm::dot(dir, invMass * dir) + glm::dot(rd, invInertia * rd);
  return denom > 0 ? 1.0f / denom : 0.0f;
}

// Which transforms the wheel hangs under, so a re-parented wheel looks for its body again.
size_t ParentChain(const Transform* t) {
  // The walk starts at the parent, so a wheel on a root object gets 0. Each step mixes in the hash
  // so far, which makes the order of the ancestors count too.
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
  // Written as a negation so that NaN also ends here; it keeps the division below away from zero.
  if (!(extremumSlip > 0)) return asymptoteValue;
  if (s <= extremumSlip) {
    // Rises steeply and arrives flat at the peak: with extremumSlip 0.4, a slip of 0.2 gives u =
    // 0.5 and 0.75 of extremumValue.
    const float u = s / extremumSlip;
    return extremumValue * u * (2 - u);
  }
  // The second test covers an asymptote that does not lie beyond the peak, where the next division
  // would be by zero or a negative width.
  if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
  // Eases from peak to asymptote with a flat slope at both ends; halfway, t = 0.5 gives exactly
  // the mean of the two values.
  const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
}

float WheelFrictionCurve::Grip(float slip) const {
  // Up to the peak slip the full peak value counts. The result is a bound on what the solver may
  // use, not the force itself; the rising part of Evaluate is 0 at zero slip and would leave a
  // standing wheel nothing to hold with.
  const float value = std::fabs(slip) <= extremumSlip ? extremumValue : Evaluate(slip);
  return std::max(0.0f, value * stiffness);
}

WheelCollider::WheelCollider() : state_(std::make_unique<WheelState>()) {}

// The world keeps raw pointers to its wheels, so one still registered must leave before its memory
// goes. After OnDisable the world is already null and nothing happens here.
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
  // The caller's hit is overwritten in both cases, with a default one when airborne.
  hit = state_->grounded ? state_->hit : WheelHit{};
  return state_->grounded;
}

float WheelCollider::rpm() const { return state_->omega * 60.0f / kTwoPi; }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  // How far the wheel centre hangs below its top position. With radius 0.4 and the ground at 0.6
  // it is 0.2; an airborne wheel hangs at full travel.
  const float travel = state_->grounded ? std::clamp(state_->hitDistance - radius, 0.0f, suspensionDistance)
                                        : suspensionDistance;
  position = t->TransformPoint(center) - t->up() * travel;
  // The order matters: spin is applied about the already steered axle. Swapped, the steering axis
  // would roll with the wheel.
  rotation = t->rotation() * AngleAxis(steerAngle, Vec3::up) * AngleAxis(state_->spinDegrees, Vec3::right);
}

Rigidbody* WheelCollider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

// ---------------------------------------------------------------- the world's side

void PhysicsWorld::Impl::AddWheel(WheelCollider* w) {
  WheelState& s = w->state();
  // Keeps a wheel in the list at most once, however often it is added.
  if (s.world) return;
  s.world = this;
  wheels.push_back(w);
}

void PhysicsWorld::Impl::RemoveWheel(WheelCollider* w) {
  WheelState& s = w->state();
  if (s.world != this) return;
  wheels.erase(std::remove(wheels.begin(), wheels.end(), w), wheels.end());
  s.world = nullptr;
  // A removed wheel reports no ground and 0 rpm; its spin angle stays, so the visible wheel does
  // not jump.
  s.grounded = false;
  s.hit = WheelHit{};
  s.omega = 0;
}

void PhysicsWorld::Impl::GatherWheels() {
  for (WheelCollider* w : wheels) {
    WheelState& ws = w->state();
    const size_t chain = ParentChain(w->transform());
    // The search up the hierarchy is repeated only after the body epoch or the wheel's ancestors
    // change; otherwise the remembered body, even a null one, is used.
    if (ws.bodyEpoch != bodyEpoch || ws.chain != chain) {
      ws.body = w->GetComponentInParent<Rigidbody>();
      ws.bodyEpoch = bodyEpoch;
      ws.chain = chain;
    }
    Rigidbody* b = ws.body;
    BodyPhysics* p = b ? b->physics() : nullptr;
    if (b && b->IsAlive() && p && p->world == this && p->body) {
      // The first wheel to reach a body in this step empties its list, so no separate pass over
      // all bodies is needed.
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
  // For a body that cannot be pushed the inverse mass and inertia become zero. Its wheels still
  // cast rays and report load, slip and spin, but the solver is skipped and no force is applied.
  const bool dynamic = !p.kinematic && rb->getInvMass() > 0;
  const float invMass = dynamic ? rb->getInvMass() : 0.0f;
  const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
  const btMatrix3x3 btInvInertia = dynamic ? basis.scaled(rb->getInvInertiaDiagLocal()) * basis.transpose()
                                           : btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Frozen axes (the body's constraints) take no part: Bullet scales each change by these factors.
  const Vector3 linearFactor = FromBt(rb->getLinearFactor());
  const Vector3 angularFactor = FromBt(rb->getAngularFactor());
  const Vector3 invMassAxes = linearFactor * invMass;
  glm::mat3 invInertia;
  // glm indexes column first, Bullet row first. Scaling by both factors keeps the matrix symmetric
  // and removes a frozen axis both as a cause and as an effect of turning.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) invInertia[c][r] = angularFactor[r] * btInvInertia[r][c] * angularFactor[c];
  const Vector3 com = FromBt(rb->getWorldTransform().getOrigin());

  // The velocity the body would have at the end of the step without its wheels.
  Vector3 v = b->velocity;
  Vector3 w = b->angularVelocity;
  // Slip and spring rate are measured from this velocity, before the step's forces are added.
  const Vector3 v0 = v, w0 = w;
  if (dynamic) {
    if (p.useGravity) v += linearFactor * gravity * dt;
    // A prediction only: the collected forces stay in place for the step itself. Forces and
    // accelerations are scaled by dt, impulses and velocity changes are not.
    v += linearFactor * ((p.force * invMass + p.accel) * dt + p.impulse * invMass + p.velocityChange);
    w += invInertia * (p.torque * dt + p.angularImpulse) + angularFactor * (p.angularAccel * dt + p.angularVelocityChange);
  }
  auto push = [&](const Vector3& impulse, const Vector3& lever) {
    v += impulse * invMassAxes;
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
    // Cleared before the ray, so a wheel that leaves a moving body does not keep pushing it.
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
    // Static and kinematic ground counts as standing still and gets no reaction force.
    if (other && other != b && !other->isKinematic) {
      s.ground = other;
      s.groundVelocity = PointVelocityOf(other, h.point);
    }
  }

  // Set-up: the spring's state, directions, slips, and a first guess of every push (the spring's
  // force as it stands, the motor's).
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    if (!s.grounded) continue;
    const float travel = wheel->suspensionDistance;
    const float r = wheel->radius > 0 ? wheel->radius : 1.0f;
    const JointSpring& js = wheel->suspensionSpring;
    // Measured from the rest point: travel 0.3, radius 0.4, ground at 0.5 and targetPosition 0.5
    // give 0.3 + 0.4 - 0.5 - 0.15 = 0.05.
    s.compression = travel + wheel->radius - s.hitDistance - js.targetPosition * travel;
    const Vector3 pointVelocity = v0 + glm::cross(w0, s.lever) - s.groundVelocity;
    const float rate = -glm::dot(pointVelocity, s.up);  // compressing while the hull sinks
    // Never negative: the spring can push the body up but not pull it to the ground.
    s.load = std::max(0.0f, js.spring * s.compression + js.damper * rate);
    if (!std::isfinite(s.load)) s.load = 0;
    const Vector3 n = s.hit.normal;
    const Vector3 heading =
        s.rotation * (wheel->steerAngle == 0 ? Vec3::forward : AngleAxis(wheel->steerAngle, Vec3::up) * Vec3::forward);
    // The heading laid into the ground plane. It is zero when the wheel points straight along the
    // normal, and the wheel then has no tyre forces this step.
    const Vector3 f = Normalized(heading - n * glm::dot(heading, n));
    const Vector3 side = Normalized(glm::cross(n, f));
    s.friction = f != Vector3(0) && side != Vector3(0);
    if (s.friction) {
      s.hit.forwardDir = f;
      s.hit.sidewaysDir = side;
      s.hit.sidewaysSlip = glm::dot(pointVelocity, side);
      // Tyre surface speed less ground speed, with the spin left by the last step: omega 30,
      // radius 0.4 and a ground speed of 10 give 2.
      s.hit.forwardSlip = s.omega * r - glm::dot(pointVelocity, f);
    }
    if (!dynamic) continue;
    // The spring over the step, implicitly: the push it gives is the one it would give at the
    // end of the step (Catto's soft constraint: softness and the pull back to the rest point).
    const float stiff = js.damper + dt * js.spring;
    s.sprung = stiff > 0 && std::isfinite(stiff);
    // With spring 35000, damper 4500 and dt 0.02, stiff is 5200, softness 1/104 and, at
    // compression 0.05, bias about 0.34. The solved impulse is then dt * (spring * (compression -
    // dt * v) - damper * v), v being the upward speed after the solve.
    s.softness = s.sprung ? 1.0f / (dt * stiff) : 0.0f;
    s.bias = s.sprung ? js.spring * s.compression / stiff : 0.0f;
    s.kUp = EffectiveMass(invMassAxes, invInertia, s.lever, s.up);
    s.pUp = s.sprung ? s.load * dt : 0.0f;
    push(s.up * s.pUp, s.lever);
    // The passes apply only differences, so v and w must already contain each running total: the
    // spring's was just pushed, the tyre's start at zero.
    s.pForward = s.pSideways = 0;
    if (!s.friction) continue;
    s.kForward = EffectiveMass(invMassAxes, invInertia, s.lever, f);
    s.kSideways = EffectiveMass(invMassAxes, invInertia, s.lever, side);
    // Grip is sampled once from the starting slip; during the passes only the load it multiplies
    // changes.
    s.gripForward = wheel->forwardFriction.Grip(s.hit.forwardSlip);
    s.gripSideways = wheel->sidewaysFriction.Grip(s.hit.sidewaysSlip);
    s.motor = std::isfinite(wheel->motorTorque) ? wheel->motorTorque / r * dt : 0.0f;
    s.brake = std::isfinite(wheel->brakeTorque) ? std::fabs(wheel->brakeTorque) / r * dt : 0.0f;
  }

  // Sequential passes over the wheels, each in turn: its spring, then its tyre within the grip
  // its load gives. Each row is a direction d at the contact: the body's speed there along d is
  // v.d + w.(r x d), and an impulse j along d adds d j / m to v and I^-1 (r x d) j to w.
  if (dynamic) {
    for (WheelCollider* wheel : p.wheels) {
      WheelState& s = wheel->state();
      if (!s.grounded) continue;
      // In a row, `lever` is used as the cross product r x d, unlike the wheel's own `lever`,
      // which is r.
      s.rows[0].Set(s.up, s.lever, invInertia, s.groundVelocity);
      if (s.friction) {
        s.rows[1].Set(s.hit.forwardDir, s.lever, invInertia, s.groundVelocity);
        s.rows[2].Set(s.hit.sidewaysDir, s.lever, invInertia, s.groundVelocity);
      }
    }
    auto speed = [&](const WheelRow& row) { return glm::dot(v, row.dir) + glm::dot(w, row.lever) - row.ground; };
    auto apply = [&](const WheelRow& row, float j) {
      v += row.dir * invMassAxes * j;
      w += row.turn * j;
    };
    // All wheels act on the same v and w, so solving one disturbs the others; repeating lets them
    // settle.
    for (int pass = 0; pass < kPasses; ++pass) {
      for (WheelCollider* wheel : p.wheels) {
        WheelState& s = wheel->state();
        if (!s.grounded) continue;
        if (s.sprung) {
          const float delta = -s.kUp * (speed(s.rows[0]) + s.softness * s.pUp - s.bias) / (1 + s.softness * s.kUp);
          // The clamp is on the running total, not on the change, so a later pass can take back
          // what an earlier one pushed too much.
          const float next = std::max(0.0f, s.pUp + delta);
          apply(s.rows[0], next - s.pUp);
          s.pUp = next;
        }
        if (!s.friction) continue;
        // Uses the spring impulse just updated, which is why the spring row comes first.
        const float grip = s.gripForward * s.pUp;
        float lo = std::max(s.motor - s.brake, -grip), hi = std::min(s.motor + s.brake, grip);
        // Happens when the motor exceeds the grip by more than the brake: motor 150, brake 10 and
        // grip 100 give lo 140 and hi 100, and both become 100.
        if (lo > hi) lo = hi = std::clamp(s.motor, -grip, grip);
        // Braked: holds the contact within its bounds; free: the motor alone, within the grip.
        const float next = s.brake > 0 ? std::clamp(s.pForward - speed(s.rows[1]) * s.kForward, lo, hi) : lo;
        apply(s.rows[1], next - s.pForward);
        s.pForward = next;
        // Sideways grip has its own limit; what the tyre spends forwards does not reduce it.
        const float limit = s.gripSideways * s.pUp;
        const float sideways = std::clamp(s.pSideways - speed(s.rows[2]) * s.kSideways, -limit, limit);
        apply(s.rows[2], sideways - s.pSideways);
        s.pSideways = sideways;
      }
    }
  }
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    if (!s.grounded) continue;
    // Turns the impulse back into the mean force over the step. Other bodies keep the plain spring
    // estimate.
    if (dynamic) s.load = s.pUp / dt;
    s.hit.force = s.load;
  }

  // Forces to the bodies, spin.
  for (WheelCollider* wheel : p.wheels) {
    WheelState& s = wheel->state();
    const float r = wheel->radius > 0 ? wheel->radius : 1.0f;
    if (s.grounded) {
      if (dynamic) {
        Vector3 force = s.up * s.load;
        if (s.friction) force += (s.hit.forwardDir * s.pForward + s.hit.sidewaysDir * s.pSideways) / dt;
        // Impulses go out as forces over dt, so the coming step restores them; v and w were only
        // working copies.
        p.force += force;
        p.torque += glm::cross(s.lever, force);
        p.hasForces = true;
        if (s.ground) s.ground->AddForceAtPosition(-force, s.hit.point);
      }
      if (dynamic && s.friction) {
        // Locked: the brake is stronger than the grip and the grip is spent.
        const float grip = s.gripForward * s.pUp;
        // The small margin absorbs rounding in the clamped impulse. Unless locked, the wheel
        // simply rolls with the ground, so a strong motor does not make it spin faster.
        const bool locked = s.brake > 0 && s.brake >= grip && grip > 0 && std::fabs(s.pForward) >= grip * 0.999f;
        const float rolling = glm::dot(v + glm::cross(w, s.lever) - s.groundVelocity, s.hit.forwardDir);
        s.omega = locked ? 0.0f : rolling / r;
      } else if (s.friction) {
        s.omega = glm::dot(FromBt(rb->getLinearVelocity()) - s.groundVelocity, s.hit.forwardDir) / r;
      }
    } else {
      // The inertia of a solid disc: mass 20 and radius 0.4 give 1.6. In the air only motor, brake
      // and damping change the spin.
      const float inertia = 0.5f * wheel->mass * r * r;
      if (inertia > 0) {
        if (std::isfinite(wheel->motorTorque)) s.omega += wheel->motorTorque / inertia * dt;
        const float stop = std::isfinite(wheel->brakeTorque) ? std::fabs(wheel->brakeTorque) / inertia * dt : 0.0f;
        // The brake stops at zero instead of turning the wheel backwards.
        s.omega = s.omega > 0 ? std::max(0.0f, s.omega - stop) : std::min(0.0f, s.omega + stop);
        // Dividing, rather than subtracting, keeps strong damping or a long step from reversing
        // the spin.
        s.omega /= 1 + std::max(0.0f, wheel->wheelDampingRate) * dt / inertia;
      }
    }
    if (!std::isfinite(s.omega)) s.omega = 0;
    s.spinDegrees = std::fmod(s.spinDegrees + s.omega * dt * (360.0f / kTwoPi), 360.0f);
    // fmod keeps the sign, so a wheel rolling backwards to -10 is stored as 350.
    if (s.spinDegrees < 0) s.spinDegrees += 360.0f;
  }
  // The raw pointers serve this step only: RemoveWheel does not look in this list.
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

// Only the settings are registered; the running state in WheelState is not among the fields.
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
