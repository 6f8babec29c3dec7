/*
 * Ties colliders to the physics world and answers geometric questions about them. Enabling adds a
 * collider to the current world, and disabling or destroying it takes it out again. Each concrete
 * collider describes its shape through Describe, while bounds and ClosestPoint work from the
 * geometry held in phys_, placed by the transform's present position and rotation. Both need the
 * collider to be in a world and fall back to a plain answer when it is not.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/Internal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace detail;

Collider::Collider() = default;

Collider::~Collider() {
  // Skipped when the collider is in no world, for instance one that was never enabled.
  if (phys_ && phys_->world) phys_->world->RemoveCollider(this, true);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().AddCollider(this);
}

void Collider::OnDisable() {
  if (phys_ && phys_->world) phys_->world->RemoveCollider(this, false);
}

// Gives this collider a material it can change without touching the shared asset. The first call
// copies the shared material, or a default one if there is none, and points sharedMaterial at the
// copy; later calls find that copy among the owned ones and return it. Without a world there is
// nowhere to keep a copy, so the shared material itself comes back, possibly null.
PhysicMaterial* Collider::material() {
  PhysicMaterial* shared = sharedMaterial.get();
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return shared;
  auto& owned = w->impl().ownedMaterials;
  for (const auto& m : owned)
    if (m.get() == shared) return shared;  // already this collider's copy
  auto copy = std::make_unique<PhysicMaterial>((shared ? shared->GetName() : std::string("Default")) + " (Instance)");
  if (shared) {
    copy->dynamicFriction = shared->dynamicFriction;
    copy->staticFriction = shared->staticFriction;
    copy->bounciness = shared->bounciness;
    copy->frictionCombine = shared->frictionCombine;
    copy->bounceCombine = shared->bounceCombine;
  }
  // The world's list owns the copy and sharedMaterial only refers to it. The pointer is taken
  // before the move, which empties `copy` but leaves the material at the same address.
  sharedMaterial = copy.get();
  owned.push_back(std::move(copy));
  return sharedMaterial.get();
}

Rigidbody* Collider::attachedRigidbody() const {
  // In a world the recorded body is the answer, even when it is null; the hierarchy is searched
  // only outside one.
  if (phys_ && phys_->world) return phys_->body;
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  // A collider in no world gets an empty box at the origin, not at its own position.
  if (!phys_ || !phys_->world) return Bounds();
  const Geom& g = phys_->geom;
  const Transform* t = transform();
  const Quaternion r = t->rotation();
  const Vector3 o = t->TransformPoint(phys_->desc.center);
  const glm::mat3 m = glm::mat3_cast(r);
  glm::mat3 a;
  // With absolute entries the matrix turns half sizes into the world-axis reach of the rotated
  // box: half (2, 1, 1) turned 45 degrees about Y reaches 0.707 * 2 + 0.707 * 1, about 2.12, along
  // both x and z.
  for (int i = 0; i < 3; ++i) a[i] = glm::abs(m[i]);
  Bounds b(o, Vector3(0));
  switch (g.kind) {
    case ShapeDesc::Kind::Sphere: b = Bounds(o, Vector3(2 * g.radius)); break;
    case ShapeDesc::Kind::Box: b = Bounds(o, 2.0f * (a * g.half)); break;
    case ShapeDesc::Kind::Capsule: {
      // The reach of the inner segment's end along each world axis; the cap radius then adds the
      // same amount on all three.
      Vector3 along = glm::abs(m[g.axis] * g.halfHeight);
      b = Bounds(o, 2.0f * (along + Vector3(g.radius)));
      break;
    }
    case ShapeDesc::Kind::ConvexMesh:
      if (g.convex && !g.convex->vertices.empty()) {
        // Starts from a real vertex, since growing the box at `o` would keep that point inside
        // even when the hull lies away from it.
        b = Bounds(o + r * g.convex->vertices.front(), Vector3(0));
        for (const auto& v : g.convex->vertices) b.Encapsulate(o + r * v);
      }
      break;
    case ShapeDesc::Kind::Mesh:
      if (g.mesh) {
        // A negative scale may swap lo and hi on an axis; Encapsulate sorts that out, as it takes
        // the minimum and maximum of the corners.
        const Vector3 lo = g.mesh->lo * g.meshScale, hi = g.mesh->hi * g.meshScale;
        for (int i = 0; i < 8; ++i) {
          // The bits of i pick the corner: 5 is hi.x, lo.y, hi.z. Rotating the mesh's box rather
          // than its vertices is cheap, but the result can be larger than the mesh needs.
          Vector3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
          if (i == 0) b = Bounds(o + r * c, Vector3(0));
          else b.Encapsulate(o + r * c);
        }
      }
      break;
    case ShapeDesc::Kind::HeightField:
      if (g.heightField) b = Bounds(o, 2.0f * (a * g.heightField->half));
      break;
    case ShapeDesc::Kind::None: break;
  }
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  if (!phys_ || !phys_->world) return position;
  const Geom& g = phys_->geom;
  const Transform* t = transform();
  const Quaternion r = t->rotation();
  const Vector3 o = t->TransformPoint(phys_->desc.center);
  // Only the offset and rotation are undone, not the scale, so distances here are world distances
  // and the nearest point stays the nearest after turning back.
  const Vector3 p = glm::inverse(r) * (position - o);
  Vector3 local = p;
  switch (g.kind) {
    case ShapeDesc::Kind::Sphere: local = ClosestOnSphere(p, g.radius); break;
    case ShapeDesc::Kind::Box: local = ClosestOnBox(p, g.half); break;
    case ShapeDesc::Kind::Capsule: local = ClosestOnCapsule(p, g.axis, g.halfHeight, g.radius); break;
    case ShapeDesc::Kind::ConvexMesh:
    case ShapeDesc::Kind::Mesh: {
      // A point inside a convex hull is its own closest point. A plain mesh has no such test, so a
      // point within it still goes to the surface.
      if (g.kind == ShapeDesc::Kind::ConvexMesh && (!g.convex || InsideConvex(p, g.convex->planes))) break;
      float best = std::numeric_limits<float>::infinity();
      auto consider = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        Vector3 q = ClosestOnTriangle(p, a, b, c);
        float d = glm::dot(q - p, q - p);
        if (d < best) {
          best = d;
          local = q;
        }
      };
      if (g.kind == ShapeDesc::Kind::ConvexMesh) {
        const auto& tri = g.convex->triangles;
        // Writing i + 2 on the left keeps an empty list from wrapping the unsigned size, and
        // leaves out an incomplete last triangle.
        for (size_t i = 0; i + 2 < tri.size(); i += 3) consider(tri[i], tri[i + 1], tri[i + 2]);
      } else if (g.mesh) {
        const auto& v = g.mesh->vertices;
        const auto& idx = g.mesh->indices;
        // Vertices are scaled before measuring, because an uneven scale can change which triangle
        // is nearest.
        auto at = [&](int i) { return FromBt(v[static_cast<size_t>(i)]) * g.meshScale; };
        for (size_t i = 0; i + 2 < idx.size(); i += 3) consider(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
      }
      break;
    }
    case ShapeDesc::Kind::HeightField:
      if (g.heightField) local = ClosestOnHeightField(*g.heightField, p);
      break;
    case ShapeDesc::Kind::None: break;
  }
  return o + r * local;
}

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center;
  d.size = size;
  return d;
}

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ShapeDesc CapsuleCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

ShapeDesc MeshCollider::Describe() const {
  ShapeDesc d;
  d.kind = convex ? ShapeDesc::Kind::ConvexMesh : ShapeDesc::Kind::Mesh;
  d.mesh = sharedMesh.get();
  return d;
}

KESTREL_COMPONENT(Collider, Behaviour) {
  t.Field("isTrigger", &Collider::isTrigger);
  // The data key "material" sets the shared material directly, without making a copy as material()
  // does.
  t.Field("material", &Collider::sharedMaterial);
}

KESTREL_COMPONENT(BoxCollider, Collider) {
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
}

KESTREL_COMPONENT(SphereCollider, Collider) {
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius);
}

KESTREL_COMPONENT(CapsuleCollider, Collider) {
  t.Field("center", &CapsuleCollider::center);
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

KESTREL_COMPONENT(MeshCollider, Collider) {
  t.Field("sharedMesh", &MeshCollider::sharedMesh);
  t.Field("convex", &MeshCollider::convex);
}

}  // namespace engine
