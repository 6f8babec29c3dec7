#pragma once
// Colliders. A collider takes part in physics while it is enabled on an active object. It belongs
// to the nearest rigid body on its object or above it (a compound of every collider under that
// body), otherwise it is static. Shapes follow the object's scale.
//
// Field changes (size, radius, centre, trigger flag, material values, the object's layer) take
// effect at the next physics step or Physics::SyncTransforms(); moved transforms are picked up by
// every query and step.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Component.h"

namespace engine {

class Mesh;
class Rigidbody;
class TerrainData;
class PhysicsWorld;

namespace detail {
struct ColliderPhysics;

// What a collider's shape is made from, in its object's unscaled space.
struct ShapeDesc {
  enum class Kind : std::uint8_t { None, Sphere, Box, Capsule, Mesh, ConvexMesh, HeightField };
  Kind kind = Kind::None;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  const Mesh* mesh = nullptr;
  const TerrainData* terrain = nullptr;  // a height field; `center` is the middle of its box
  bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  // The material shared with other colliders (content field "material"); null uses the defaults.
  Ref<PhysicMaterial> sharedMaterial;
  // This collider's own material: a copy of the shared one made on first use, so changing it
  // affects no other collider.
  PhysicMaterial* material();
  void SetMaterial(PhysicMaterial* m) { sharedMaterial = m; }

  // The body this collider belongs to; null when static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider; empty while it is not in the physics world.
  Bounds bounds() const;
  // The point of the collider nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;

  void OnEnable() override;
  void OnDisable() override;

  // The shape this collider wants now (engine use).
  virtual detail::ShapeDesc Describe() const = 0;
  detail::ColliderPhysics* physics() const { return phys_.get(); }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<detail::ColliderPhysics> phys_;
};

}  // namespace engine
