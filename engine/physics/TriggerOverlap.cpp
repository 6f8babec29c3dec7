// Trigger pairs are answered by exact overlap tests of their shapes instead of Bullet's
// narrowphase: nothing reads contact points of a trigger, and a crowd's sight spheres meet
// thousands of colliders. A pair is tested again only when one side changed or is simulated;
// otherwise its last answer stands.
#include <algorithm>
#include <new>
#include <typeinfo>

#include "engine/physics/detail/Internal.h"

namespace engine {

using namespace detail;

namespace {

constexpr int kMaxTriggerParts = 64;  // parts of the other side, one answer bit each

// Holds a trigger pair's last answer in the pair's algorithm slot, so Bullet frees it with the
// pair. It makes no manifold.
class TriggerOverlapAlgorithm final : public btCollisionAlgorithm {
 public:
  explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

  std::uint64_t touching = 0;  // bit i: part i of the other side overlaps the trigger
  int parts = -1;              // part count when last tested; -1 before the first test
  // The shapes the pair was found answerable with: while they stay, it still is.
  const btCollisionShape* shape0 = nullptr;
  const btCollisionShape* shape1 = nullptr;
  int revision = -1;
  // The contact record of a single overlapping part, saving the lookup by key.
  ContactPair* record = nullptr;
};

bool IsOurs(const btCollisionAlgorithm* a) { return a && typeid(*a) == typeid(TriggerOverlapAlgorithm); }

void FreeAlgorithm(btBroadphasePair& pair, btDispatcher& d) {
  pair.m_algorithm->~btCollisionAlgorithm();
  d.freeCollisionAlgorithm(pair.m_algorithm);
  pair.m_algorithm = nullptr;
}

bool Round(ShapeDesc::Kind k) { return k == ShapeDesc::Kind::Sphere || k == ShapeDesc::Kind::Capsule; }

// Shape pairs with a closed form; the rest stay with Bullet.
bool Supported(ShapeDesc::Kind a, ShapeDesc::Kind b) {
  if (Round(a) && Round(b)) return true;
  return (a == ShapeDesc::Kind::Sphere && b == ShapeDesc::Kind::Box) ||
         (a == ShapeDesc::Kind::Box && b == ShapeDesc::Kind::Sphere);
}

// A sphere or capsule as its core segment and radius, in world space.
struct Swept {
  btVector3 p, q;
  btScalar r;
};

Swept SweptOf(const Geom& g, const btTransform& frame) {
  const btVector3 o = frame.getOrigin();
  if (g.kind == ShapeDesc::Kind::Sphere) return {o, o, g.radius};
  const btVector3 axis = frame.getBasis().getColumn(g.axis) * g.halfHeight;
  return {o - axis, o + axis, g.radius};
}

// Squared distance between two segments.
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  constexpr btScalar kEps = btScalar(1e-12);
  btScalar s = 0, t = 0;
  if (a <= kEps && e <= kEps) return r.dot(r);
  if (a <= kEps) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kEps) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kEps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  const btVector3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return gap.dot(gap);
}

bool SphereBoxOverlap(const Geom& sphere, const btTransform& sf, const Geom& box, const btTransform& bf) {
  const btVector3 local = bf.invXform(sf.getOrigin());
  const btVector3 nearest(btClamped(local.x(), -box.half.x, box.half.x), btClamped(local.y(), -box.half.y, box.half.y),
                          btClamped(local.z(), -box.half.z, box.half.z));
  return (local - nearest).length2() <= sphere.radius * sphere.radius;
}

bool Overlap(const Geom& a, const btTransform& fa, const Geom& b, const btTransform& fb) {
  if (Round(a.kind) && Round(b.kind)) {
    const Swept x = SweptOf(a, fa), y = SweptOf(b, fb);
    const btScalar reach = x.r + y.r;
    return SegmentDistance2(x.p, x.q, y.p, y.q) <= reach * reach;
  }
  if (a.kind == ShapeDesc::Kind::Sphere) return SphereBoxOverlap(a, fa, b, fb);
  return SphereBoxOverlap(b, fb, a, fa);
}

// The colliders behind the other side of a trigger pair, by part index.
int PartCount(const btCollisionObject* o, const ProxyInfo& info) {
  if (info.collider) return 1;
  const btCollisionShape* s = o->getCollisionShape();
  if (!s || !s->isCompound()) return -1;
  return static_cast<const btCompoundShape*>(s)->getNumChildShapes();
}

btTransform PartFrame(const btCollisionObject* o, const ProxyInfo& info, int i) {
  if (info.collider) return o->getWorldTransform();
  return o->getWorldTransform() * static_cast<const btCompoundShape*>(o->getCollisionShape())->getChildTransform(i);
}

}  // namespace

bool PhysicsWorld::Impl::TestTriggerPair(btBroadphasePair& pair, btCollisionDispatcher& d) {
  auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ProxyInfo* i0 = InfoOf(o0);
  const ProxyInfo* i1 = InfoOf(o1);
  // The trigger is a single collider; the other side may be a body's parts.
  bool ours = i0 && i1 && ((i0->collider && i0->trigger) || (i1->collider && i1->trigger));
  const bool swap = ours && !(i0->collider && i0->trigger);
  const btCollisionObject* self = swap ? o1 : o0;
  const btCollisionObject* other = swap ? o0 : o1;
  const ProxyInfo* si = swap ? i1 : i0;
  const ProxyInfo* oi = swap ? i0 : i1;
  int parts = ours ? PartCount(other, *oi) : -1;
  if (parts < 0 || parts > kMaxTriggerParts) ours = false;
  Collider* trigger = ours ? si->collider : nullptr;
  auto revisionOf = [&] {
    return oi->collider ? 0 : static_cast<const btCompoundShape*>(other->getCollisionShape())->getUpdateRevision();
  };
  auto* known = IsOurs(pair.m_algorithm) ? static_cast<TriggerOverlapAlgorithm*>(pair.m_algorithm) : nullptr;
  const bool sameShapes = ours && known && known->shape0 == o0->getCollisionShape() &&
                          known->shape1 == o1->getCollisionShape() && known->revision == revisionOf();
  if (ours && !sameShapes) {
    const ShapeDesc::Kind tk = trigger->phys_->geom.kind;
    for (int i = 0; i < parts && ours; ++i) {
      Collider* c = Resolve(other, i);
      ours = c && c->phys_ && Supported(tk, c->phys_->geom.kind);
    }
  }
  if (!ours) {
    if (IsOurs(pair.m_algorithm)) FreeAlgorithm(pair, d);
    return false;
  }
  if (pair.m_algorithm && !IsOurs(pair.m_algorithm)) FreeAlgorithm(pair, d);

  const bool needs = d.needsCollision(o0, o1);
  auto* algo = static_cast<TriggerOverlapAlgorithm*>(pair.m_algorithm);
  if (!algo) {
    // Bullet makes nothing for a pair it does not test yet.
    if (!needs) return true;
    btCollisionAlgorithmConstructionInfo ci;
    ci.m_dispatcher1 = &d;
    algo = new (d.allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm))) TriggerOverlapAlgorithm(ci);
    pair.m_algorithm = algo;
  }
  if (!sameShapes) {
    algo->shape0 = o0->getCollisionShape();
    algo->shape1 = o1->getCollisionShape();
    algo->revision = revisionOf();
    algo->parts = -1;
  }
  if (needs && (algo->parts != parts || !PairUnchanged(*i0, *i1))) {
    algo->parts = parts;
    algo->touching = 0;
    const Geom& tg = trigger->phys_->geom;
    const btTransform tf = self->getWorldTransform();
    for (int i = 0; i < parts; ++i) {
      Collider* c = Resolve(other, i);
      if (!CollidersMayTouch(trigger, c)) continue;
      if (Overlap(tg, tf, c->phys_->geom, PartFrame(other, *oi, i))) algo->touching |= std::uint64_t{1} << i;
    }
  }
  if (algo->touching) {
    const bool awake = o0->isActive() || o1->isActive();
    ContactPair** record = (algo->touching & (algo->touching - 1)) == 0 ? &algo->record : nullptr;
    for (int i = 0; i < algo->parts; ++i)
      if ((algo->touching >> i) & 1u)
        triggerHits.push_back(TriggerHit{si, oi, trigger, Resolve(other, i), record, awake});
  }
  return true;
}

void PhysicsWorld::Impl::ForgetTriggerAnswers(const btCollisionObject* only) {
  btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& p = pairs[i];
    if (!IsOurs(p.m_algorithm)) continue;
    if (only && p.m_pProxy0->m_clientObject != only && p.m_pProxy1->m_clientObject != only) continue;
    auto* algo = static_cast<TriggerOverlapAlgorithm*>(p.m_algorithm);
    algo->touching = 0;
    algo->parts = -1;
  }
}

}  // namespace engine
