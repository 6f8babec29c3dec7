/*
 * Answers ray, sweep and overlap queries against the current physics world and changes its global
 * settings and ignore rules. Queries check their input, bring moved transforms up to date, then
 * walk Bullet's broadphase with a callback that filters by layer mask and trigger rule before any
 * exact test. Rays are mostly solved by the engine's own shape formulas, while sweeps and overlaps
 * go through Bullet. Buffer-filling queries share one static scratch area, so they must not run at
 * the same time. Without a world, queries find nothing and the layer rules live in a fallback
 * table.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;
using Impl = PhysicsWorld::Impl;

namespace {

// Used when no world runs (tools, static set-up before the first world).
std::array<std::uint32_t, 32>& FallbackRows() {
  // Row a, bit b set means layers a and b ignore each other. The static array starts at zero, so
  // at first no pair is ignored.
  static std::array<std::uint32_t, 32> rows{};
  return rows;
}

// Null while no world runs, so callers test the result before using it.
Impl* Current() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? &w->impl() : nullptr;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

bool HitTriggers(const Impl* w, QueryTriggerInteraction q) {
  // The world's own setting is read only for UseGlobal; any value other than these two leaves
  // triggers out.
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w->hitTriggers);
}

// Wanted by a query: alive, on a masked layer, and not a trigger unless triggers count.
bool Wanted(const Collider* c, std::uint32_t mask, bool triggers) {
  // The layer and trigger flag come from the physics record, not from the component's fields, so a
  // query sees them as last synced.
  const ColliderPhysics* p = c->physics();
  return c->IsAlive() && (LayerBit(p->layer) & mask) && (triggers || !p->trigger);
}

// An unbounded query reaches just past everything in the world.
float Reach(const Impl* w, const Vector3& origin, float maxDistance) {
  // Finite limits pass unchanged. NaN would fall through to the search below, but PrepareRay has
  // turned it away by then.
  if (std::isfinite(maxDistance)) return maxDistance;
  btVector3 lo, hi;
  w->broadphase->getBroadphaseAabb(lo, hi);
  float farthest = 0;
  // The farthest of the eight corners bounds the whole world. For a world box from -10 to 10 on
  // each axis and an origin at its centre, the corner is 17.3 away and the reach is 18.3.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    farthest = std::max(farthest, glm::length(corner - origin));
  }
  return farthest + 1;
}

// For a ray, t is the distance along the unit direction. In a sweep it is a fraction of the path
// until Sweep multiplies it by the reach.
struct Hit {
  float t = 0;
  Vector3 normal{0, 0, 0};
  Collider* collider = nullptr;
};

// A miss leaves the caller's record empty, so a reused record never reports an earlier hit.
bool Miss(RaycastHit* out) {
  if (out) *out = RaycastHit{};
  return false;
}

// Nearer first; at equal distance the older collider first, so the same scene gives the same order.
bool CreatedBefore(const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }

void FillHit(RaycastHit& out, const Vector3& point, const Hit& h) {
  out.point = point;
  out.normal = h.normal;
  out.distance = h.t;
  out.collider = h.collider;
  Rigidbody* body = h.collider->physics()->body;
  out.rigidbody = body;
  // For a collider that belongs to a body this is the body's transform, even when the collider
  // sits on a child object.
  out.transform = body ? body->transform() : h.collider->transform();
}

// ---------------------------------------------------------------- rays

class RayQuery : public btBroadphaseRayCallback {
 public:
  // Nearest keeps the closest hit, Any settles for the first one found, and All stores each hit
  // unsorted.
  enum Mode { Nearest, Any, All };

  // The direction must have unit length, since hit parameters are used as distances. A given store
  // is cleared and filled in place, and has to outlive the query.
  RayQuery(const Vector3& origin, const Vector3& dir, float reach, std::uint32_t mask, bool triggers, Mode mode,
           std::vector<Hit>* store = nullptr)
      : o_(origin), d_(dir), reach_(reach), mask_(mask), triggers_(triggers), mode_(mode), all_(store ? *store : own_) {
    all_.clear();
    // Bullet's tree walk reads these fields for its box tests. A zero component gets a huge
    // inverse instead of a division by zero; direction (0, 0, -1) gives an inverse z of -1 with
    // sign 1.
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = reach;
  }

  void Run(const Impl& w) { w.broadphase->rayTest(ToBt(o_), ToBt(o_ + d_ * reach_), *this); }

  // Colliders of this body are passed through (a wheel's ray from inside its own hull).
  void Skip(const Rigidbody* body) { skip_ = body; }

  bool process(const btBroadphaseProxy* proxy) override {
    // After a hit in Any mode the remaining objects are dismissed without a shape test.
    if (mode_ == Any && found_) return false;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ProxyInfo* info = InfoOf(obj);
    // Rejects a whole object cheaply by the layers of its colliders. A compound may span several
    // layers, so each child is still checked by Wanted.
    if (!info || !(info->layers & mask_)) return true;
    if (skip_ && info->body == skip_) return true;
    // A set collider means the object has that one shape; otherwise its shape is a compound, and
    // each child carries its collider in the user pointer.
    if (info->collider) {
      if (Wanted(info->collider, mask_, triggers_)) Test(info->collider, obj, obj->getWorldTransform());
      return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      auto* c = static_cast<Collider*>(compound->getChildShape(i)->getUserPointer());
      // A child's place in the world is the body's transform times the child's own offset.
      if (c && Wanted(c, mask_, triggers_)) Test(c, obj, obj->getWorldTransform() * compound->getChildTransform(i));
    }
    return true;
  }

  bool found() const { return found_; }
  const Hit& best() const { return best_; }
  std::vector<Hit>& all() { return all_; }

 private:
  void Test(Collider* c, const btCollisionObject* obj, const btTransform& shapeWorld) {
    const ColliderPhysics& p = *c->physics();
    const Geom& g = p.geom;
    // Nearest mode shortens the ray to the best hit so far: after a hit at 4 on a ray of 100,
    // later shapes are tested only up to 4. All mode keeps the full reach.
    const float limit = (mode_ == All || !found_) ? reach_ : best_.t;
    const Vector3 lo = FromBt(shapeWorld.invXform(ToBt(o_)));
    // The basis is a pure rotation, so its transpose is its inverse. Lengths are kept, and a local
    // t is also a world distance.
    const Vector3 ld = FromBt(shapeWorld.getBasis().transpose() * ToBt(d_));
    float t = 0;
    Vector3 n(0);
    bool hit = false;
    bool local = true;
    switch (g.kind) {
      case ShapeDesc::Kind::Sphere: hit = RaySphere(lo, ld, g.radius, limit, t, n); break;
      case ShapeDesc::Kind::Box: hit = RayBox(lo, ld, g.half, limit, t, n); break;
      case ShapeDesc::Kind::Capsule: hit = RayCapsule(lo, ld, g.axis, g.halfHeight, g.radius, limit, t, n); break;
      case ShapeDesc::Kind::ConvexMesh:
        // Hull planes allow a direct test; a convex mesh without them falls through to Bullet's
        // ray test below.
        if (g.convex && !g.convex->planes.empty()) {
          hit = RayConvex(lo, ld, g.convex->planes, limit, t, n);
          break;
        }
        [[fallthrough]];
      case ShapeDesc::Kind::HeightField:
      case ShapeDesc::Kind::Mesh: {
        if (!p.shape) break;
        btVector3 from = ToBt(o_), to = ToBt(o_ + d_ * limit);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), p.shape.get(), shapeWorld, cb);
        // A zero normal has no direction to report, so such a hit is dropped.
        if (cb.hasHit() && cb.m_hitNormalWorld.length2() > 0) {
          hit = true;
          // Bullet reports a fraction of the segment, which was cut to the limit: 0.25 of a limit
          // of 20 is a distance of 5.
          t = cb.m_closestHitFraction * limit;
          n = Normalized(FromBt(cb.m_hitNormalWorld));
          // Bullet's normal is already in world space and must not be rotated again below.
          local = false;
        }
        break;
      }
      case ShapeDesc::Kind::None: break;
    }
    if (!hit) return;
    if (local) n = Normalized(FromBt(shapeWorld.getBasis() * ToBt(n)));
    Hit h{t, n, c};
    if (mode_ == All) {
      all_.push_back(h);
    } else if (!found_ || t < best_.t) {
      best_ = h;
    }
    found_ = true;
  }

  Vector3 o_, d_;
  const Rigidbody* skip_ = nullptr;
  float reach_;
  std::uint32_t mask_;
  bool triggers_;
  Mode mode_;
  bool found_ = false;
  Hit best_;
  std::vector<Hit> own_;
  // Refers to the caller's store or to own_, which has to be declared first so that it exists when
  // this is bound.
  std::vector<Hit>& all_;
};

// Checks and prepares a ray; false when it can hit nothing.
bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Impl*& w, Vector3& dir, float& reach) {
  // The outputs are usable only when this returns true. Zero, negative and NaN distances are
  // refused, while infinity is accepted and later replaced by Reach.
  w = Current();
  if (!w || !Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
  dir = Normalized(direction);
  // A zero direction has no unit vector, so it cannot be cast.
  if (dir == Vector3(0)) return false;
  // Must come before Reach, which measures the world's bounds and would otherwise use places that
  // objects have left.
  w->SyncIfNeeded();
  reach = Reach(w, origin, maxDistance);
  return reach > 0;
}

bool CastRay(const Vector3& origin, const Vector3& direction, RaycastHit* hitInfo, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
  Impl* w;
  Vector3 dir;
  float reach;
  if (!PrepareRay(origin, direction, maxDistance, w, dir, reach)) return Miss(hitInfo);
  // Without a hit record the caller only wants yes or no, so the query may stop testing at the
  // first hit.
  RayQuery query(origin, dir, reach, static_cast<std::uint32_t>(layerMask), HitTriggers(w, q),
                 hitInfo ? RayQuery::Nearest : RayQuery::Any);
  query.Run(*w);
  if (!query.found()) return Miss(hitInfo);
  if (hitInfo) FillHit(*hitInfo, origin + dir * query.best().t, query.best());
  return true;
}

// ---------------------------------------------------------------- shape casts

class SweepQuery : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepQuery(std::uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Works on whole objects before the exact sweep; addSingleResult repeats the test for the
    // single collider.
    const ProxyInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return info && (info->layers & mask_) && (triggers_ || !info->trigger);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // An index of -1 means Bullet gave no shape information.
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = Impl::Resolve(r.m_hitCollisionObject, index);
    // Touching at the very start counts as overlapping there, which casts do not report.
    if (!c || !Wanted(c, mask_, triggers_) || !(r.m_hitFraction > 0)) return m_closestHitFraction;
    hit.collider = c;
    hit.t = r.m_hitFraction;
    // Bullet may give the normal in the hit object's frame, in which case it is rotated into the
    // world.
    hit.normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    point = FromBt(r.m_hitPointLocal);
    // Lowering the closest fraction makes Bullet pass over anything farther, so the last accepted
    // hit is the nearest.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  Hit hit;
  Vector3 point{0, 0, 0};

 private:
  std::uint32_t mask_;
  bool triggers_;
};

// Moves the shape without turning it. The reported distance is how far its centre travels, while
// the point is where the surfaces touch, so the point is generally not centre + direction *
// distance.
bool Sweep(const btConvexShape& shape, const Quaternion& rot, const Vector3& center, const Vector3& direction,
           RaycastHit* hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  Impl* w;
  Vector3 dir;
  float reach;
  if (!Finite(center) || !PrepareRay(center, direction, maxDistance, w, dir, reach)) return Miss(hitInfo);
  SweepQuery query(static_cast<std::uint32_t>(layerMask), HitTriggers(w, q));
  btTransform from(ToBt(rot), ToBt(center)), to(ToBt(rot), ToBt(center + dir * reach));
  w->world->convexSweepTest(&shape, from, to, query, 0);
  if (!query.hit.collider) return Miss(hitInfo);
  if (hitInfo) {
    Hit h = query.hit;
    // Turns the fraction into a distance: 0.2 of a reach of 50 is 10.
    h.t *= reach;
    h.normal = Normalized(h.normal);
    if (glm::dot(h.normal, dir) > 0) h.normal = -h.normal;  // facing the caster
    FillHit(*hitInfo, query.point, h);
  }
  return true;
}

// A capsule between two sphere centres: its shape, rotation and middle. The shapes live on the
// stack, so a cast every step allocates nothing.
class CapsuleFrame {
 public:
  // Bullet's capsule stands along y and its height runs between the sphere centres. Points (0, 0,
  // 0) and (0, 2, 0) with radius 0.5 give height 2, centre (0, 1, 0) and a total length of 3.
  CapsuleFrame(const Vector3& p1, const Vector3& p2, float radius)
      : sphere_(std::max(radius, 1e-4f)),
        capsule_(std::max(radius, 1e-4f), glm::length(p2 - p1)),
        center((p1 + p2) * 0.5f) {
    const Vector3 axis = p2 - p1;
    const float len = glm::length(axis);
    // Points this close give no usable axis, so shape stays on the sphere and the rotation stays
    // identity.
    if (len < 1e-6f) return;
    shape = &capsule_;
    rot = FromToRotation(Vec3::up, axis / len);
  }
  // The shape pointer refers to a member of this same object, so a copy would point into the
  // original.
  CapsuleFrame(const CapsuleFrame&) = delete;
  CapsuleFrame& operator=(const CapsuleFrame&) = delete;

 private:
  btSphereShape sphere_;
  btCapsuleShape capsule_;

 public:
  btConvexShape* shape = &sphere_;
  Quaternion rot{1, 0, 0, 0};
  Vector3 center;
};

// ---------------------------------------------------------------- overlaps

class OverlapQuery : public btCollisionWorld::ContactResultCallback {
 public:
  // Results go straight into the caller's vector, which is cleared first. With first set, one
  // collider is enough.
  OverlapQuery(const btCollisionObject* self, std::uint32_t mask, bool triggers, bool first, std::vector<Collider*>& out)
      : found(out), self_(self), mask_(mask), triggers_(triggers), first_(first) {
    found.clear();
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Once one collider is found, no further object needs a contact test.
    if (first_ && !found.empty()) return false;
    const ProxyInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return info && (info->layers & mask_) && (triggers_ || !info->trigger);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can report points that are near but still apart; only touching or overlapping ones
    // count.
    if (cp.getDistance() > 0) return 0;
    // The probe may be on either side of the pair, so the other object and its shape index are
    // picked by comparison.
    const bool selfFirst = w0->getCollisionObject() == self_;
    const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = Impl::Resolve(other, selfFirst ? index1 : index0);
    // One collider can give several contact points, so it is added only if not yet in the list.
    if (c && Wanted(c, mask_, triggers_) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  std::vector<Collider*>& found;

 private:
  const btCollisionObject* self_;
  std::uint32_t mask_;
  bool triggers_;
  bool first_;
};

void OverlapInto(btCollisionShape& shape, const Quaternion& rot, const Vector3& center, int layerMask,
                 QueryTriggerInteraction q, bool first, std::vector<Collider*>& found) {
  // Cleared before the checks, so an early return leaves an empty list and not an earlier result.
  found.clear();
  Impl* w = Current();
  if (!w || !Finite(center)) return;
  w->SyncIfNeeded();
  // The probe is never added to the world; it lives on the stack for this one contact test.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(ToBt(rot), ToBt(center)));
  OverlapQuery query(&probe, static_cast<std::uint32_t>(layerMask), HitTriggers(w, q), first, found);
  w->world->contactTest(&probe, query);
}

// Uses a vector of its own, so it leaves the shared scratch alone.
std::vector<Collider*> Overlap(btCollisionShape& shape, const Quaternion& rot, const Vector3& center, int layerMask,
                               QueryTriggerInteraction q, bool first) {
  std::vector<Collider*> found;
  OverlapInto(shape, rot, center, layerMask, q, first, found);
  return found;
}

// Scratch kept between the buffer-filling queries, so a steady caller allocates nothing.
struct QueryScratch {
  std::vector<Hit> hits;
  std::vector<Collider*> found;
  std::vector<std::pair<float, Collider*>> byDistance;
};
QueryScratch& Scratch() {
  static QueryScratch scratch;
  return scratch;
}

}  // namespace

namespace detail {

// Casts a nearest-hit ray that ignores triggers and the skipped body's colliders. The direction
// must already have unit length, and transforms are not synced here, unlike in the public ray
// calls. The output is written only on a hit.
bool WheelRay(PhysicsWorld::Impl& w, const Vector3& origin, const Vector3& dir, float length, std::uint32_t mask,
              const Rigidbody* skip, WheelRayHit& out) {
  if (!Finite(origin) || !Finite(dir) || !(length > 0)) return false;
  RayQuery q(origin, dir, length, mask, false, RayQuery::Nearest);
  q.Skip(skip);
  q.Run(w);
  if (!q.found()) return false;
  out.distance = q.best().t;
  out.normal = q.best().normal;
  out.point = origin + dir * out.distance;
  out.collider = q.best().collider;
  return true;
}

}  // namespace detail

// ---------------------------------------------------------------- settings

Vector3 Physics::gravity() {
  Impl* w = Current();
  // With no world running, the default gravity is reported.
  return w ? w->gravity : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
  Impl* w = Current();
  if (!w) return;
  if (!Finite(g)) {
    Log::Error("Physics.gravity: not a finite vector");
    return;
  }
  w->gravity = g;
  w->world->setGravity(ToBt(g));
  // Each Bullet body holds its own gravity, so the new value is passed on to each. This follows
  // the world's setGravity, which can also write to bodies, so that those without gravity and
  // kinematic ones end at zero.
  for (Rigidbody* b : w->bodies) {
    BodyPhysics& p = *b->physics();
    p.body->setGravity(p.useGravity && !p.kinematic ? ToBt(g) : btVector3(0, 0, 0));
    // A sleeping body would stay where it is under the new gravity until something woke it.
    if (!p.kinematic) p.body->activate(true);
  }
}

bool Physics::queriesHitTriggers() {
  Impl* w = Current();
  // Triggers count by default when no world runs.
  return w ? w->hitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (Impl* w = Current()) w->hitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " + std::to_string(layer1) +
               " and " + std::to_string(layer2) + ")");
    return;
  }
  Impl* w = Current();
  auto& rows = w ? w->ignoreRows : FallbackRows();
  // The copy shows whether anything changed, so repeating a rule does not rebuild the pairs.
  const auto before = rows;
  const std::uint32_t bit2 = 1u << layer2;
  const std::uint32_t bit1 = 1u << layer1;
  if (ignore) {
    // Both rows are kept in step, so the order of the layers never matters: ignoring 9 and 11 sets
    // bit 11 in row 9 and bit 9 in row 11.
    rows[static_cast<size_t>(layer1)] |= bit2;
    rows[static_cast<size_t>(layer2)] |= bit1;
  } else {
    rows[static_cast<size_t>(layer1)] &= ~bit2;
    rows[static_cast<size_t>(layer2)] &= ~bit1;
  }
  // Pairs made under the old rule must not linger, and layers that meet again need theirs.
  if (w && rows != before) w->RefreshAllPairs();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  Impl* w = Current();
  const auto& rows = w ? w->ignoreRows : FallbackRows();
  // One row is enough, because IgnoreLayerCollision writes both.
  return (rows[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

// Records or removes the rule on both colliders, then makes the world apply it to pairs that
// already exist. Both must be in the same world. The records change first, because the pair
// refresh relies on them.
void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
  if (!Alive(collider1) || !Alive(collider2)) {
    Log::Error("Physics.IgnoreCollision: both colliders must exist");
    return;
  }
  ColliderPhysics* p1 = collider1->physics();
  ColliderPhysics* p2 = collider2->physics();
  if (!p1 || !p2 || !p1->world || p1->world != p2->world) {
    Log::Warning("Physics.IgnoreCollision: \"" + collider1->GetName() + "\" and \"" + collider2->GetName() +
                 "\" must both be enabled on active objects");
    return;
  }
  // A collider has no pair with itself, so this is a quiet no-op.
  if (collider1 == collider2) return;
  // Old entries go first in either case, so ignoring the same pair twice leaves one entry on each
  // side.
  auto drop = [](ColliderPhysics* p, Collider* other) {
    p->ignored.erase(std::remove_if(p->ignored.begin(), p->ignored.end(),
                                    [other](const auto& e) { return e.first.raw() == other; }),
                     p->ignored.end());
  };
  drop(p1, collider2);
  drop(p2, collider1);
  if (ignore) {
    p1->ignored.emplace_back(Ref<Collider>(collider2), p2->serial);
    p2->ignored.emplace_back(Ref<Collider>(collider1), p1->serial);
  }
  // The flag says whether any entry is left, so it stays set while another partner is still
  // ignored.
  p1->info.ignores = !p1->ignored.empty();
  p2->info.ignores = !p2->ignored.empty();
  for (ColliderPhysics* p : {p1, p2})
    if (p->part && p->body) p1->world->SyncDirectInfo(p->body);
  Impl* w = p1->world;
  w->TouchAll();  // the pair's rule changed: test it again
  // A collider that is part of a body is represented in Bullet by the body's object; any other has
  // an object of its own.
  auto objectOf = [](ColliderPhysics* p) -> const btCollisionObject* {
    if (p->part && p->body) return p->body->physics()->body.get();
    return p->object.get();
  };
  const btCollisionObject* o1 = objectOf(p1);
  const btCollisionObject* o2 = objectOf(p2);
  // The filter builds or refuses the pair again.
  w->RefreshPairs(const_cast<btCollisionObject*>(o1));
  if (!ignore) return;
  // Contacts found earlier could still push the pair apart, so they are cleared. A manifold
  // belongs to two Bullet objects, so for compounds this also clears contacts between their other
  // colliders, which the next collision detection finds again.
  int n = w->dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = w->dispatcher->getManifoldByIndexInternal(i);
    if ((m->getBody0() == o1 && m->getBody1() == o2) || (m->getBody0() == o2 && m->getBody1() == o1)) m->clearManifold();
  }
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
  // A missing collider, or one without a physics record, counts as not ignored and logs nothing.
  if (!Alive(collider1) || !Alive(collider2) || !collider1->physics() || !collider2->physics()) return false;
  return Impl::Ignored(collider1, collider2);
}

void Physics::SyncTransforms() {
  if (Impl* w = Current()) w->SyncGeometry();
}

// ---------------------------------------------------------------- rays

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return CastRay(origin, direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return CastRay(origin, direction, &hitInfo, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return CastRay(ray.origin, ray.direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return CastRay(ray.origin, ray.direction, &hitInfo, maxDistance, layerMask, q);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  Impl* w;
  Vector3 dir;
  float reach;
  if (!PrepareRay(origin, direction, maxDistance, w, dir, reach)) {
    // A refused ray must not leave the hits of an earlier call in the buffer.
    results.clear();
    return 0;
  }
  auto& hits = Scratch().hits;
  RayQuery query(origin, dir, reach, static_cast<std::uint32_t>(layerMask), HitTriggers(w, q), RayQuery::All, &hits);
  query.Run(*w);
  // The broadphase gives hits in no useful order. Hits at 2, 5 and 2 come out as 2, 2, 5, with the
  // lower instance id first among the equal ones.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.t != b.t) return a.t < b.t;
    return CreatedBefore(a.collider, b.collider);
  });
  // Resizing reuses the caller's capacity, so a buffer that has grown large enough is not
  // allocated again.
  results.resize(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) FillHit(results[i], origin + dir * hits[i].t, hits[i]);
  return static_cast<int>(results.size());
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
  return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  RaycastNonAlloc(origin, direction, out, maxDistance, layerMask, q);
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
  // The unnormalized difference serves as direction and its length as the limit: from (0, 0, 0) to
  // (0, 0, 5) casts along z up to 5. Equal points give length 0, which PrepareRay refuses.
  return CastRay(start, end - start, nullptr, glm::length(end - start), layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction q) {
  return CastRay(start, end - start, &hitInfo, glm::length(end - start), layerMask, q);
}

// ---------------------------------------------------------------- shape casts

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // Written as a negated comparison so that NaN fails along with negative radii.
  if (!(radius >= 0)) return Miss(&hitInfo);
  // A radius of zero is allowed and becomes a tiny sphere.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Sweep(sphere, Quaternion(1, 0, 0, 0), origin, direction, &hitInfo, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  if (!(radius >= 0)) return false;
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Sweep(sphere, Quaternion(1, 0, 0, 0), ray.origin, ray.direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, q);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The points are checked here because CapsuleFrame derives a rotation from them before Sweep
  // sees the centre.
  if (!(radius >= 0) || !Finite(point1) || !Finite(point2)) return false;
  CapsuleFrame f(point1, point2, radius);
  return Sweep(*f.shape, f.rot, f.center, direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // Unlike the overload without a record, a refused cast here also empties the caller's hit.
  if (!(radius >= 0) || !Finite(point1) || !Finite(point2)) return Miss(&hitInfo);
  CapsuleFrame f(point1, point2, radius);
  return Sweep(*f.shape, f.rot, f.center, direction, &hitInfo, maxDistance, layerMask, q);
}

// ---------------------------------------------------------------- overlaps

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  if (!(radius >= 0)) return false;
  btSphereShape sphere(std::max(radius, 1e-4f));
  // Stops at the first overlap, as only its existence matters.
  return !Overlap(sphere, Quaternion(1, 0, 0, 0), position, layerMask, q, true).empty();
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction q) {
  // Coinciding points are accepted; CapsuleFrame then tests a sphere.
  if (!(radius >= 0) || !Finite(start) || !Finite(end)) return false;
  CapsuleFrame f(start, end, radius);
  return !Overlap(*f.shape, f.rot, f.center, layerMask, q, true).empty();
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Ref<Collider>>& results,
                                   int layerMask, QueryTriggerInteraction q) {
  // Comes before the radius check, so a refused query also returns an empty buffer.
  results.clear();
  if (!(radius >= 0)) return 0;
  btSphereShape sphere(std::max(radius, 1e-4f));
  QueryScratch& scratch = Scratch();
  OverlapInto(sphere, Quaternion(1, 0, 0, 0), position, layerMask, q, false, scratch.found);
  auto& byDistance = scratch.byDistance;
  byDistance.clear();
  for (Collider* c : scratch.found) {
    // Squared distances sort the same way and need no root. A collider that contains the position
    // has its closest point there, so its distance is 0 and it sorts to the front.
    const Vector3 d = c->ClosestPoint(position) - position;
    byDistance.emplace_back(glm::dot(d, d), c);
  }
  std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return CreatedBefore(a.second, b.second);
  });
  // Only now are the raw pointers turned into references; the scratch lists themselves hold none.
  for (const auto& [d, c] : byDistance) results.emplace_back(c);
  return static_cast<int>(results.size());
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                  QueryTriggerInteraction q) {
  std::vector<Ref<Collider>> out;
  OverlapSphereNonAlloc(position, radius, out, layerMask, q);
  return out;
}

}  // namespace engine
