#pragma once
// A rigid body: the colliders on its object and on child objects without a body of their own
// move with it as one compound. Dynamic bodies are moved by the simulation and write their
// object's transform after every physics step; kinematic bodies follow their transform (moving
// the transform teleports, MovePosition/MoveRotation move through the next step with velocity).
//
// The settings below take effect at the next physics step. `velocity` and `angularVelocity` read
// the state after the last step; writing them sets the body's velocity for the next step. Forces
// are collected and applied in the next step, after any velocity written.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
struct BodyPhysics;
}

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// The continuous modes sweep a fast body through each step, so a rocket cannot pass through a wall
// or sink deep into the ground between two steps; all three sweep the same way here.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Settings (content fields of the same names).
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  // State.
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};  // radians per second
  float maxAngularVelocity = 7;       // radians per second; kept for game code

  bool freezeRotation() const { return HasFlag(constraints, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // The body's pose is its object's pose; setting it teleports the body.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Moves the body to the pose during the next physics step (kinematic bodies carry others along).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Relative to the object, in its rotated (unscaled) frame. By default the volume-weighted
  // centre of the colliders; a value set here stays until ResetCenterOfMass.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Force and torque given in the body's own frame.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` (lowered by `upwardsModifier` for the direction), at the
  // body's point nearest to it, fading linearly to nothing at `explosionRadius` (0: no fading).
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  detail::BodyPhysics* physics() const { return phys_.get(); }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<detail::BodyPhysics> phys_;
  bool comSet_ = false;
  Vector3 com_{0, 0, 0};
};

}  // namespace engine
