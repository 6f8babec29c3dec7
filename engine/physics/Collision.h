#pragma once
// What a contact callback receives. The pointers are valid during the callback; keep a Ref to
// hold on to any of them.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // from the other collider towards this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;     // negative while the two overlap
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its rigid body; null for a static collider
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
  Transform* transform = nullptr;    // the transform of that object
  std::vector<ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity{0, 0, 0};   // the other's velocity minus this one's, before the step
  Vector3 impulse{0, 0, 0};            // total impulse applied to this side in the step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
