/*
 * Puts a camera cart on a rail, aims its camera at a subject and, on one kind of hit rail, ends
 * the shot when the view is blocked. Awake finds the cart and camera that InitDolly relies on, so
 * it has to run first. InitDolly arms the check through a delayed call, and LateUpdate then casts
 * a ray each frame and calls the controller's DisableIt.
 */
#include "game/sniper/CameraCartController.h"

#include "engine/packages/rail_camera/SmoothPath.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/sniper/BulletTimeController.h"

namespace game {

KESTREL_COMPONENT(CameraCartController, Behaviour) {
  t.Field("followTarget", &CameraCartController::followTarget);
  t.Field("cart", &CameraCartController::cart);
  t.Field("virtualCamera", &CameraCartController::virtualCamera);
  t.Field("Once", &CameraCartController::Once);
  t.Field("EnableUpdate", &CameraCartController::EnableUpdate);
  t.Method("EnableUpdate_Func", &CameraCartController::EnableUpdate_Func);
}

void CameraCartController::Awake() {
  cart = GetComponent<engine::DollyCart>();
  virtualCamera = GetComponentInChildren<engine::VirtualCamera>(true);
}

void CameraCartController::InitDolly(engine::SmoothPath* dollyTrack, engine::Transform* target, float speed) {
  engine::DollyCart& dolly = *cart;
  // Zero means "keep the current speed", so a cart cannot be stopped through this argument.
  if (speed != 0) dolly.m_Speed = speed;
  dolly.m_Path = dollyTrack;
  dolly.Place();
  (*virtualCamera).LookAt = target;
  // The name is that of a runtime copy, suffix included, so renaming the rail template would
  // silently turn the check off.
  if (dollyTrack && dollyTrack->gameObject()->GetName() == "DollyTrackEnemy1(Clone)") Invoke("EnableUpdate_Func", 0.05f);
}

void CameraCartController::EnableUpdate_Func() { EnableUpdate = true; }

void CameraCartController::LateUpdate() {
  if (!EnableUpdate) return;
  BulletTimeController* bulletTime = BulletTimeController::Instance.get();
  if (!bulletTime || !bulletTime->SlowMooTime || !virtualCamera) return;
  const engine::Transform* eye = virtualCamera->transform();
  if (!engine::Physics::Raycast(eye->position(), eye->forward(), hitBody, kAbortReach)) return;
  if (hitBody.collider && hitBody.collider->gameObject()->layer == kAbortLayer) bulletTime->DisableIt();
}

}  // namespace game
