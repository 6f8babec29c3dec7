#pragma once
// A character controller: an upright capsule that moves only when told to, sweeping through the
// world rather than being pushed by it.
//
// Move(motion) moves in three passes: up (the upward part of the motion, plus stepOffset while
// walking on the ground), sideways (the horizontal part, sliding along what it meets, a few
// times), then down (the downward part plus whatever the step lift added). So a ledge no higher
// than stepOffset is climbed, a higher one blocks; a slope steeper than slopeLimit is never
// walked up, and standing on one the downward motion slides along it. The capsule keeps
// skinWidth away from what it touches; a motion shorter than minMoveDistance is not made.
// The flags say where the capsule touched: Sides (a wall or a steep slope sideways), Above (a
// ceiling while moving up), Below (ground while moving down); isGrounded is Below.
//
// As a collider (a capsule of `height`, `radius`, `center`) it is found by queries, blocks other
// controllers and dynamic bodies, and enters and leaves triggers like any collider. Its own
// moves stop at every solid collider on a layer it collides with (static, kinematic, dynamic,
// other controllers), honouring IgnoreCollision.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(f)) != 0;
}

class CharacterController : public Collider {
 public:
  // Editor fields.
  float slopeLimit = 45;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;  // full length including both caps

  // Moves by `motion` (world space) and returns where it touched. Logs an error and does nothing
  // while the controller is disabled or its object inactive.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (units per second; its y is ignored) for this frame, falling with gravity;
  // returns isGrounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // How fast the last Move went: the distance it made over the frame time.
  Vector3 velocity() const { return velocity_; }

  detail::ShapeDesc Describe() const override;

 private:
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;  // SimpleMove's own vertical speed
};

}  // namespace engine
