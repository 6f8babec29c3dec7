#pragma once
// The physics world's settings and queries. Each world has its own physics (created on first
// use), so a new world starts with default gravity and every layer pair colliding.
//
// Queries see every collider as its transform stands at the time of the query. A ray or cast
// that starts inside a collider does not hit that collider. Masks select the colliders' layers;
// triggers are hit when asked (QueryTriggerInteraction) or, by default, when queriesHitTriggers.
// A query that misses (or is refused: zero direction, values that are not numbers) empties the
// hit record it was given.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};     // surface normal of the collider hit
  float distance = 0;          // along the ray (for casts: how far the shape travelled)
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;    // the collider's body; null for a static collider
  Ref<Transform> transform;    // the body's transform, else the collider's
};

// A list borrowed for one query and its loop, handed back with its storage when it goes out of
// scope: nested queries each get their own, and a steady caller allocates nothing.
template <class T>
class QueryBuffer {
 public:
  QueryBuffer() {
    auto& pool = Pool();
    if (!pool.empty()) {
      list_ = std::move(pool.back());
      pool.pop_back();
    }
  }
  ~QueryBuffer() {
    list_.clear();
    Pool().push_back(std::move(list_));
  }
  QueryBuffer(const QueryBuffer&) = delete;
  QueryBuffer& operator=(const QueryBuffer&) = delete;
  std::vector<T>& list() { return list_; }

 private:
  static std::vector<std::vector<T>>& Pool() {
    static std::vector<std::vector<T>> pool;
    return pool;
  }
  std::vector<T> list_;
};

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // ---- settings ----
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Pairs are symmetric: ignoring (a, b) also ignores (b, a). Layers outside 0..31 are ignored
  // with a logged error.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Two colliders that never touch. Lasts while both stay in the physics world (deactivating or
  // disabling either forgets it).
  static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
  static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);

  // Applies moved transforms and changed collider fields now (queries and steps do it anyway
  // for transforms).
  static void SyncTransforms();

  // ---- rays ----
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray (one per collider), nearest first; hits at the same distance in the
  // order their colliders were created.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // RaycastAll into the caller's list (emptied first, its storage kept): the same hits in the
  // same order, without allocating once the list has grown. Returns the number of hits.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                             float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // ---- shape casts (colliders the shape overlaps at its start are not hit) ----
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Infinity,
                         int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // A capsule given by the centres of its two end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // ---- overlaps ----
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere, nearest first by the distance from the centre to
  // the collider's closest point (0 when the centre is inside), then in the order the colliders
  // were created.
  static std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // OverlapSphere into the caller's list (emptied first, its storage kept); returns the count.
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Ref<Collider>>& results,
                                   int layerMask = AllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
