/*
 * Lets the player pick up, carry, throw and drop loose bodies. Tick looks for a body along the
 * view, ties it to a spring joint on a helper object and starts DragObject, which moves that joint
 * every frame until something ends the carry. DropObject cuts the joint and gives the body its
 * damping back; a contact can call it while DragObject is waiting for the next frame. dragState
 * prevents a second grab meanwhile, and pressButtonUpState blocks new ones after a miss or a
 * finished carry.
 */
#include "game/player/DragRigidbody.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {
constexpr float kUseSettle = 0.3f;       // seconds after a use press or release before a grab
constexpr float kCarrySlack = 1.4f;      // a body farther than this times the reach is let go
constexpr float kLightMass = 0.5f;       // what a throw takes for bodies under 1 kg
}  // namespace

void DragRigidbody::Init() {
  FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
  FPSPlayerComponent = GetComponent<FPSPlayer>();
  InputComponent = GetComponent<InputControl>();
  mainCamTransform = TempGameManager::Instance->CamObj->transform();
  const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  // A height change at or beyond the capsule's height would give no reach or a negative one.
  const float scale = 1 - walker.playerHeightMod / walker.capsule->height;
  // With a height change of 0.5 on a capsule of height 2 the scale is 0.75, so a reach of 3
  // becomes 4.
  reachDistanceAmt = scale > 0 ? reachDistance / scale : reachDistance;
}

bool DragRigidbody::Blocked() const {
  const FPSPlayer& player = *FPSPlayerComponent;
  return player.zoomed || (player.hitPoints < 1 && !player.isReviving);
}

engine::Vector3 DragRigidbody::ViewDirection() const {
  const FPSPlayer& player = *FPSPlayerComponent;
  if (player.CameraControlComponent->thirdPersonActive) return mainCamTransform->forward();
  return player.WeaponBehaviorComponent->weaponLookDirection;
}

// The ray starts at the camera, so the orbit's distance is added to reach past the body.
float DragRigidbody::Reach() const { return reachDistanceAmt + FPSPlayerComponent->CameraControlComponent->zoomDistance; }

void DragRigidbody::Tick() {
  FPSPlayer& player = *FPSPlayerComponent;
  if (!InputComponent->useHold) return;
  const float now = engine::Time::time;
  // A press must be held this long before it grabs.
  if (now - player.usePressTime < kUseSettle || now - player.useReleaseTime < kUseSettle) return;
  if (dragState || player.pressButtonUpState || Blocked()) return;

  dragDirRayCast = ViewDirection();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(mainCamTransform->position(), dragDirRayCast, hit, Reach(), layersToDrag)) {
    // Nothing in reach: the button has to be let go before the next try.
    player.pressButtonUpState = true;
    // Puts the release in the past, so the wait above passes on that count even at time 0.
    player.useReleaseTime = -8;
    return;
  }
  engine::Rigidbody* body = hit.rigidbody.get();
  // Unlike a miss, this does not block the button: holding it keeps trying every frame.
  if (!body || body->isKinematic) return;

  // The helper is made once and reused. Being kinematic, it is moved only by code and is not
  // pulled by the body it holds.
  if (!springJoint) {
    engine::GameObject* dragger = engine::GameObject::Create("Rigidbody dragger");
    dragger->AddComponent<engine::Rigidbody>()->isKinematic = true;
    springJoint = dragger->AddComponent<engine::SpringJoint>();
  }
  engine::SpringJoint& joint = *springJoint;
  // The position comes first, because the anchor below is computed in the joint's local space.
  joint.transform()->SetPosition(hit.point);
  joint.anchor = engine::Vector3(0);
  if (attachToCenterOfMass) joint.anchor = joint.transform()->InverseTransformPoint(body->worldCenterOfMass());
  joint.spring = spring;
  joint.damper = damper;
  joint.maxDistance = distance;
  joint.SetConnectedBody(body);
  // The body is carried at the distance at which the ray hit it.
  StartCoroutine(DragObject(hit.distance));
}

// The parameter hides the field of the same name, which is the joint's slack; here it is the
// carrying distance.
engine::Sequence DragRigidbody::DragObject(float distance) {
  engine::Ref<engine::Rigidbody> held = springJoint->connectedBody;
  {
    engine::Rigidbody& body = *held;
    // Saved before the carrying values replace them, for DropObject to restore.
    oldDrag = body.drag;
    oldAngularDrag = body.angularDrag;
    dragState = true;
    // A body hanging without gravity gets it on being grabbed and keeps it after the drop, so the
    // sound belongs to that first grab.
    if (!body.useGravity) {
      engine::AudioSource* sound = body.GetComponent<engine::AudioSource>();
      if (sound && sound->enabled()) {
        const float scale = engine::Time::timeScale;
        sound->pitch = engine::Random::Range(0.75f * scale, scale);
        sound->Play();
      }
      body.useGravity = true;
    }
    body.drag = drag;
    body.angularDrag = angularDrag;
  }

  FPSPlayer& player = *FPSPlayerComponent;
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  // The joint is checked again on every pass because a contact may have cut it since the last
  // frame.
  while (InputComponent->useHold && engine::Time::time - player.usePressTime >= kUseSettle &&
         springJoint->connectedBody && !Blocked()) {
    dragDirRay = ViewDirection();
    engine::Transform& anchor = *springJoint->transform();
    const engine::Vector3 eye = mainCamTransform->position();
    anchor.SetPosition(eye + dragDirRay * distance);
    engine::Rigidbody& body = *springJoint->connectedBody;
    if (InputComponent->firePress) {
      // The impulse grows with the mass, so bodies of 1 kg or more all gain a speed of throwForce.
      // A body of 0.4 kg is thrown as if it were 0.5 kg and gains 1.25 times as much.
      const float mass = body.mass < 1 ? kLightMass : body.mass;
      body.AddForceAtPosition(dragDirRay * (throwForce * mass), anchor.position(), engine::ForceMode::Impulse);
      player.WeaponBehaviorComponent->shootStartTime = engine::Time::time;
      break;
    }
    // Ends the carry when the body is stuck or left behind: with a reach of 3, from 4.2 on.
    if (engine::Distance(body.transform()->position(), eye) >= kCarrySlack * Reach()) break;
    walker.holdingObject = true;
    co_await engine::NextFrame();
  }

  // If the joint was already cut, only the walker's state is left to tidy up.
  if (springJoint && springJoint->connectedBody) {
    DropObject();
  } else {
    walker.holdingObject = false;
    walker.dropTime = engine::Time::time;
  }
  dragState = false;
  player.pressButtonUpState = true;
}

void DragRigidbody::DropObject() {
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  walker.holdingObject = false;
  walker.dropTime = engine::Time::time;
  engine::SpringJoint& joint = *springJoint;
  // The damping is restored while the joint still knows the body; after the next step it could no
  // longer be found here.
  if (engine::Rigidbody* body = joint.connectedBody.get()) {
    body->drag = oldDrag;
    body->angularDrag = oldAngularDrag;
  }
  joint.SetConnectedBody(nullptr);
  dragState = false;
}

// Only the held body counts. Once dropped here, DragObject sees the empty joint on its next pass
// and ends.
void DragRigidbody::DropOnContact(const engine::Collision& collision) {
  if (!dropOnPlayerCollision || !collision.rigidbody || !springJoint) return;
  if (springJoint->connectedBody.get() == collision.rigidbody) DropObject();
}

// Every physics step of a contact counts, the first included.
void DragRigidbody::OnCollisionEnter(const engine::Collision& collision) { DropOnContact(collision); }
void DragRigidbody::OnCollisionStay(const engine::Collision& collision) { DropOnContact(collision); }

KESTREL_COMPONENT(DragRigidbody, Behaviour) {
  using D = DragRigidbody;
  t.Field("FPSWalkerComponent", &D::FPSWalkerComponent);
  t.Field("IronsightsComponent", &D::IronsightsComponent);
  t.Field("FPSPlayerComponent", &D::FPSPlayerComponent);
  t.Field("InputComponent", &D::InputComponent);
  t.Field("spring", &D::spring);
  t.Field("damper", &D::damper);
  t.Field("drag", &D::drag);
  t.Field("angularDrag", &D::angularDrag);
  t.Field("distance", &D::distance);
  t.Field("reachDistance", &D::reachDistance);
  t.Field("reachDistanceAmt", &D::reachDistanceAmt);
  t.Field("throwForce", &D::throwForce);
  t.Field("attachToCenterOfMass", &D::attachToCenterOfMass);
  t.Field("springJoint", &D::springJoint);
  t.Field("oldDrag", &D::oldDrag);
  t.Field("oldAngularDrag", &D::oldAngularDrag);
  t.Field("dragState", &D::dragState);
  t.Field("dragDirRayCast", &D::dragDirRayCast);
  t.Field("dragDirRay", &D::dragDirRay);
  t.Field("dropOnPlayerCollision", &D::dropOnPlayerCollision);
  t.Field("layersToDrag", &D::layersToDrag);
  t.Field("mainCamTransform", &D::mainCamTransform);
  t.Method("Init", &D::Init);
  t.Method("Tick", &D::Tick);
  t.Method("DragObject", &D::DragObject);
  t.Method("DropObject", &D::DropObject);
}

}  // namespace game
