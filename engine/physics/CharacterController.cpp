#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;
using Impl = PhysicsWorld::Impl;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// Sweeps reach this far past the skin, so a surface the skin just rests on still counts as touched.
constexpr float kTouch = 0.005f;

// What the controller's own moves stop at: solid colliders on a layer its layer collides with.
struct Blockers {
  const Impl* world;
  const CharacterController* self;
  const btCollisionObject* selfObject;
  int layer;

  bool ObjectMayBlock(const btCollisionObject* obj) const {
    if (obj == selfObject) return false;
    const ProxyInfo* info = InfoOf(obj);
    if (!info || (info->collider && info->trigger)) return false;
    return world->AnyLayerPair(LayerBit(layer), info->layers);
  }
  bool ColliderBlocks(const Collider* c) const {
    if (!c || c == self || !c->IsAlive() || !c->physics() || c->physics()->trigger) return false;
    return world->LayersCollide(layer, c->physics()->layer) && !Impl::Ignored(self, c);
  }
};

struct SweepHit {
  bool hit = false;
  float distance = 0;
  Vector3 normal{0, 0, 0};
  Vector3 point{0, 0, 0};
};

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const Blockers& b, const Vector3& dir) : blockers_(b), dir_(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blockers_.ObjectMayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (!blockers_.ColliderBlocks(Impl::Resolve(r.m_hitCollisionObject, index))) return m_closestHitFraction;
    const Vector3 n = Normalized(FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                                 r.m_hitNormalLocal));
    // A surface it only grazes (sliding along a wall it touches) does not stop it.
    if (std::abs(glm::dot(n, dir_)) < 1e-3f) return m_closestHitFraction;
    fraction = r.m_hitFraction;
    normal = n;
    point = FromBt(r.m_hitPointLocal);
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  bool found = false;
  float fraction = 1;
  Vector3 normal{0, 0, 0};
  Vector3 point{0, 0, 0};

 private:
  const Blockers& blockers_;
  Vector3 dir_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
 public:
  PenetrationCallback(const Blockers& b, const btCollisionObject* probe) : blockers_(b), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blockers_.ObjectMayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    const float depth = -cp.getDistance();
    if (depth <= 1e-4f) return 0;
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    if (!blockers_.ColliderBlocks(Impl::Resolve(other, probeFirst ? index1 : index0))) return 0;
    // The normal points from the second object towards the first.
    const Vector3 n = FromBt(cp.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
    if (depth > deepest) {
      deepest = depth;
      push = n * depth;
    }
    return 0;
  }

  float deepest = 0;
  Vector3 push{0, 0, 0};

 private:
  const Blockers& blockers_;
  const btCollisionObject* probe_;
};

enum class Pass { Up, Side, Down };

// One Move: the capsule's centre and the world it moves through.
class Mover {
 public:
  Mover(Impl& w, const Blockers& b, float radius, float halfHeight, float skin, float cosLimit, float stepOffset)
      : world_(w), blockers_(b), shape_(radius, 2 * halfHeight), radius_(radius), halfHeight_(halfHeight), skin_(skin),
        cosLimit_(cosLimit), stepOffset_(stepOffset) {}

  SweepHit Cast(const Vector3& from, const Vector3& dir, float distance) const {
    SweepHit h;
    if (!(distance > 0)) return h;
    SweepCallback cb(blockers_, dir);
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * distance));
    world_.world->convexSweepTest(&shape_, a, b, cb, 0);
    if (!cb.found) return h;
    h.hit = true;
    h.distance = cb.fraction * distance;
    h.normal = Normalized(cb.normal);
    if (glm::dot(h.normal, dir) > 0) h.normal = -h.normal;  // facing the capsule
    h.point = cb.point;
    return h;
  }

  // Pushes the capsule out of what it overlaps (a platform that moved into it, a grown height).
  Vector3 Recover(Vector3 pos) const {
    for (int i = 0; i < kRecoverIterations; ++i) {
      btCollisionObject probe;
      probe.setCollisionShape(&shape_);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      PenetrationCallback cb(blockers_, &probe);
      world_.world->contactTest(&probe, cb);
      if (cb.deepest <= 0) break;
      pos += cb.push;
    }
    return pos;
  }

  // The face a short ray meets, with the engine's exact shapes (Bullet rounds box corners):
  // its normal, or none.
  bool Probe(const Vector3& from, const Vector3& dir, float length, Vector3& normal) const {
    const int mask = static_cast<int>(~world_.ignoreRows[static_cast<size_t>(blockers_.layer & 31)]);
    for (const RaycastHit& hit : Physics::RaycastAll(from, dir, length, mask, QueryTriggerInteraction::Ignore)) {
      if (!blockers_.ColliderBlocks(hit.collider.get())) continue;
      normal = hit.normal;
      return true;
    }
    return false;
  }

  // Whether the surface under a contact point can be stood on. A ledge's corner touches the
  // capsule at a slant, yet the top just past it is flat; a slope stays a slope there.
  bool WalkableAt(const Vector3& centre, const Vector3& point) const {
    Vector3 out(point.x - centre.x, 0, point.z - centre.z);
    const float l = glm::length(out);
    if (l < 1e-4f) return false;
    Vector3 n;
    return Probe(point + out / l * 0.02f + Vector3(0, 0.05f, 0), -Vec3::up, 0.1f, n) && n.y >= cosLimit_;
  }

  // Whether what was met sideways is a ramp to walk up rather than an edge: just below the
  // contact a ramp is still the ramp, an edge is the riser under it.
  bool RampAt(const Vector3& point, const Vector3& dir) const {
    Vector3 n;
    if (!Probe(point - dir * 0.1f - Vector3(0, 0.005f, 0), dir, 0.2f, n)) return true;
    return n.y >= cosLimit_;
  }

  // Moves `pos` by `motion`, sliding along what it meets. A down pass tells whether the first
  // surface it met was too steep to stand on, and the height of the ground it stopped on.
  Vector3 Slide(Vector3 pos, const Vector3& motion, Pass pass, CollisionFlags& flags, bool* steepFirst = nullptr,
                float* groundY = nullptr) const {
    Vector3 remaining = motion;
    Vector3 planes[kSlideIterations];
    int planeCount = 0;
    bool first = true;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = glm::length(remaining);
      if (len < 1e-6f) break;
      const Vector3 dir = remaining / len;
      const SweepHit h = Cast(pos, dir, len + skin_ + kTouch);
      if (!h.hit) {
        pos += remaining;
        break;
      }
      const float approach = -glm::dot(dir, h.normal);
      const float back = approach > 1e-3f ? skin_ / approach : h.distance;
      const float travel = std::clamp(h.distance - back, 0.0f, len);
      pos += dir * travel;
      remaining = dir * (len - travel);
      Vector3 n = h.normal;
      if (pass == Pass::Up) {
        flags |= CollisionFlags::Above;
        break;
      }
      if (pass == Pass::Down && n.y > 0) {
        flags |= CollisionFlags::Below;
        const bool ground = n.y >= cosLimit_ || WalkableAt(pos, h.point);
        if (first && steepFirst) *steepFirst = !ground;
        if (ground) {
          if (groundY) *groundY = h.point.y;
          break;
        }
        // Too steep: slide down along it.
      } else if (pass == Pass::Side && n.y >= cosLimit_ && RampAt(h.point, dir)) {
        // A walkable ramp: up along it.
      } else {
        flags |= CollisionFlags::Sides;
        // Nothing else is climbed sideways (the step lift and the down pass do that): meet it
        // as an upright wall.
        n.y = 0;
        const float l = glm::length(n);
        if (l < 1e-4f) break;
        n /= l;
      }
      first = false;
      remaining -= n * glm::dot(remaining, n);
      // Between two surfaces: along the crease, or nowhere.
      for (int k = 0; k < planeCount; ++k) {
        if (glm::dot(remaining, planes[k]) >= -1e-5f) continue;
        Vector3 crease = glm::cross(planes[k], n);
        const float cl = glm::length(crease);
        if (cl < 1e-4f) {
          remaining = Vector3(0);
        } else {
          crease /= cl;
          remaining = crease * glm::dot(remaining, crease);
        }
        break;
      }
      planes[planeCount++] = n;
    }
    return pos;
  }

  // Up, side and down passes from `start`. A step lift that lands on something too steep, or
  // higher than stepOffset above where the walk would have gone without it, is taken back and
  // the move made again without it.
  Vector3 Run(const Vector3& start, const Vector3& motion, bool allowStep, CollisionFlags& flags) const {
    const Vector3 side(motion.x, 0, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    const float lift = allowStep && glm::length(side) > 1e-6f ? stepOffset_ : 0.0f;
    CollisionFlags f = CollisionFlags::None;
    Vector3 pos = start;
    float stepped = 0;
    if (up + lift > 0) {
      CollisionFlags upFlags = CollisionFlags::None;
      const Vector3 raised = Slide(pos, Vector3(0, up + lift, 0), Pass::Up, upFlags);
      const float rise = raised.y - pos.y;
      // Only a ceiling the real upward motion runs into counts as Above.
      if (HasFlag(upFlags, CollisionFlags::Above) && up > 0 && rise <= up + kTouch) f |= CollisionFlags::Above;
      stepped = std::max(0.0f, rise - up);
      pos = raised;
    }
    pos = Slide(pos, side, Pass::Side, f);
    // The ground under the walk had there been no lift.
    const float level = pos.y - halfHeight_ - radius_ - stepped - skin_;
    bool steep = false;
    float groundY = level;
    pos = Slide(pos, Vector3(0, -(down + stepped), 0), Pass::Down, f, &steep, &groundY);
    if (stepped > 0 && (steep || groundY > level + stepOffset_ + 0.01f)) return Run(start, motion, false, flags);
    flags = f;
    return pos;
  }

 private:
  Impl& world_;
  const Blockers& blockers_;
  mutable btCapsuleShape shape_;  // Bullet takes it by non-const pointer
  float radius_, halfHeight_, skin_, cosLimit_, stepOffset_;
};

}  // namespace

ShapeDesc CharacterController::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = 1;
  return d;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  PhysicsWorld* pw = PhysicsWorld::Current();
  ColliderPhysics* p = physics();
  if (!pw || !p || !p->world || !isActiveAndEnabled()) {
    Log::Error("CharacterController.Move called on inactive controller \"" + GetName() + "\"");
    return CollisionFlags::None;
  }
  if (!Finite(motion)) {
    Log::Error("CharacterController.Move: \"" + GetName() + "\" was given a motion that is not a number");
    return collisionFlags_;
  }
  const float dt = Time::deltaTime;
  if (glm::length(motion) < minMoveDistance) {
    velocity_ = Vector3(0);
    collisionFlags_ = CollisionFlags::None;
    return collisionFlags_;
  }
  Impl& w = pw->impl();
  w.SyncIfNeeded();

  Transform* t = transform();
  const Vector3 scale = glm::abs(t->lossyScale());
  const float r = std::max(std::abs(radius) * std::max(scale.x, scale.z), 1e-3f);
  const float length = std::max(std::abs(height) * scale.y, 2 * r);
  const float halfHeight = length * 0.5f - r;
  const float skin = std::max(skinWidth, 1e-3f);
  const float cosLimit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * 3.14159265f / 180.0f);
  const float step = std::clamp(stepOffset, 0.0f, length);

  const Blockers blockers{&w, this, p->object.get(), gameObject()->layer};
  const Mover mover(w, blockers, r, halfHeight, skin, cosLimit, step);

  const Vector3 before = t->position();
  const Vector3 centre = t->TransformPoint(center);
  Vector3 pos = mover.Recover(centre);
  CollisionFlags flags = CollisionFlags::None;
  pos = mover.Run(pos, motion, isGrounded(), flags);

  t->SetPosition(before + (pos - centre));
  collisionFlags_ = flags;
  velocity_ = dt > 0 ? (t->position() - before) / dt : Vector3(0);
  return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime;
  fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_;
  fallSpeed_ += Physics::gravity().y * dt;
  Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
  return isGrounded();
}

KESTREL_COMPONENT(CharacterController, Collider) {
  t.Field("slopeLimit", &CharacterController::slopeLimit);
  t.Field("stepOffset", &CharacterController::stepOffset);
  t.Field("skinWidth", &CharacterController::skinWidth);
  t.Field("minMoveDistance", &CharacterController::minMoveDistance);
  t.Field("center", &CharacterController::center);
  t.Field("radius", &CharacterController::radius);
  t.Field("height", &CharacterController::height);
}

}  // namespace engine
