/*
 * Flattens the loaded scenes into one list of world-space triangles with an area each, plus the
 * links between them. GatherNavInput walks scenes, objects and components and applies the filters;
 * what passes goes to AddCollider, which picks a triangulation by shape. Round shapes go through
 * AddCapsule, the others through AddMesh, and both end in AddTriangle. One scratch mesh is reused
 * for boxes and terrains, so its contents last until the next such collider.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"
#include "engine/terrain/TerrainData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

using detail::ShapeDesc;

// Triangles with an index outside `verts` are dropped one by one, and a trailing incomplete triple
// is ignored: of 7 indices the first 6 are used.
void AddMesh(NavBuildInput& in, const std::vector<Vector3>& verts, const std::vector<int>& tris,
             const Matrix4x4& m, int area) {
  const int n = static_cast<int>(verts.size());
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    auto at = [&](int k) { return Vector3(m * Vector4(verts[static_cast<std::size_t>(k)], 1)); };
    in.AddTriangle(at(a), at(b), at(c), area);
  }
}

// A capsule along local Y (a sphere when halfLength is 0), as rings of eight sides.
void AddCapsule(NavBuildInput& in, const Vector3& centre, const Quaternion& rotation, int axis, float halfLength,
                float radius, int area) {
  constexpr int kSides = 8;
  constexpr int kHalfRings = 3;
  struct Ring {
    float y, r;
  };
  std::vector<Ring> rings;
  // Rings run from the bottom pole to the top one in steps of 30 degrees. The equator (i = 0) is
  // pushed twice, once for each end of the straight part, which makes 8 rings. With radius 0.5 and
  // halfLength 1 they start at y = -1.5, and the two equators lie at -1 and 1.
  for (int i = -kHalfRings; i <= kHalfRings; ++i) {
    const float theta = static_cast<float>(i) * (3.14159265f / 2) / kHalfRings;
    const float y = radius * std::sin(theta), r = radius * std::cos(theta);
    if (i <= 0) rings.push_back({y - halfLength, r});
    if (i >= 0) rings.push_back({y + halfLength, r});
  }
  auto point = [&](const Ring& ring, int side) {
    const float a = static_cast<float>(side) * 2 * 3.14159265f / kSides;
    Vector3 p(ring.r * std::cos(a), ring.y, ring.r * std::sin(a));
    if (axis == 0) p = Vector3(p.y, p.z, p.x);
    else if (axis == 2) p = Vector3(p.x, p.z, p.y);
    return centre + rotation * p;
  };
  // Seven bands of eight sides with two triangles each make 112 triangles. Side 8 is a full turn
  // and meets side 0 again. For a sphere the two equators coincide, so the middle band has no
  // area.
  for (std::size_t k = 0; k + 1 < rings.size(); ++k)
    for (int s = 0; s < kSides; ++s) {
      const Vector3 a = point(rings[k], s), b = point(rings[k], s + 1);
      const Vector3 c = point(rings[k + 1], s + 1), d = point(rings[k + 1], s);
      in.AddTriangle(a, c, b, area);
      in.AddTriangle(a, d, c, area);
    }
}

// The nearest enabled modifier on the object or above it.
const NavMeshModifier* ModifierFor(const GameObject* go) {
  // A disabled modifier does not end the search: the next one on the object, or one on a parent,
  // can still apply.
  for (const Transform* t = go->transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components()) {
      const auto* m = dynamic_cast<const NavMeshModifier*>(c.get());
      if (m && m->IsAlive() && m->enabled()) return m;
    }
  return nullptr;
}

// Boxes, meshes and terrains take the full local-to-world matrix. Round shapes take position and
// rotation from the transform and fold the scale into radius and length, so they stay round under
// uneven scale. The scale is made absolute because a mirrored object would otherwise get a
// negative radius.
void AddCollider(NavBuildInput& in, const Collider* c, int area, Mesh& scratch) {
  const ShapeDesc d = c->Describe();
  const Transform* t = c->transform();
  const Vector3 scale = glm::abs(t->lossyScale());
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      scratch.vertices.clear();
      scratch.triangles.clear();
      scratch.AddBox(d.center, d.size);
      AddMesh(in, scratch.vertices, scratch.triangles, t->localToWorldMatrix(), area);
      break;
    case ShapeDesc::Kind::Sphere:
      // The largest axis decides: radius 0.5 under scale (1, 3, 2) becomes 1.5.
      AddCapsule(in, t->TransformPoint(d.center), t->rotation(), 1, 0,
                 d.radius * std::max({scale.x, scale.y, scale.z}), area);
      break;
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      // The larger of the two cross scales widens the radius, and the length axis stretches the
      // height. Radius 0.5 and height 2 along Y under scale (1, 2, 3) give radius 1.5 and
      // halfLength 2 * 2 / 2 - 1.5 = 0.5. A height shorter than the caps clamps to 0, a sphere.
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      const float radius = d.radius * across;
      const float halfLength = std::max(0.0f, d.height * scale[axis] / 2 - radius);
      AddCapsule(in, t->TransformPoint(d.center), t->rotation(), axis, halfLength, radius, area);
      break;
    }
    case ShapeDesc::Kind::Mesh:
    case ShapeDesc::Kind::ConvexMesh:
      if (d.mesh && d.mesh->Validate().empty())
        AddMesh(in, d.mesh->vertices, d.mesh->triangles, t->localToWorldMatrix(), area);
      break;
    case ShapeDesc::Kind::HeightField:
      if (d.terrain && d.terrain->IsAlive()) {
        d.terrain->Triangulate(scratch.vertices, scratch.triangles);
        AddMesh(in, scratch.vertices, scratch.triangles, t->localToWorldMatrix(), area);
      }
      break;
    case ShapeDesc::Kind::None: break;
  }
}

}  // namespace

NavGathered GatherNavInput(World& world, const std::vector<NavMeshSurface*>& surfaces) {
  NavGathered out;
  if (surfaces.empty()) return out;
  const NavMeshSurface* first = surfaces.front();
  NavBuildSettings& s = out.input.settings;
  s.agentRadius = first->agentRadius;
  s.agentHeight = first->agentHeight;
  s.agentClimb = first->agentClimb;
  s.agentSlope = first->agentSlope;
  s.cellSize = first->cellSize;
  s.cellHeight = first->cellHeight;
  s.minRegionArea = first->minRegionArea;
  int layers = 0;
  // Masks are joined, unlike the settings above: masks 1 and 4 give 5, so layers 0 and 2 are taken
  // for all the surfaces.
  for (const NavMeshSurface* surface : surfaces) layers |= surface->layerMask;

  Mesh scratch;
  for (const auto& scene : world.scenes()) {
    if (!scene->isLoaded()) continue;
    for (const auto& owned : scene->objects()) {
      const GameObject* go = owned.get();
      if (!go->IsAlive() || !go->activeInHierarchy()) continue;
      for (const auto& comp : go->components()) {
        if (!comp->IsAlive()) continue;
        if (const auto* link = dynamic_cast<const OffMeshLink*>(comp.get())) {
          // Links are handled before the layer, body and modifier tests, so none of those filters
          // applies to them.
          if (!link->enabled() || !link->startTransform || !link->endTransform) continue;
          NavBuildLink l;
          l.start = link->startTransform->position();
          l.end = link->endTransform->position();
          l.biDirectional = link->biDirectional;
          l.area = link->area;
          out.input.links.push_back(l);
          out.links.emplace_back(const_cast<OffMeshLink*>(link));
          out.scenes.insert(scene.get());
          continue;
        }
        const auto* collider = dynamic_cast<const Collider*>(comp.get());
        if (!collider || !collider->enabled() || collider->isTrigger) continue;
        // The range test comes first because shifting by a negative count, or by 32 or more, is
        // undefined.
        if (go->layer < 0 || go->layer > 31 || !(layers & (1 << go->layer))) continue;
        const Rigidbody* body = go->GetComponentInParent<Rigidbody>();
        // A body moved by physics will not stay where it was baked; a kinematic one is kept as
        // level geometry.
        if (body && !body->isKinematic) continue;
        // Characters are not ground: a soldier standing in the level must not cut a hole under itself.
        if (go->GetComponentInParent<NavMeshAgent>()) continue;
        const NavMeshModifier* modifier = ModifierFor(go);
        if (modifier && modifier->ignoreFromBuild) continue;
        // Ignoring drops the collider altogether, while overriding its area with 1 keeps the
        // triangles in the bake as a blocker.
        const int area = modifier && modifier->overrideArea ? modifier->area : 0;
        AddCollider(out.input, collider, area, scratch);
        out.scenes.insert(scene.get());
      }
    }
  }
  return out;
}

}  // namespace engine
