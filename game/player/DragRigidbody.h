#pragma once
// The physics grab: the use button picks up a loose body in reach, which then hangs on a spring in
// front of the view until the button is let go, and the fire button throws it. The player
// dispatcher runs Init; nothing calls the grab step (Tick) in play, so nothing is ever grabbed.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class SpringJoint;
struct Collision;
}  // namespace engine

namespace game {

class FPSRigidBodyWalker;
class Ironsights;
class FPSPlayer;
class InputControl;

class DragRigidbody : public engine::Behaviour {
 public:
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  float spring = 75;
  float damper = 1;
  float drag = 10;        // given to a held body
  float angularDrag = 5;
  float distance = 0;     // the joint's maximum stretch
  float reachDistance = 2.5f;
  float reachDistanceAmt = 0;  // reach scaled for the player's height
  float throwForce = 7;
  bool attachToCenterOfMass = false;
  engine::Ref<engine::SpringJoint> springJoint;  // on the dragger object, made on the first grab
  float oldDrag = 0;
  float oldAngularDrag = 0;
  bool dragState = false;  // a body is held
  engine::Vector3 dragDirRayCast{0, 0, 0};
  engine::Vector3 dragDirRay{0, 0, 0};
  bool dropOnPlayerCollision = false;
  engine::LayerMask layersToDrag = 0;
  engine::Ref<engine::Transform> mainCamTransform;

  virtual void Init();
  // The grab step.
  void Tick();
  // Carries the grabbed body `distance` in front of the view, once per frame, until it is let go.
  engine::Sequence DragObject(float distance);
  void DropObject();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  bool Blocked() const;
  engine::Vector3 ViewDirection() const;
  float Reach() const;
  void DropOnContact(const engine::Collision& collision);
};

}  // namespace game
