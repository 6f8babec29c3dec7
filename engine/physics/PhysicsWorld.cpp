/*
 * Keeps a Bullet dynamics world in step with the engine's colliders, bodies, hinges and wheels.
 * Registration builds a collider's shape and either adds it to the compound of the nearest body
 * above it or gives it a collision object of its own; new objects wait in a queue until a
 * synchronisation flushes them into Bullet. A step pulls in changed transforms and settings,
 * applies moves, velocities and forces, simulates once, then writes poses and velocities back. The
 * ProxyInfo records hung on Bullet objects carry the touch rules that the broadphase filter, the
 * dispatcher and the child-shape callback consult.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Mesh.h"
#include "engine/terrain/TerrainData.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;

namespace {

constexpr float kMinExtent = 1e-4f;  // keeps degenerate shapes usable by Bullet
// Bullet pads a convex hull outwards by its margin; this replaces the default of 0.04, so hull
// contacts begin closer to the real surface.
constexpr float kHullMargin = 0.005f;

// Exact comparison without a tolerance: the smallest move counts as a change, and only a pose
// written again with the same numbers is skipped.
bool SamePose(const btTransform& a, const btTransform& b) { return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis(); }

// Dropping the sign gives a mirrored object the same shape as an unmirrored one: scale (-2, 1, 1)
// is used as (2, 1, 1).
Vector3 AbsScale(const Transform* t) { return glm::abs(t->lossyScale()); }


// Folds the addresses of the ancestors, without t itself, into one number. The mix depends on
// order, so reparenting at any height shows up as a different hash, and SyncMovedTransform can
// skip the costly FindHome while the hash stays the same. A root gives 0.
size_t ChainHash(const Transform* t) {
  size_t h = 0;
  for (const Transform* p = t->parent(); p; p = p->parent())
    h ^= std::hash<const void*>()(p) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// BuildShape stores the collider in the shape's user pointer. A body's compound has none set, so
// it gives null here and callers must look at its children or at the object's ProxyInfo.
Collider* ColliderOfShape(const btCollisionShape* s) { return s ? static_cast<Collider*>(s->getUserPointer()) : nullptr; }

// The collider behind a wrapper: the shape's own collider, else the nearest parent wrapper's
// (a triangle of a mesh), else the object's.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
  for (const btCollisionObjectWrapper* at = w; at; at = at->m_parent)
    if (Collider* c = ColliderOfShape(at->getCollisionShape())) return c;
  // Reached when no shape on the way up names a collider; for a body wearing its compound the info
  // has no collider either, so the result can still be null.
  const ProxyInfo* info = InfoOf(w ? w->getCollisionObject() : nullptr);
  return info ? info->collider : nullptr;
}

// A compound passes the broadphase on the union of its parts' layers, which is too generous for a
// single part. Bullet asks here for two child shapes at a time, and the exact layers and ignores
// of the two colliders decide. Shapes that lead to no registered collider are let through.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  Collider* a = ColliderOfShape(s0);
  Collider* b = ColliderOfShape(s1);
  if (!a || !b || !a->physics() || !b->physics()) return true;
  PhysicsWorld::Impl* w = a->physics()->world;
  return !w || w->CollidersMayTouch(a, b);
}

// Replaces the friction and bounce Bullet worked out with the values of the two colliders,
// combined by their materials' own modes. A side without a collider counts as one with default
// MaterialValues. Bullet calls this for objects that carry CF_CUSTOM_MATERIAL_CALLBACK.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  Collider* a = ColliderOfWrapper(w0);
  Collider* b = ColliderOfWrapper(w1);
  MaterialValues ma = a && a->physics() ? a->physics()->material : MaterialValues{};
  MaterialValues mb = b && b->physics() ? b->physics()->material : MaterialValues{};
  cp.m_combinedFriction = PhysicMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::Combine(ma.bounce, ma.bounceCombine, mb.bounce, mb.bounceCombine);
  return true;
}

// These hooks are globals of Bullet, shared by every world in the process. Installing them again
// for a second world changes nothing, because the functions keep no world of their own and reach
// it through the colliders.
void InstallCallbacks() {
  gContactAddedCallback = &ContactAdded;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// Pairs are made only where the whole pair rule lets them touch (bodies, triggers, layers,
// ignores) and, for a trigger, where a component behind either side could act on the other.
// Whatever changes a rule rebuilds the pairs of the objects it concerns.
class EngineFilter : public btOverlapFilterCallback {
 public:
  explicit EngineFilter(const PhysicsWorld::Impl* world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Bullet's own group and mask test has to be repeated, since a custom filter callback replaces
    // it instead of adding to it.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // An object without a ProxyInfo is outside the engine's rules, so its pairs are left to
    // Bullet.
    if (!a || !b) return true;
    if (!world_->ProxiesMayTouch(a, b)) return false;
    return !(a->trigger || b->trigger) || world_->TriggerPairWanted(*a, *b);
  }

 private:
  const PhysicsWorld::Impl* world_;
};

// Gives the weight RebuildMass uses to spread a body's mass over its parts. Kinds that enclose no
// measurable space count as 0, as does a convex mesh without hull data; if all parts come to 0 the
// mass is split evenly instead.
float Volume(const Geom& g) {
  constexpr float kPi = 3.14159265358979f;
  switch (g.kind) {
    case ShapeDesc::Kind::Sphere: return 4.0f / 3.0f * kPi * g.radius * g.radius * g.radius;
    case ShapeDesc::Kind::Box: return 8.0f * g.half.x * g.half.y * g.half.z;
    case ShapeDesc::Kind::Capsule:
      return kPi * g.radius * g.radius * 2.0f * g.halfHeight + 4.0f / 3.0f * kPi * g.radius * g.radius * g.radius;
    case ShapeDesc::Kind::ConvexMesh: {
      if (!g.convex) return 0;
      float v = 0;
      const auto& t = g.convex->triangles;
      // Sums signed tetrahedra between the origin and each triangle; parts outside the hull cancel
      // out. For the corners (1,0,0), (0,1,0), (0,0,1) the triple product is 1, so that face adds
      // 1/6, and the three faces through the origin add 0.
      for (size_t i = 0; i + 2 < t.size(); i += 3) v += glm::dot(t[i], glm::cross(t[i + 1], t[i + 2])) / 6.0f;
      return std::abs(v);
    }
    default: return 0;
  }
}

// Turns a point cloud into hull vertices, outward face planes and a triangle list. Fewer than four
// points cannot enclose space, so they come back as bare vertices, with no planes or triangles.
// Callers must also expect an empty vertex list when Bullet finds no hull.
std::shared_ptr<ConvexData> BuildHull(const std::vector<Vector3>& points) {
  auto data = std::make_shared<ConvexData>();
  if (points.size() < 4) {
    data->vertices = points;
    return data;
  }
  btConvexHullComputer hull;
  hull.compute(&points[0].x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0, 0);
  for (int i = 0; i < hull.vertices.size(); ++i) data->vertices.push_back(FromBt(hull.vertices[i]));
  if (data->vertices.empty()) return data;
  // The average of the hull's vertices lies inside the hull, which makes it a reference point for
  // telling outward from inward on each face.
  Vector3 centroid(0);
  for (const auto& v : data->vertices) centroid += v;
  centroid /= static_cast<float>(data->vertices.size());
  for (int f = 0; f < hull.faces.size(); ++f) {
    std::vector<Vector3> poly;
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    const btConvexHullComputer::Edge* e = first;
    // Follows the linked edges once around the face. The limit of 1024 corners ends the walk even
    // if the edges do not lead back to the first one.
    do {
      poly.push_back(FromBt(hull.vertices[e->getSourceVertex()]));
      e = e->getNextEdgeOfFace();
    } while (e != first && poly.size() < 1024);
    if (poly.size() < 3) continue;
    Vector3 n(0);
    // Summing the cross products of the whole fan gives a usable normal even when the first three
    // corners lie almost on a line. A face whose sum stays near zero has no area and is dropped
    // before the division in normalize.
    for (size_t i = 1; i + 1 < poly.size(); ++i) n += glm::cross(poly[i] - poly[0], poly[i + 1] - poly[0]);
    if (glm::length(n) < 1e-12f) continue;
    n = glm::normalize(n);
    // A normal pointing towards the centroid faces inward. The corners are reversed together with
    // it, so that the triangles' winding keeps matching the plane.
    if (glm::dot(n, poly[0] - centroid) < 0) {
      n = -n;
      std::reverse(poly.begin(), poly.end());
    }
    // A plane is stored as a normal n and a distance d, with points inside satisfying dot(n, x) <=
    // d. The +x face of a unit cube around the origin becomes (1,0,0) and 0.5.
    data->planes.emplace_back(n, glm::dot(n, poly[0]));
    // Fans the polygon out from its first corner: a face with n corners yields n - 2 triangles, so
    // a quad gives (0,1,2) and (0,2,3).
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      data->triangles.push_back(poly[0]);
      data->triangles.push_back(poly[i]);
      data->triangles.push_back(poly[i + 1]);
    }
  }
  if (data->planes.size() < 4) data->planes.clear();  // flat: no inside
  return data;
}

}  // namespace

// ---------------------------------------------------------------- Bullet hooks

class EngineDispatcher : public btCollisionDispatcher {
 public:
  EngineDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* world)
      : btCollisionDispatcher(config), world_(world) {}

  // Asks the touch rule again in the narrow phase, because a pair made earlier may outlive the
  // rule that allowed it: a body that loses a layer, for example, keeps its old pairs. Bullet's
  // own test comes first and already turns away two objects that are both inactive.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const ProxyInfo* ia = InfoOf(a);
    const ProxyInfo* ib = InfoOf(b);
    return !ia || !ib || world_->ProxiesMayTouch(ia, ib);
  }
  void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info, btDispatcher* d) override {
    // Emptied before the first pair is visited, so hits of an earlier dispatch do not carry over
    // into this one.
    world_->triggerHits.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, d);
  }
  // Bullet's base test refuses a response for objects marked CF_NO_CONTACT_RESPONSE, which is how
  // triggers detect without pushing. What remains must still pass the same rule as needsCollision.
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsResponse(a, b)) return false;
    const ProxyInfo* ia = InfoOf(a);
    const ProxyInfo* ib = InfoOf(b);
    return !ia || !ib || world_->ProxiesMayTouch(ia, ib);
  }

  // A pair already tested whose objects stayed as they were keeps its contact points: a crowd's
  // sight spheres overlap thousands of colliders that mostly stand still.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    // The casts to EngineDispatcher hold because the Impl constructor installs this callback on
    // that type alone. A pair that TestTriggerPair claims must not go on to the normal narrow
    // phase.
    if (static_cast<EngineDispatcher&>(d).world_->TestTriggerPair(pair, d)) return;
    // A pair without an algorithm has not been through the default callback yet, which creates
    // one, so it may not be skipped however still its objects are. UseShape relies on this:
    // cleaning a proxy's pairs frees their algorithms and so forces a new test.
    if (pair.m_algorithm) {
      const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
      const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
      if (a && b && static_cast<EngineDispatcher&>(d).world_->PairUnchanged(*a, *b)) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
  }

 private:
  PhysicsWorld::Impl* world_;
};

// Defined here, where the Bullet types behind its owning pointers are complete and can be deleted.
MeshData::~MeshData() = default;

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
// Impl has to be a complete type where its unique_ptr is destroyed, and here it is.
PhysicsWorld::~PhysicsWorld() = default;

// Returns null while no World is current, so callers have to check.
PhysicsWorld* PhysicsWorld::Current() {
  World* w = World::Current();
  return w ? &w->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::SyncTransforms() { impl_->SyncGeometry(); }
int PhysicsWorld::PairCount() {
  impl_->SyncIfNeeded();
  return impl_->broadphase->getOverlappingPairCache()->getNumOverlappingPairs();
}
double PhysicsWorld::StepSeconds() const { return impl_->stepSeconds; }
double PhysicsWorld::WheelSeconds() const { return impl_->wheelSeconds; }
void PhysicsWorld::SetWheelTiming(bool on) { impl_->timeWheels = on; }
// Reports broadphase partners, whose bounds overlap, not colliders proven to touch. For a body
// without a direct collider all of its parts are listed, even those far from c. A null collider or
// one from another world gives an empty list.
std::vector<Collider*> PhysicsWorld::PairedWith(const Collider* c) {
  impl_->SyncIfNeeded();
  std::vector<Collider*> out;
  const ColliderPhysics* p = c ? c->physics() : nullptr;
  if (!p || p->world != impl_.get()) return out;
  // A part has no collision object of its own; its pairs are filed under the body's object. A part
  // with no body, or a collider with no shape, leaves nothing to look up.
  const btCollisionObject* self =
      p->part && p->body ? static_cast<const btCollisionObject*>(p->body->physics()->body.get()) : p->object.get();
  if (!self) return out;
  btOverlappingPairCache* cache = impl_->broadphase->getOverlappingPairCache();
  const btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    const btCollisionObject* other = o0 == self ? o1 : (o1 == self ? o0 : nullptr);
    const ProxyInfo* info = InfoOf(other);
    if (!info) continue;
    if (info->collider) out.push_back(info->collider);
    else if (info->body && info->body->physics())
      for (Collider* part : info->body->physics()->parts) out.push_back(part);
  }
  return out;
}
// Brings pending changes in first, so that a query made directly on Bullet sees the scene as it is
// now. The reference belongs to this world and ends with it.
btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  impl_->SyncIfNeeded();
  return *impl_->world;
}

PhysicsWorld::Impl::Impl(PhysicsWorld* owner) : self(owner) {
  InstallCallbacks();
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<EngineDispatcher>(config.get(), this);
  // Installed before the first pair can be dispatched; with Bullet's default callback trigger
  // pairs would not reach TestTriggerPair.
  dispatcher->setNearCallback(&EngineDispatcher::NearCallback);
  broadphase = std::make_unique<btDbvtBroadphase>();
  filter = std::make_unique<EngineFilter>(this);
  // The filter has to be in place before any object enters, since a pair is judged at the moment
  // it is created.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(ToBt(gravity));
  // Static objects are moved by hand (with their bounds); the rest update themselves.
  world->setForceUpdateAllAabbs(false);
  // Slow impacts do not bounce.
  world->getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
}

PhysicsWorld::Impl::~Impl() {
  // Colliders and bodies may outlive this world (they are freed with their objects later):
  // take everything out of Bullet and forget the world.
  for (HingeJoint* h : hinges) {
    // Joints refer to Bullet bodies, so they go before the bodies are freed further down.
    DropHinge(h);
    h->state().world = nullptr;
  }
  hinges.clear();
  for (Rigidbody* b : bodies) {
    BodyPhysics& p = *b->phys_;
    // A body still waiting in the queue was not added yet and must not be removed from Bullet.
    if (p.body && p.body->isInWorld()) world->removeRigidBody(p.body.get());
    // The queue is cleared as a whole below, so a slot number kept here would point into nothing.
    p.pending = kNoSlot;
    p.body.reset();
    p.compound.reset();
    p.parts.clear();
    p.followers.clear();
    p.world = nullptr;
  }
  for (Collider* c : colliders) {
    ColliderPhysics& p = *c->phys_;
    if (p.object && p.object->getBroadphaseHandle()) world->removeCollisionObject(p.object.get());
    p.pending = kNoSlot;
    p.object.reset();
    p.shape.reset();
    p.geom = Geom{};
    p.body = nullptr;
    p.part = false;
    p.orphan = false;
    p.ignored.clear();
    p.world = nullptr;
  }
  for (WheelCollider* w : wheels) w->state().world = nullptr;
  wheels.clear();
  bodies.clear();
  colliders.clear();
  orphans.clear();
  pending.clear();
  massDirty.clear();
  users.clear();
  pairIndex.clear();
  freePairs.clear();
  pairPool.clear();
  // Destroyed explicitly ahead of the other members, because the Bullet world still uses the
  // dispatcher, broadphase and solver it was built with.
  world.reset();
}

// Tells whether some layer in a may meet some layer in b; a set bit in ignoreRows[layer] rules
// that layer out. With a = 0b0101, layers 0 and 2 are tried, since bits & (bits - 1) clears the
// lowest bit each round. If b is 0b0010 and only row 0 ignores layer 1, layer 2 still returns
// true. An empty mask on either side gives false.
bool PhysicsWorld::Impl::AnyLayerPair(std::uint32_t a, std::uint32_t b) const {
  for (std::uint32_t bits = a; bits; bits &= bits - 1) {
    int layer = __builtin_ctz(bits);
    if (b & ~ignoreRows[static_cast<size_t>(layer)]) return true;
  }
  return false;
}

// An ignore is recorded on both sides, so one empty list already answers no and a single list
// needs scanning. The serial has to match as well: AddCollider hands out a new one at each
// registration, so an entry made for an earlier registration, or for another collider at the same
// address, no longer counts.
bool PhysicsWorld::Impl::Ignored(const Collider* a, const Collider* b) {
  const ColliderPhysics* pa = a->phys_.get();
  const ColliderPhysics* pb = b->phys_.get();
  if (!pa || !pb || pa->ignored.empty() || pb->ignored.empty()) return false;
  for (const auto& [other, serial] : pa->ignored)
    if (other.raw() == b && serial == pb->serial) return true;
  return false;
}

// The common rule behind filter, dispatcher and child callback. Two shapes of one body do not
// meet, nor do two fixed objects, and a solid pair needs at least one dynamic side, so two
// kinematic bodies pass through each other unless one is a trigger. Layers and ignores are exact
// when both sides stand for one collider; otherwise the layer unions give a generous answer that
// ChildPairAllowed narrows down later.
bool PhysicsWorld::Impl::ProxiesMayTouch(const ProxyInfo* a, const ProxyInfo* b) const {
  if (a->body && a->body == b->body) return false;
  if (!a->body && !b->body && !a->mover && !b->mover) return false;
  if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
  if (a->collider && b->collider)
    return LayersCollide(a->layer, b->layer) && !((a->ignores && b->ignores) && Ignored(a->collider, b->collider));
  return AnyLayerPair(a->layers, b->layers);
}

bool PhysicsWorld::Impl::CollidersMayTouch(const Collider* a, const Collider* b) const {
  return ProxiesMayTouch(&a->phys_->info, &b->phys_->info);
}

// Empties contact points but leaves the manifolds themselves with Bullet. Null means all objects;
// otherwise just the manifolds in which the given object is one of the two sides.
void PhysicsWorld::Impl::ClearManifolds(const btCollisionObject* only) {
  if (!only) TouchAll();
  else if (const ProxyInfo* info = InfoOf(only)) Touch(*info);
  ForgetTriggerAnswers(only);
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (!only || m->getBody0() == only || m->getBody1() == only) m->clearManifold();
  }
}

void PhysicsWorld::Impl::RefreshPairs(btCollisionObject* o) {
  if (!o || !o->getBroadphaseHandle()) return;  // still waiting to enter: filtered when it does
  // Gives the object a new broadphase proxy, which throws its old pairs away and makes Bullet ask
  // the filter about each neighbour again. Updating the bounds alone would keep pairs the new
  // rules forbid and would not reconsider refused ones.
  world->refreshBroadphaseProxy(o);
  world->updateSingleAabb(o);
  if (const ProxyInfo* info = InfoOf(o)) Touch(*info);
}

void PhysicsWorld::Impl::RefreshAllPairs() {
  btCollisionObjectArray& all = world->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) RefreshPairs(all[i]);
}

// Counts the components that could react to this collider: those on its own object plus those on
// its body's object. A body on the same object is not counted twice.
size_t PhysicsWorld::Impl::ListenerCount(const Collider* c) {
  const GameObject* own = c->gameObject();
  size_t n = own->components().size();
  const Rigidbody* body = c->phys_->body;
  if (body && body->gameObject() != own) n += body->gameObject()->components().size();
  return n;
}

// A trigger pair is admitted depending on the components behind it, so a changed count makes old
// answers doubtful. The value ~0 stands for no count taken yet; in that case the number is just
// recorded. Later changes raise the epoch and have the object's pairs filtered again.
void PhysicsWorld::Impl::NoteListenerCount(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  const size_t n = ListenerCount(c);
  if (n == p.admitCount) return;
  const bool known = p.admitCount != ~size_t{0};
  p.admitCount = n;
  if (!known) return;
  // A component came or went on either side: admission answers are worked out again.
  ++admissionEpoch;
  RefreshPairs(p.part && p.body ? static_cast<btCollisionObject*>(p.body->phys_->body.get()) : p.object.get());
}

// Finds the collider behind a contact. When the info names none, the body wears its compound, so
// the cast holds; RebuildMass, Detach and RemoveCollider keep shape and info.collider in step for
// this reason. The index picks the child, an unusable index is still clear with a single child,
// and otherwise the answer is null.
Collider* PhysicsWorld::Impl::Resolve(const btCollisionObject* obj, int index) {
  const ProxyInfo* info = InfoOf(obj);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
  int n = compound->getNumChildShapes();
  if (index >= 0 && index < n) return ColliderOfShape(compound->getChildShape(index));
  if (n == 1) return ColliderOfShape(compound->getChildShape(0));
  return nullptr;
}

// Without a shared material the defaults of MaterialValues apply.
MaterialValues PhysicsWorld::Impl::MaterialOf(const Collider* c) const {
  MaterialValues m;
  if (const PhysicMaterial* mat = c->sharedMaterial.get()) {
    m.friction = mat->dynamicFriction;
    m.bounce = mat->bounciness;
    m.frictionCombine = mat->frictionCombine;
    m.bounceCombine = mat->bounceCombine;
  }
  return m;
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::Impl::FindHome(Collider* c) const {
  for (Transform* t = c->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!go) continue;
    for (const auto& comp : go->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->IsAlive() && rb->phys_ && rb->phys_->world == this) return rb;
    }
  }
  return nullptr;
}

// Does nothing for a collider that is already registered. The record in applied gets the same
// index as the entry in colliders, and the two arrays must keep matching. The shape is built
// before Attach, which needs it to choose between a body part and an object of its own.
void PhysicsWorld::Impl::AddCollider(Collider* c) {
  if (!c->phys_) c->phys_ = std::make_unique<ColliderPhysics>();
  ColliderPhysics& p = *c->phys_;
  if (p.world) return;
  p.owner = c;
  p.transform = c->transform();
  p.world = this;
  p.serial = ++nextSerial;
  p.index = colliders.size();
  colliders.push_back(c);
  applied.emplace_back();
  applied.back().collider = c;
  applied.back().object = c->gameObject();
  users[p.transform].colliders.push_back(c);
  p.transform->physicsUsers++;
  p.layer = c->gameObject()->layer;
  p.trigger = c->isTrigger;
  p.material = MaterialOf(c);
  p.chain = ChainHash(p.transform);
  BuildShape(c, c->Describe(), AbsScale(p.transform));
  Attach(c);
  NoteApplied(c);
}

// Handles three states: an orphan has already lost body and object in RemoveBody, a dying collider
// is unhooked without reading transforms, and a live one goes through Detach. The shape is freed
// at the end, so by then no compound or Bullet object may refer to it.
void PhysicsWorld::Impl::RemoveCollider(Collider* c, bool dying) {
  ColliderPhysics& p = *c->phys_;
  if (p.world != this) return;
  if (p.orphan) {
    orphans.erase(std::remove(orphans.begin(), orphans.end(), c), orphans.end());
    p.orphan = false;
  } else if (dying) {
    // The objects may be half gone: touch neither transforms nor other components' objects.
    if (p.part && p.body) {
      BodyPhysics& bp = *p.body->phys_;
      if (bp.info.collider == c) {
        // The body may be wearing this very shape directly. It has to change to the compound
        // before the shape is freed below.
        UseShape(p.body, bp.compound.get());
        bp.info.collider = nullptr;
        SyncDirectInfo(p.body);
      }
      // Counts down because Bullet fills the gap with the last child; going backwards, that child
      // has already been checked.
      for (int i = bp.compound->getNumChildShapes() - 1; i >= 0; --i)
        if (bp.compound->getChildShape(i) == p.shape.get()) bp.compound->removeChildShapeByIndex(i);
      bp.parts.erase(std::remove(bp.parts.begin(), bp.parts.end(), c), bp.parts.end());
      // Detach rebuilds the mass at once, but that reads transforms, so for a dying object it
      // waits until the next synchronisation.
      MarkMassDirty(p.body);
    } else {
      RemoveOwnObject(c);
      if (p.body) {
        auto& f = p.body->phys_->followers;
        f.erase(std::remove(f.begin(), f.end(), c), f.end());
      }
    }
    p.part = false;
    p.body = nullptr;
  } else {
    Detach(c);
    p.transform->physicsUsers--;
  }
  // Ignores are kept on both sides, so the partners' entries for c are removed too. Their cached
  // ignores flag follows the list, and if the partner is a body part its body's copy is refreshed.
  for (auto& [other, serial] : p.ignored) {
    if (Collider* o = other.get(); o && o->phys_) {
      auto& list = o->phys_->ignored;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& e) { return e.first.raw() == c; }), list.end());
      o->phys_->info.ignores = !list.empty();
      if (o->phys_->part && o->phys_->body) SyncDirectInfo(o->phys_->body);
    }
  }
  p.ignored.clear();
  p.info.ignores = false;
  if (auto it = users.find(p.transform); it != users.end()) {
    auto& list = it->second.colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    if (list.empty() && it->second.bodies.empty()) users.erase(it);
  }
  // Fills the gap with the last entry instead of shifting the rest. colliders and applied must do
  // so together, and the moved collider learns its new index. If c is itself the last one, it is
  // copied onto itself and popped.
  Collider* last = colliders.back();
  colliders[p.index] = last;
  applied[p.index] = applied.back();
  last->phys_->index = p.index;
  colliders.pop_back();
  applied.pop_back();
  p.object.reset();
  p.shape.reset();
  p.geom = Geom{};
  p.world = nullptr;
}

// Decides how a collider lives in Bullet: as a child of its body's compound, or on a collision
// object of its own that follows the body as a kinematic one or stays static without a body. The
// collider must be detached or new, since its info is reset from scratch; the record stays at the
// same address, which Bullet objects point to.
void PhysicsWorld::Impl::Attach(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  Rigidbody* home = FindHome(c);
  p.body = home;
  p.info = ProxyInfo{};
  p.info.collider = c;
  p.info.body = home;
  p.info.layers = LayerBit(p.layer);
  p.info.trigger = p.trigger;
  p.info.layer = p.layer;
  p.info.ignores = !p.ignored.empty();
  // A character controller moves itself: never part of a body, and kinematic on its own.
  p.info.mover = dynamic_cast<const CharacterController*>(c) != nullptr;
  // Bullet cannot simulate triangle meshes and height fields as moving bodies. They stay out of
  // the compound and become followers, just as triggers do.
  const bool concave = p.desc.kind == ShapeDesc::Kind::Mesh || p.desc.kind == ShapeDesc::Kind::HeightField;
  if (home && !p.trigger && !concave && p.shape && !p.info.mover) {
    BodyPhysics& bp = *home->phys_;
    p.part = true;
    p.info.dynamic = !bp.kinematic;
    bp.parts.push_back(c);
    // The identity pose is a placeholder; RebuildMass below computes the real one relative to the
    // centre of mass.
    bp.compound->addChildShape(btTransform::getIdentity(), p.shape.get());
    UpdateBodyLayers(home);
    RebuildMass(home);
  } else {
    p.part = false;
    if (home) home->phys_->followers.push_back(c);
    AddOwnObject(c);
  }
  NoteApplied(c);
}

// Undoes Attach for either form. It finds the compound child by its shape pointer, so it has to
// run before BuildShape replaces p.shape. The collider keeps its registration and can be attached
// again straight away.
void PhysicsWorld::Impl::Detach(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  if (p.part && p.body) {
    Rigidbody* home = p.body;
    BodyPhysics& bp = *home->phys_;
    if (bp.info.collider == c) {
      UseShape(home, bp.compound.get());
      bp.info.collider = nullptr;
    }
    for (int i = bp.compound->getNumChildShapes() - 1; i >= 0; --i)
      if (bp.compound->getChildShape(i) == p.shape.get()) bp.compound->removeChildShapeByIndex(i);
    bp.parts.erase(std::remove(bp.parts.begin(), bp.parts.end(), c), bp.parts.end());
    p.part = false;
    p.body = nullptr;
    UpdateBodyLayers(home);
    RebuildMass(home);
  } else {
    RemoveOwnObject(c);
    if (p.body) {
      auto& f = p.body->phys_->followers;
      f.erase(std::remove(f.begin(), f.end(), c), f.end());
    }
    p.body = nullptr;
  }
  NoteApplied(c);
}

// A collider without a usable shape gets no object and simply has no presence in Bullet. The new
// object is set up and posed here but enters the world later, in FlushPending.
void PhysicsWorld::Impl::AddOwnObject(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  if (!p.shape) return;
  p.object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = p.object.get();
  o->setCollisionShape(p.shape.get());
  o->setUserPointer(&p.info);
  // Bullet calls ContactAdded for flagged objects; without the flag contacts would use Bullet's
  // own friction instead of the materials.
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  const bool moves = p.body || p.info.mover;
  flags |= moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o->setCollisionFlags(flags);
  SetOwnPose(c);
  // Something moved by hand must stay awake to affect the bodies it touches, while a static object
  // can rest from the start.
  o->forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  QueueForBullet(nullptr, c);
}

void PhysicsWorld::Impl::RemoveOwnObject(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  if (!p.object) return;
  // An object has a broadphase handle once it has entered the world; before that it exists only in
  // the queue, and its slot there has to be blanked.
  if (p.object->getBroadphaseHandle()) world->removeCollisionObject(p.object.get());
  else Unqueue(p.pending);
  p.object.reset();
}

// The pose holds position and rotation alone, since the scale is already built into the shape. Bad
// numbers are logged and leave the old pose. Bounds are updated by hand because the world does not
// do so for static objects.
void PhysicsWorld::Impl::SetOwnPose(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  if (!p.object) return;
  Transform* t = p.transform;
  Vector3 pos = t->TransformPoint(p.desc.center);
  Quaternion rot = t->rotation();
  if (!Finite(pos) || !Finite(rot)) {
    Log::Error("Physics: \"" + c->GetName() + "\" has a position or rotation that is not a number; its collider stays where it was");
    return;
  }
  btTransform bt = ToBt(pos, rot);
  if (SamePose(p.object->getWorldTransform(), bt)) return;
  p.object->setWorldTransform(bt);
  p.object->setInterpolationWorldTransform(bt);
  Touch(p.info);
  if (p.object->getBroadphaseHandle()) world->updateSingleAabb(p.object.get());
}

// Returns the triangle data for a mesh, shared by all colliders that use it and kept unscaled. The
// cache holds it weakly, so the data goes away with its last user. Null means a dead, invalid or
// empty mesh.
std::shared_ptr<MeshData> PhysicsWorld::Impl::MeshFor(const Mesh* mesh) {
  if (!mesh || !mesh->IsAlive()) return nullptr;
  auto it = meshes.find(mesh);
  if (it != meshes.end()) {
    // The map is keyed by address, and a new mesh can land where a freed one was. The stored
    // reference must still be valid before the entry is believed.
    if (it->second.first.valid())
      if (auto data = it->second.second.lock()) return data;
    meshes.erase(it);
  }
  if (std::string why = mesh->Validate(); !why.empty()) {
    Log::Error("MeshCollider: mesh \"" + mesh->GetName() + "\": " + why);
    return nullptr;
  }
  if (mesh->triangles.empty()) return nullptr;
  auto data = std::make_shared<MeshData>();
  for (const auto& v : mesh->vertices) data->vertices.push_back(ToBt(v));
  data->indices = mesh->triangles;
  data->lo = data->hi = mesh->vertices.front();
  for (const auto& v : mesh->vertices) {
    data->lo = glm::min(data->lo, v);
    data->hi = glm::max(data->hi, v);
  }
  // Bullet keeps pointers into these two vectors instead of copying them. They may not be resized
  // from here on, and MeshData has to outlive any shape built on it, which Geom ensures by sharing
  // ownership.
  data->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(data->vertices.size()), reinterpret_cast<btScalar*>(data->vertices.data()),
      static_cast<int>(sizeof(btVector3)));
  data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
  meshes[mesh] = {Ref<Mesh>(const_cast<Mesh*>(mesh)), data};
  return data;
}

// Builds the Bullet shape with the scale worked in and keeps the description and geometry next to
// it. Storing the result frees the previous shape, so an attached collider must be detached first.
// Input that yields no shape leaves p.shape null, and the collider stays registered without one.
void PhysicsWorld::Impl::BuildShape(Collider* c, const ShapeDesc& d, const Vector3& scale) {
  ColliderPhysics& p = *c->phys_;
  Geom g;
  g.kind = d.kind;
  std::unique_ptr<btCollisionShape> shape;
  switch (d.kind) {
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 with scale (1, 3, 2)
      // becomes 1.5.
      g.radius = std::max(std::abs(d.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      shape = std::make_unique<btSphereShape>(g.radius);
      break;
    }
    case ShapeDesc::Kind::Box: {
      // Size (2, 1, 0) with scale (1, 2, 1) gives half extents (1, 1, 0.0001): the flat side is
      // raised to the minimum.
      g.half = glm::max(glm::abs(d.size) * scale * 0.5f, Vector3(kMinExtent));
      shape = std::make_unique<btBoxShape>(ToBt(g.half));
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      g.axis = std::clamp(d.direction, 0, 2);
      float across = 0;
      // The radius takes the larger scale of the two axes across the capsule. With axis 1, radius
      // 0.5, height 2 and scale (2, 3, 1), the radius is 1, the length 6 and halfHeight 2. A
      // height below twice the radius is raised to it, which leaves halfHeight 0, a sphere.
      for (int i = 0; i < 3; ++i)
        if (i != g.axis) across = std::max(across, scale[i]);
      g.radius = std::max(std::abs(d.radius) * across, kMinExtent);
      float length = std::max(std::abs(d.height) * scale[g.axis], 2 * g.radius);
      g.halfHeight = length * 0.5f - g.radius;
      if (g.axis == 0) shape = std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfHeight);
      else if (g.axis == 1) shape = std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfHeight);
      else shape = std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfHeight);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      g.mesh = MeshFor(d.mesh);
      g.meshScale = glm::max(scale, Vector3(kMinExtent));
      if (g.mesh) shape = std::make_unique<btScaledBvhTriangleMeshShape>(g.mesh->bvh.get(), ToBt(g.meshScale));
      break;
    }
    case ShapeDesc::Kind::ConvexMesh: {
      if (!d.mesh || !d.mesh->IsAlive() || d.mesh->vertices.empty()) break;
      if (std::string why = d.mesh->Validate(); !why.empty()) {
        Log::Error("MeshCollider: mesh \"" + d.mesh->GetName() + "\": " + why);
        break;
      }
      std::vector<Vector3> pts;
      pts.reserve(d.mesh->vertices.size());
      // The hull is built from scaled points, so its planes and volume are in final size and a
      // change of scale needs a new hull.
      for (const auto& v : d.mesh->vertices) pts.push_back(v * scale);
      g.convex = BuildHull(pts);
      if (g.convex->vertices.empty()) break;
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false skips recomputing the bounds for each point; they are worked out once after
      // the loop.
      for (const auto& v : g.convex->vertices) hull->addPoint(ToBt(v), false);
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      shape = std::move(hull);
      break;
    }
    case ShapeDesc::Kind::HeightField: {
      if (d.terrain && d.terrain->IsAlive()) g.heightField = BuildHeightField(*d.terrain, scale);
      if (g.heightField) shape = MakeHeightFieldShape(*g.heightField);
      break;
    }
    case ShapeDesc::Kind::None: break;
  }
  // Contact and child-pair callbacks find their way back to the collider through this pointer.
  if (shape) shape->setUserPointer(c);
  p.desc = d;
  p.scale = scale;
  p.geom = std::move(g);
  p.shape = std::move(shape);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::AddBody(Rigidbody* b) {
  if (!b->phys_) b->phys_ = std::make_unique<BodyPhysics>();
  BodyPhysics& p = *b->phys_;
  if (p.world) return;
  ++bodyEpoch;
  p.owner = b;
  p.transform = b->transform();
  // Must be set before the colliders are gathered below, because FindHome accepts only bodies
  // registered in this world.
  p.world = this;
  p.index = bodies.size();
  bodies.push_back(b);
  users[p.transform].bodies.push_back(b);
  p.transform->physicsUsers++;
  p.kinematic = b->isKinematic;
  p.mass = b->mass;
  p.useGravity = b->useGravity;
  p.constraints = b->constraints;
  p.drag = b->drag;
  p.angularDrag = b->angularDrag;
  p.dampingDt = 0;
  p.massDirty = true;
  p.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, p.compound.get(), btVector3(1, 1, 1));
  p.body = std::make_unique<btRigidBody>(ci);
  p.body->setUserPointer(&p.info);
  p.info = ProxyInfo{};
  p.info.body = b;
  p.info.dynamic = !p.kinematic;
  p.body->setSleepingThresholds(0.1f, 0.1f);
  // Colliders already in the world that now belong to this body move into it.
  for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>(false)) {
    ColliderPhysics* cp = c->phys_.get();
    // A collider below a nearer body has another home and stays there.
    if (!cp || cp->world != this || FindHome(c) != b) continue;
    if (cp->orphan) {
      orphans.erase(std::remove(orphans.begin(), orphans.end(), c), orphans.end());
      cp->orphan = false;
    } else {
      Detach(c);
    }
    Attach(c);
  }
  RebuildMass(b);
  QueueForBullet(b, nullptr);
  p.body->setLinearVelocity(ToBt(b->velocity));
  p.body->setAngularVelocity(ToBt(b->angularVelocity));
  // Remembers the velocity that component and Bullet agree on; Step takes any difference from it
  // as a value written by game code.
  p.syncedVelocity = b->velocity;
  p.syncedAngular = b->angularVelocity;
}

// Takes the body out of Bullet and turns its colliders into orphans, which SyncMoved attaches
// elsewhere. The compound and the Bullet body are freed last, after the hinges, the world and the
// child shapes have let go of them.
void PhysicsWorld::Impl::RemoveBody(Rigidbody* b, bool dying) {
  BodyPhysics& p = *b->phys_;
  if (p.world != this) return;
  ++bodyEpoch;
  // Hinges on it come apart now and are built again once it is back.
  if (!hinges.empty()) DropHingesOf(p.body.get());
  if (p.body->isInWorld()) world->removeRigidBody(p.body.get());
  else Unqueue(p.pending);
  massDirty.erase(std::remove(massDirty.begin(), massDirty.end(), b), massDirty.end());
  if (auto it = users.find(p.transform); it != users.end()) {
    auto& list = it->second.bodies;
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
    if (list.empty() && it->second.colliders.empty()) users.erase(it);
  }
  // Its colliders find a new home at the next synchronisation (another body above, or static).
  auto leave = [&](Collider* c) {
    ColliderPhysics& cp = *c->phys_;
    // A follower's own object is dropped too, since its flags were chosen for having a body. A
    // part has no object to drop.
    if (!cp.part) RemoveOwnObject(c);
    cp.part = false;
    cp.body = nullptr;
    cp.orphan = true;
    orphans.push_back(c);
    NoteApplied(c);
  };
  for (Collider* c : p.parts) leave(c);
  for (Collider* c : p.followers) leave(c);
  p.parts.clear();
  p.followers.clear();
  while (p.compound->getNumChildShapes() > 0) p.compound->removeChildShapeByIndex(p.compound->getNumChildShapes() - 1);
  if (!dying) p.transform->physicsUsers--;
  Rigidbody* last = bodies.back();
  bodies[p.index] = last;
  last->phys_->index = p.index;
  bodies.pop_back();
  p.body.reset();
  p.compound.reset();
  p.world = nullptr;
  dirty = true;
}

// Collects the layers of all parts into one mask for the broadphase. Pairs are rebuilt only when a
// bit is new: going from 0b0010 to 0b0110 does so, while going back does not, as needsCollision
// and ChildPairAllowed refuse what no longer fits.
void PhysicsWorld::Impl::UpdateBodyLayers(Rigidbody* b) {
  BodyPhysics& p = *b->phys_;
  std::uint32_t bits = 0;
  for (Collider* c : p.parts) bits |= LayerBit(c->phys_->layer);
  const bool more = (bits & ~p.info.layers) != 0;
  p.info.layers = bits;
  SyncDirectInfo(b);
  // A new layer may meet objects the filter refused.
  if (more) RefreshPairs(p.body.get());
}

// Computes where the part sits in the body's frame and reports whether that changed. Going up from
// the collider, each level applies its scale, rotation and position; the body's own scale comes
// last. A centre (0,1,0) under a child at (1,0,0) with scale 2 gives (1,2,0), and a body scale of
// (3,1,1) makes it (3,2,0).
bool PhysicsWorld::Impl::ComputePartPose(Collider* c) {
  ColliderPhysics& cp = *c->phys_;
  Transform* bodyTransform = cp.body->phys_->transform;
  Vector3 pos = cp.desc.center;
  Quaternion rot(1, 0, 0, 0);
  for (Transform* at = cp.transform; at && at != bodyTransform; at = at->parent()) {
    pos = at->localPosition() + at->localRotation() * (at->localScale() * pos);
    rot = at->localRotation() * rot;
  }
  pos = AbsScale(bodyTransform) * pos;
  rot = glm::normalize(rot);
  bool changed = pos != cp.partPos || rot != cp.partRot;
  cp.partPos = pos;
  cp.partRot = rot;
  return changed;
}

// Recomputes centre of mass, child poses and inertia from the parts, then hands them to Bullet.
// Bullet's body origin is the centre of mass, not the transform's position, so child frames are
// shifted by com here and the same offset is added in TeleportBody and removed in WriteBack.
void PhysicsWorld::Impl::RebuildMass(Rigidbody* b) {
  BodyPhysics& p = *b->phys_;
  Transform* t = p.transform;
  // Where each part sits in the body's frame (rotated, unscaled, before the centre of mass).
  Vector3 weighted(0);
  float volume = 0;
  std::vector<float> volumes;
  volumes.reserve(p.parts.size());
  for (Collider* c : p.parts) {
    ColliderPhysics& cp = *c->phys_;
    ComputePartPose(c);
    float v = Volume(cp.geom);
    volumes.push_back(v);
    weighted += cp.partPos * v;
    volume += v;
  }
  // A centre set on the component wins; otherwise parts count by volume. Volumes 1 and 3 at x = 0
  // and x = 4 put it at 12 / 4 = 3.
  p.com = b->comSet_ ? b->com_ : (volume > 0 ? weighted / volume : Vector3(0));
  // Child frames relative to the centre of mass; inertia of the parts about it.
  btVector3 inertia(0, 0, 0);
  // Bullet reads a mass of 0 as immovable, so a dynamic body gets a tiny mass instead.
  const float mass = std::max(p.mass, 1e-7f);
  for (size_t i = 0; i < p.parts.size(); ++i) {
    ColliderPhysics& cp = *p.parts[i]->phys_;
    Vector3 offset = cp.partPos - p.com;
    for (int k = 0; k < p.compound->getNumChildShapes(); ++k)
      if (p.compound->getChildShape(k) == cp.shape.get())
        p.compound->updateChildTransform(k, ToBt(offset, cp.partRot), false);
    // Mass follows volume, as if all parts had one density: mass 8 over volumes 1 and 3 gives 2
    // and 6.
    float share = volume > 0 ? mass * volumes[i] / volume : mass / static_cast<float>(p.parts.size());
    btVector3 local;
    cp.shape->calculateLocalInertia(share, local);
    glm::mat3 r = glm::mat3_cast(cp.partRot);
    glm::mat3 li(0);
    li[0][0] = local.x();
    li[1][1] = local.y();
    li[2][2] = local.z();
    // Turns the part's inertia into the body's axes. The lines below move it to the centre of mass
    // with the parallel axis theorem: a share of 2 at x offset 3 adds 18 to the y and z terms.
    // Only the diagonal is kept, as Bullet takes one value per body axis.
    glm::mat3 world = r * li * glm::transpose(r);
    inertia += btVector3(world[0][0] + share * (offset.y * offset.y + offset.z * offset.z),
                         world[1][1] + share * (offset.x * offset.x + offset.z * offset.z),
                         world[2][2] + share * (offset.x * offset.x + offset.y * offset.y));
  }
  p.compound->recalculateLocalAabb();
  // Without parts the inertia would be 0 and the body could not be turned, so it gets a small
  // value that grows with its mass.
  if (p.parts.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
  p.inertia = FromBt(inertia);
  Vector3 pos = t->position();
  Quaternion rot = t->rotation();
  if (Finite(pos) && Finite(rot)) {
    btTransform bt = ToBt(pos + rot * p.com, rot);
    p.body->setWorldTransform(bt);
    p.body->setInterpolationWorldTransform(bt);
  }
  if (p.kinematic) p.body->setMassProps(0, btVector3(0, 0, 0));
  else p.body->setMassProps(mass, inertia);
  // Uses both the rotation and the inertia just set, so it has to follow them.
  p.body->updateInertiaTensor();
  Touch(p.info);
  // One collider sitting exactly on the centre of mass needs no compound: Bullet is quicker
  // with the shape itself.
  Collider* only = nullptr;
  if (p.parts.size() == 1) {
    const ColliderPhysics& cp = *p.parts.front()->phys_;
    if (cp.partPos == p.com && cp.partRot == Quaternion(1, 0, 0, 0)) only = p.parts.front();
  }
  UseShape(b, only ? only->phys_->shape.get() : static_cast<btCollisionShape*>(p.compound.get()));
  // Has to change together with the shape: Resolve takes a missing collider as proof that the body
  // wears its compound.
  p.info.collider = only;
  SyncDirectInfo(b);
  if (p.body->isInWorld()) world->updateSingleAabb(p.body.get());
  p.massDirty = false;
}

void PhysicsWorld::Impl::UseShape(Rigidbody* b, btCollisionShape* shape) {
  BodyPhysics& p = *b->phys_;
  if (p.body->getCollisionShape() == shape) return;
  p.body->setCollisionShape(shape);
  Touch(p.info);
  // Bullet keeps per-pair state made for the old shape: drop it (the pairs stay), rather than
  // taking the body out of the world and back, which scans the world's lists twice.
  if (btBroadphaseProxy* proxy = p.body->getBroadphaseHandle())
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
}

// Takes a body or a collider and leaves the other null. The slot number is stored with the object
// so that Unqueue can find the entry without a search.
void PhysicsWorld::Impl::QueueForBullet(Rigidbody* b, Collider* c) {
  size_t& slot = b ? b->phys_->pending : c->phys_->pending;
  slot = pending.size();
  pending.push_back(Pending{b, c});
  dirty = true;
}

// Blanks the entry instead of erasing it, because later entries have stored their own positions in
// the list.
void PhysicsWorld::Impl::Unqueue(size_t& slot) {
  if (slot == kNoSlot) return;
  pending[slot] = Pending{};
  slot = kNoSlot;
}

void PhysicsWorld::Impl::FlushPending() {
  // In the order they came, so the same scene always builds the same Bullet world.
  for (const Pending& e : pending) {
    if (e.body) {
      e.body->phys_->pending = kNoSlot;
      AddBodyToBullet(e.body);
      for (Collider* c : e.body->phys_->parts) {
        c->phys_->admitCount = ListenerCount(c);
        // No real count equals ~0, so the next SyncGeometry looks at this collider again.
        applied[c->phys_->index].listeners = ~size_t{0};
      }
    } else if (e.collider) {
      ColliderPhysics& p = *e.collider->phys_;
      p.pending = kNoSlot;
      // With these groups Bullet's mask test lets all pairs through and the choice is left to
      // EngineFilter.
      world->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      p.admitCount = ListenerCount(e.collider);
      applied[p.index].listeners = ~size_t{0};
    }
  }
  pending.clear();
}

// Puts off a rebuild until SyncMoved, so that several moved parts of one body cost a single
// RebuildMass. The flag keeps the body from being listed twice.
void PhysicsWorld::Impl::MarkMassDirty(Rigidbody* b) {
  BodyPhysics& p = *b->phys_;
  if (p.massDirty) return;
  p.massDirty = true;
  massDirty.push_back(b);
  dirty = true;
}

// A body that stands for one collider takes over that collider's layer and ignores, so the pair
// rule can be exact. Must be called again whenever either changes or info.collider is replaced.
void PhysicsWorld::Impl::SyncDirectInfo(Rigidbody* b) {
  BodyPhysics& p = *b->phys_;
  if (const Collider* only = p.info.collider) {
    p.info.layer = only->phys_->layer;
    p.info.ignores = !only->phys_->ignored.empty();
  } else {
    p.info.layer = 0;
    p.info.ignores = false;
  }
}

// Puts the body into Bullet with flags, mass and gravity matching its settings. Bullet sorts
// bodies by these when they enter, so they are set before addRigidBody; ApplyBodySettings takes a
// body out and calls this again when it turns kinematic or back.
void PhysicsWorld::Impl::AddBodyToBullet(Rigidbody* b) {
  BodyPhysics& p = *b->phys_;
  btRigidBody* rb = p.body.get();
  int flags = rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  const float mass = std::max(p.mass, 1e-7f);
  if (p.kinematic) rb->setMassProps(0, btVector3(0, 0, 0));
  else rb->setMassProps(mass, ToBt(p.inertia));
  rb->updateInertiaTensor();
  if (p.useGravity) rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Entering the world can overwrite a body's gravity with the world's, so its own is set
  // afterwards.
  rb->setGravity(p.useGravity && !p.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  if (p.kinematic) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
  }
  // A factor of 0 cancels motion along that axis, while 1 leaves it free.
  auto frozen = [&](RigidbodyConstraints f) { return HasFlag(p.constraints, f) ? 0.0f : 1.0f; };
  rb->setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
                                frozen(RigidbodyConstraints::FreezePositionZ)));
  rb->setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX), frozen(RigidbodyConstraints::FreezeRotationY),
                                 frozen(RigidbodyConstraints::FreezeRotationZ)));
  p.dampingDt = 0;  // recomputed at the next step
}

// Puts the Bullet body where its transform is. With com (0,1,0) and a quarter turn about z the
// origin lands at pos + (-1,0,0). Setting the interpolation pose as well makes this a jump: a
// kinematic body gains no velocity from it. A dynamic body is woken so that it reacts to its new
// place.
void PhysicsWorld::Impl::TeleportBody(Rigidbody* b) {
  BodyPhysics& p = *b->phys_;
  Transform* t = p.transform;
  Vector3 pos = t->position();
  Quaternion rot = t->rotation();
  if (!Finite(pos) || !Finite(rot)) {
    Log::Error("Physics: \"" + b->GetName() + "\" has a position or rotation that is not a number; its body stays where it was");
    return;
  }
  btTransform bt = ToBt(pos + rot * p.com, rot);
  // Transforms are often written with the pose they had: a kinematic body then stays untouched.
  if (p.kinematic && SamePose(p.body->getWorldTransform(), bt) && SamePose(p.body->getInterpolationWorldTransform(), bt))
    return;
  p.body->setWorldTransform(bt);
  p.body->setInterpolationWorldTransform(bt);
  Touch(p.info);
  if (p.body->isInWorld()) world->updateSingleAabb(p.body.get());
  if (!p.kinematic) p.body->activate(true);
}

// Contact points carry the combined values they were given when last reported, and NearCallback
// may skip a resting pair. The points that exist are therefore rewritten here when a collider's
// material changes.
void PhysicsWorld::Impl::RefreshMaterials(const btCollisionObject* obj) {
  if (!obj) return;
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (m->getBody0() != obj && m->getBody1() != obj) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      btManifoldPoint& pt = m->getContactPoint(j);
      Collider* a = Resolve(m->getBody0(), pt.m_index0);
      Collider* b = Resolve(m->getBody1(), pt.m_index1);
      MaterialValues ma = a ? a->phys_->material : MaterialValues{};
      MaterialValues mb = b ? b->phys_->material : MaterialValues{};
      pt.m_combinedFriction = PhysicMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
      pt.m_combinedRestitution = PhysicMaterial::Combine(ma.bounce, ma.bounceCombine, mb.bounce, mb.bounceCombine);
    }
  }
}

// ---------------------------------------------------------------- synchronisation

void PhysicsWorld::Impl::SyncMoved() {
  if (stepping) return;
  // Colliders whose body went away find their new home.
  if (!orphans.empty()) {
    std::vector<Collider*> waiting;
    // The list is swapped out first because dying colliders are put back on it during the loop.
    waiting.swap(orphans);
    for (Collider* c : waiting) {
      ColliderPhysics& p = *c->phys_;
      if (p.world != this) continue;
      if (!c->IsAlive()) {
        orphans.push_back(c);  // removed with its object
        continue;
      }
      p.orphan = false;
      Attach(c);
    }
  }
  // Only transforms that changed: bodies first, as their colliders' poses are relative to them.
  Transform::TakePhysicsMoved(moved);
  for (int pass = 0; pass < 2; ++pass)
    for (Transform* t : moved)
      if (t->hasChanged) SyncMovedTransform(t, pass == 0);
  // Cleared after both passes, since each of them tests the flag.
  for (Transform* t : moved) t->hasChanged = false;
  for (Rigidbody* b : massDirty)
    if (b->IsAlive() && b->phys_->massDirty) RebuildMass(b);
  massDirty.clear();
  FlushPending();
  // Orphans waiting to be removed with their object are the one thing left that needs another
  // pass.
  dirty = !orphans.empty();
}

// Runs once for the bodies on a transform and once for its colliders. Depending on what changed, a
// collider is attached anew, given a new pose inside its body, or has its own object moved.
void PhysicsWorld::Impl::SyncMovedTransform(Transform* t, bool bodyPass) {
  auto it = users.find(t);
  if (it == users.end()) return;
  // A pose taken at the transform's current version is still current: nothing to read or compare.
  const std::uint64_t version = t->worldPoseVersion();
  if (bodyPass) {
    for (Rigidbody* b : it->second.bodies) {
      if (!b->IsAlive() || b->phys_->poseVersion == version) continue;
      b->phys_->poseVersion = version;
      TeleportBody(b);
      ++stats.poses;
    }
    return;
  }
  // Attach and Detach never change this transform's list, so it can be walked directly.
  for (Collider* c : it->second.colliders) {
    if (!c->IsAlive()) continue;
    ColliderPhysics& p = *c->phys_;
    if (p.poseVersion == version) continue;
    p.poseVersion = version;
    ++stats.poses;
    bool rehome = false;
    // A different hash means some ancestor changed, not necessarily the home, so FindHome has the
    // final word before the collider is detached.
    if (size_t chain = ChainHash(t); chain != p.chain) {
      p.chain = chain;
      rehome = FindHome(c) != p.body;
    }
    const Vector3 scale = AbsScale(t);
    const bool reshape = scale != p.scale;
    if (rehome || reshape) {
      Detach(c);
      // Sits between Detach and Attach because it frees the old shape, which Detach still needs to
      // find the compound child.
      if (reshape) BuildShape(c, p.desc, scale);
      Attach(c);
    } else if (p.part) {
      if (ComputePartPose(c)) MarkMassDirty(p.body);
    } else {
      SetOwnPose(c);
    }
  }
}

// Copies the settings now in force into the packed record that SyncGeometry compares with.
// bodyObject stays null when the body sits on the collider's own object, so that those components
// are not counted twice.
void PhysicsWorld::Impl::NoteApplied(const Collider* c) {
  const ColliderPhysics& p = *c->phys_;
  if (p.world != this || p.index >= applied.size()) return;
  AppliedFields& a = applied[p.index];
  if (a.collider != c) return;
  a.desc = p.desc;
  a.layer = p.layer;
  a.trigger = p.trigger;
  a.material = p.material;
  const GameObject* home = p.body ? p.body->gameObject() : nullptr;
  a.bodyObject = home != a.object ? home : nullptr;
}

// Applies changed settings at the lowest cost that is enough. A trigger or shape change attaches
// the collider anew, a layer change refilters its pairs, and a material change rewrites existing
// contacts. p.layer is updated before Attach, which copies it into the info.
void PhysicsWorld::Impl::SyncFields(Collider* c) {
  ColliderPhysics& p = *c->phys_;
  bool rehome = false;
  if (c->isTrigger != p.trigger) {
    p.trigger = c->isTrigger;
    rehome = true;
  }
  const int layer = c->gameObject()->layer;
  const bool relayer = layer != p.layer;
  if (relayer) p.layer = layer;
  const ShapeDesc d = c->Describe();
  const bool reshape = !(d == p.desc);
  if (rehome || reshape) {
    Detach(c);
    if (reshape) BuildShape(c, d, p.scale);
    Attach(c);
  }
  if (relayer) {
    p.info.layers = LayerBit(layer);
    p.info.layer = layer;
    if (p.part) {
      UpdateBodyLayers(p.body);
      // UpdateBodyLayers refreshes pairs only when a layer is gained; this also covers a body that
      // only lost one.
      RefreshPairs(p.body->phys_->body.get());
    } else if (p.object) {
      RefreshPairs(p.object.get());
    }
  }
  const MaterialValues m = MaterialOf(c);
  if (!(m == p.material)) {
    p.material = m;
    RefreshMaterials(p.part ? static_cast<btCollisionObject*>(p.body->phys_->body.get()) : p.object.get());
  }
  NoteApplied(c);
  ++stats.fields;
}

// The full synchronisation: moves first, then a comparison of each collider's settings, then the
// moves and queued objects that those changes caused. Transforms report their moves, but plain
// fields do not, so they have to be compared.
void PhysicsWorld::Impl::SyncGeometry() {
  if (stepping) return;
  stats = PhysicsStats{};
  SyncMoved();
  // One packed record per collider against the component and its object: the scattered physics
  // state is read only for a collider that changed.
  for (size_t i = 0; i < applied.size(); ++i) {
    if (i + 12 < applied.size()) {
      // The component's settings and its object's layer and component list lie past their first line.
      const auto* collider = reinterpret_cast<const char*>(applied[i + 12].collider);
      const auto* object = reinterpret_cast<const char*>(applied[i + 12].object);
      __builtin_prefetch(collider);
      __builtin_prefetch(collider + 64);
      __builtin_prefetch(collider + 128);
      __builtin_prefetch(object + 64);
      __builtin_prefetch(object + 128);
    }
    const AppliedFields& a = applied[i];
    Collider* c = a.collider;
    // Compares component counts too, since adding a component to either object can make a trigger
    // pair wanted.
    const size_t listeners = a.object->components().size() + (a.bodyObject ? a.bodyObject->components().size() : 0);
    const bool fields = c->isTrigger != a.trigger || a.object->layer != a.layer || !(c->Describe() == a.desc) ||
                        !(MaterialOf(c) == a.material);
    if (!fields && listeners == a.listeners) continue;
    if (!c->IsAlive()) continue;
    if (fields) SyncFields(c);
    if (ListenerCount(c) != c->phys_->admitCount) NoteListenerCount(c);
    applied[c->phys_->index].listeners = ListenerCount(c);
  }
  // Field changes may have rebuilt shapes, moved colliders between bodies or made new objects.
  SyncMoved();
}

// Compares the component's settings with the copies last applied and passes on the differences,
// which spares Bullet needless updates and wake-ups. Called from Step for each live body after the
// synchronisation, when the body is already in Bullet.
void PhysicsWorld::Impl::ApplyBodySettings(Rigidbody* b, float dt) {
  BodyPhysics& p = *b->phys_;
  btRigidBody* rb = p.body.get();
  if (b->isKinematic != p.kinematic) {
    world->removeRigidBody(rb);
    p.kinematic = b->isKinematic;
    // The infos must be right before AddBodyToBullet, as the filter reads them while new pairs are
    // made.
    p.info.dynamic = !p.kinematic;
    for (Collider* c : p.parts) c->phys_->info.dynamic = !p.kinematic;
    b->velocity = b->angularVelocity = Vector3(0);
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    p.syncedVelocity = p.syncedAngular = Vector3(0);
    AddBodyToBullet(b);
  }
  if (b->mass != p.mass) {
    p.mass = b->mass;
    RebuildMass(b);
  }
  if (b->useGravity != p.useGravity) {
    p.useGravity = b->useGravity;
    if (p.useGravity) rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(p.useGravity && !p.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    // A sleeping body would otherwise stay where it is after gravity is switched on.
    if (!p.kinematic) rb->activate(true);
  }
  if (b->constraints != p.constraints) {
    p.constraints = b->constraints;
    auto frozen = [&](RigidbodyConstraints f) { return HasFlag(p.constraints, f) ? 0.0f : 1.0f; };
    rb->setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
                                  frozen(RigidbodyConstraints::FreezePositionZ)));
    rb->setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                   frozen(RigidbodyConstraints::FreezeRotationY), frozen(RigidbodyConstraints::FreezeRotationZ)));
  }
  // The compound is read only for a sweeping body: a discrete one keeps it out of the cache.
  if (b->collisionDetectionMode != p.ccdMode ||
      (p.ccdMode != CollisionDetectionMode::Discrete && p.compound->getNumChildShapes() != p.ccdShapes)) {
    const int shapes = p.compound->getNumChildShapes();
    p.ccdMode = b->collisionDetectionMode;
    p.ccdShapes = shapes;
    // Sweep a sphere as thick as the body's thinnest side whenever a step moves it farther than that.
    float radius = 0;
    if (p.ccdMode != CollisionDetectionMode::Discrete && shapes > 0) {
      btVector3 lo, hi;
      btTransform identity;
      identity.setIdentity();
      p.compound->getAabb(identity, lo, hi);
      const btVector3 size = hi - lo;
      // A body of 2 x 0.2 x 1 gets a radius of 0.1, so a step longer than 0.1 is swept. A discrete
      // body keeps 0, which turns Bullet's sweep off.
      radius = 0.5f * std::max(0.0f, std::min({size.x(), size.y(), size.z()}));
    }
    rb->setCcdMotionThreshold(radius);
    rb->setCcdSweptSphereRadius(radius);
  }
  if (b->drag != p.drag || b->angularDrag != p.angularDrag || dt != p.dampingDt) {
    p.drag = b->drag;
    p.angularDrag = b->angularDrag;
    p.dampingDt = dt;
    // Drag d slows by 1 / (1 + d dt) per step; Bullet scales by (1 - damping)^dt.
    auto damping = [dt](float d) {
      if (!(d > 0)) return 0.0f;
      // With d = 1 and dt = 0.02 a step should keep 1 / 1.02 = 0.980 of the speed. Raised to the
      // power 50 that is 0.372, so the damping is 0.628, and Bullet's 0.372^0.02 gives 0.980
      // again. As the result depends on dt, a new step length recomputes it.
      return std::clamp(1.0f - std::pow(1.0f / (1.0f + d * dt), 1.0f / dt), 0.0f, 1.0f);
    };
    rb->setDamping(damping(p.drag), damping(p.angularDrag));
  }
}

// Runs one simulation step: synchronise, apply settings, moves, wheels, velocities and forces to
// each body, simulate, then write back and handle contacts. A step that is zero, negative or not a
// number is ignored, as is a call made while Bullet is stepping.
void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0) || stepping) return;
  const auto start = std::chrono::steady_clock::now();
  lastDt = dt;
  SyncGeometry();
  GatherWheels();
  if (!hinges.empty()) StepHinges(dt);
  for (Rigidbody* b : bodies) {
    if (!b->IsAlive()) continue;
    BodyPhysics& p = *b->phys_;
    ApplyBodySettings(b, dt);
    btRigidBody* rb = p.body.get();
    if (p.hasMovePosition || p.hasMoveRotation) {
      Transform* t = p.transform;
      // The half that was not requested comes from the transform, so moving the position alone
      // keeps the rotation.
      Vector3 pos = p.hasMovePosition ? p.movePosition : t->position();
      Quaternion rot = p.hasMoveRotation ? glm::normalize(p.moveRotation) : t->rotation();
      if (Finite(pos) && Finite(rot)) {
        btTransform bt = ToBt(pos + rot * p.com, rot);
        rb->setWorldTransform(bt);
        // For a kinematic body the interpolation pose is left behind on purpose: Bullet derives
        // its velocity from the gap between the two, so it pushes what it meets. A dynamic body
        // has both set and simply jumps.
        if (!p.kinematic) {
          rb->setInterpolationWorldTransform(bt);
          rb->activate(true);
        }
        world->updateSingleAabb(rb);
        Touch(p.info);
        p.moved = true;
      }
      p.hasMovePosition = p.hasMoveRotation = false;
    }
    // Wheels push before the body integrates (and only sense the ground under a kinematic one).
    if (!p.wheels.empty() && p.wheelStep == stepCount) {
      if (timeWheels) {
        const auto wheelStart = std::chrono::steady_clock::now();
        StepWheels(b, dt);
        wheelSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wheelStart).count();
      } else {
        StepWheels(b, dt);
      }
    }
    if (p.kinematic) {
      // Forces have no effect on a kinematic body; they are discarded so that they do not all
      // strike at once if it becomes dynamic later.
      p.hasForces = false;
      p.force = p.torque = p.accel = p.angularAccel = p.impulse = p.angularImpulse = p.velocityChange =
          p.angularVelocityChange = Vector3(0);
      p.preStepVelocity = FromBt(rb->getLinearVelocity());
      continue;
    }
    const btVector3 lf = rb->getLinearFactor();
    const btVector3 af = rb->getAngularFactor();
    // Only a velocity changed since the last write-back is passed on. This comes before the
    // forces, which add to it and would otherwise be overwritten. The factor keeps frozen axes
    // still.
    if (b->velocity != p.syncedVelocity) {
      rb->setLinearVelocity(ToBt(b->velocity) * lf);
      rb->activate(true);
    }
    if (b->angularVelocity != p.syncedAngular) {
      rb->setAngularVelocity(ToBt(b->angularVelocity) * af);
      rb->activate(true);
    }
    if (p.hasForces) {
      // Velocity changes and accelerations ignore mass: an acceleration of 10 over 0.02 s adds
      // 0.2. The impulses and forces below go through Bullet, which divides by the mass and
      // applies the axis factors itself.
      rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(p.velocityChange + p.accel * dt) * lf);
      rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(p.angularVelocityChange + p.angularAccel * dt) * af);
      rb->applyCentralImpulse(ToBt(p.impulse));
      rb->applyTorqueImpulse(ToBt(p.angularImpulse));
      rb->applyCentralForce(ToBt(p.force));
      rb->applyTorque(ToBt(p.torque));
      rb->activate(true);
      p.hasForces = false;
      p.force = p.torque = p.accel = p.angularAccel = p.impulse = p.angularImpulse = p.velocityChange =
          p.angularVelocityChange = Vector3(0);
    }
    p.preStepVelocity = FromBt(rb->getLinearVelocity());
    // Noted before simulating, so that a body falling asleep during this step still has its last
    // pose written back.
    p.activeBefore = rb->isActive();
  }
  stepping = true;
  // Zero substeps makes Bullet advance by exactly dt in one go, without saving up leftover time or
  // interpolating. The stepping flag around it makes synchronisation calls from inside Bullet do
  // nothing.
  world->stepSimulation(dt, 0, dt);
  stepping = false;
  ++stepCount;
  WriteBack();
  CollectContacts();
  stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Runs once the stepping flag is cleared and the poses are written back, and its time is not
  // counted in stepSeconds.
  Deliver();
}

// Copies the results to components and transforms. Bodies asleep throughout the step are skipped,
// and a kinematic body is written only after a requested move.
void PhysicsWorld::Impl::WriteBack() {
  // A written body carries its child objects: those with colliders or bodies of their own are on
  // the moved list for the next synchronisation.
  for (Rigidbody* b : bodies) {
    if (!b->IsAlive()) continue;
    BodyPhysics& p = *b->phys_;
    btRigidBody* rb = p.body.get();
    bool write = p.kinematic ? p.moved : (p.activeBefore || rb->isActive());
    if (!p.kinematic) {
      // Setting both values together marks the velocity as agreed, so the next Step does not take
      // it for one written by game code.
      b->velocity = p.syncedVelocity = FromBt(rb->getLinearVelocity());
      b->angularVelocity = p.syncedAngular = FromBt(rb->getAngularVelocity());
    }
    p.moved = false;
    if (!write) continue;
    const btTransform& bt = rb->getWorldTransform();
    Quaternion rot = glm::normalize(FromBt(bt.getRotation()));
    Vector3 pos = FromBt(bt.getOrigin());
    // Bullet's origin is the centre of mass; this turns it back into the transform's position.
    if (p.com != Vector3(0)) pos -= rot * p.com;
    p.transform->SetPositionAndRotation(pos, rot);
    // Clearing the flag and recording the new version keeps the next synchronisation from treating
    // this write as a move and teleporting the body to where it already is.
    p.transform->hasChanged = false;
    p.poseVersion = p.transform->worldPoseVersion();
    for (Collider* c : p.parts) {
      c->phys_->transform->hasChanged = false;
      c->phys_->poseVersion = c->phys_->transform->worldPoseVersion();
    }
    for (Collider* c : p.followers) {
      // Parts travel inside the body's compound, but followers have objects of their own that must
      // be moved after the body.
      SetOwnPose(c);
      c->phys_->transform->hasChanged = false;
      c->phys_->poseVersion = c->phys_->transform->worldPoseVersion();
    }
  }
}

}  // namespace engine
