#pragma once
// A spring between this object's rigid body (or a fixed point in the world, on an object without
// one) and `connectedBody`. Before every physics step, while the two anchors are farther apart
// than `maxDistance` (or closer than `minDistance`), a force of `spring` times the excess, plus
// `damper` times the speed at which the gap grows, pulls them together (or pushes them apart).
// The force goes to each dynamic body at its anchor, so a kinematic body leads the connected one
// and is not pulled back. No Bullet constraint: the spring is this force alone, and a null
// `connectedBody` disconnects it.
//
// `anchor` is in this object's frame; `connectedAnchor` in the connected body's. With
// `autoConfigureConnectedAnchor` the connected anchor is taken, on connection, as the point of the
// connected body where the anchor is then, so the spring starts relaxed.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Rigidbody;

class SpringJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0, 0, 0};
  Vector3 connectedAnchor{0, 0, 0};
  bool autoConfigureConnectedAnchor = true;
  float spring = 10;
  float damper = 0.2f;
  float minDistance = 0;
  float maxDistance = 0;

  // Connects (or, with null, disconnects) now; the connected anchor is configured at once.
  void SetConnectedBody(Rigidbody* body);

  // The anchors in world space.
  Vector3 WorldAnchor() const;
  Vector3 WorldConnectedAnchor() const;

  void FixedUpdate() override;

 private:
  void Configure();
  Rigidbody* configuredFor_ = nullptr;  // identity only: the body the connected anchor was taken for
};

}  // namespace engine
