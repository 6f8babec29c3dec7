/*
 * Turns a tank's turret and gun a small step per frame toward an aim point. LateUpdate picks the
 * turn speed and one of two modes: CameraTarget aims at what lies under the screen centre,
 * DragTarget at a point made from the touch axes. Both feed AimRotater and AimElevator, which turn
 * the point's side of a plane into a signed step for Rotate and Elevate. Those two apply the angle
 * limits, and TurretToZeroRotation overrides them by holding the yaw part at zero.
 */
#include "game/vehicles/TankTurret.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/TempGameManager.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/TankButtonHandler.h"

namespace game {

namespace {

constexpr float kAimRayLength = 500;
constexpr float kDragDepth = 45;
constexpr float kYawStep = 0.5f;
constexpr float kPitchStep = 0.3f;

// Signed distance of `point` from the plane through `origin` with normal `axis`.
float PlaneDistance(const engine::Vector3& axis, const engine::Vector3& origin, const engine::Vector3& point) {
  // With axis (2, 0, 0), origin (1, 0, 0) and point (4, 0, 9) the result is 3: the axis length
  // drops out. An axis of nearly zero length gives 0, which the aiming takes as on target.
  const float length = glm::length(axis);
  const engine::Vector3 normal = length > 1e-5f ? axis / length : engine::Vector3{0, 0, 0};
  return glm::dot(normal, point) - glm::dot(normal, origin);
}

// The engine reports angles in 0..360; above 180 counts as negative.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void TankTurret::Start() {
  // Kept before the first LateUpdate, which overwrites turnSpeed every frame; a later change of
  // the normal speed has to go into DefaultTurnSpeed.
  DefaultTurnSpeed = turnSpeed;
  rotator->SetLocalEulerAngles({0, 0, 0});
  if (engine::PlayerPrefs::GetInt("LevelSelected") == 1) TurretToZeroRotation = true;  // the intro tank level
}

void TankTurret::LateUpdate() {
  // A tank scene without the HUD buttons aims at the normal rate instead of failing every frame.
  TankButtonHandler* buttons = TankButtonHandler::Instance.get();
  turnSpeed = buttons && buttons->aimButtoninfo.Aim ? AimTurnSpeed : DefaultTurnSpeed;
  if (ClickMovement)
    CameraTarget();
  else
    DragTarget();
}

void TankTurret::CameraTarget() {
  auto& camera = *engine::Ref<engine::Camera>(CameraObj->GetComponent<engine::Camera>());
  const engine::Vector3 centre{static_cast<float>(engine::Screen::width / 2),
                               static_cast<float>(engine::Screen::height / 2), 0};
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(camera.ScreenPointToRay(centre), hit, kAimRayLength, CameraRay)) {
    Target->SetPosition(hit.point);
    if (hit.transform && TempGameManager::CutsceneOver) VoiceCue(*hit.transform);
  } else if (tankCamera) {
    // With nothing in reach the marker goes just ahead of the tank camera. Without a tankCamera it
    // stays where it was and is still aimed at.
    Target->SetPosition(tankCamera->position() + tankCamera->forward());
  }
  AimRotater(Target->position());
  AimElevator(Target->position());
}

void TankTurret::VoiceCue(engine::Transform& hit) {
  auto* model = hit.GetComponent<ModelDestroy>();
  // A model that has no PlayerSpeak, or whose OnDestroy_PlayerSpeak is set, falls through to the
  // enemy check on the same object.
  if (model && model->PlayerSpeak && !model->OnDestroy_PlayerSpeak) {
    model->PlayerSpeak->SetActive(true);
  } else if (auto* enemy = hit.GetComponent<EnemyTankController>(); enemy && enemy->PlayerSpeak) {
    enemy->PlayerSpeak->SetActive(true);
  }
}

// The touch axes taken as a screen position at a fixed depth; which mode a tank uses is scene data.
void TankTurret::DragTarget() {
  auto& camera = *engine::Ref<engine::Camera>(CameraObj->GetComponent<engine::Camera>());
  const engine::Vector3 p = camera.ScreenToWorldPoint({engine::touch::TouchControls::GetAxis("Mouse X"),
                                                       engine::touch::TouchControls::GetAxis("Mouse Y"), kDragDepth});
  engine::RaycastHit hit;
  // The marker shows where the gun points now, against the layers outside TargetMask, while the
  // turning below goes toward p.
  if (engine::Physics::Raycast(elevator->position(), elevator->forward(), hit, engine::Physics::Infinity, ~TargetMask))
    Target->SetPosition(hit.point);
  else
    Target->SetPosition(p);
  AimRotater(p);
  AimElevator(p);
}

void TankTurret::AimRotater(engine::Vector3 target) {
  const float s = PlaneDistance(rotator->right(), rotator->position(), target);
  // Within one unit either side of the plane the step is 0, so the turret rests instead of
  // swinging back and forth across the target.
  AimRotateValue = std::abs(s) > 1 ? kYawStep : 0;
  if (std::abs(s) >= 1) Rotate(s > 0 ? AimRotateValue : -AimRotateValue);
}

void TankTurret::AimElevator(engine::Vector3 target) {
  const float s = PlaneDistance(elevator->up(), elevator->position(), target);
  ElvRotateValue = std::abs(s) > 1 ? kPitchStep : 0;
  // Called even with a step of 0, so the pitch limits and the rest hold are applied on each aiming
  // frame.
  Elevate(s > 0 ? ElvRotateValue : -ElvRotateValue);
}

void TankTurret::Rotate(float direction) {
  if (TurretToZeroRotation) {
    rotator->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  const engine::Vector3 euler = rotator->localEulerAngles();
  // A yaw of 359.8 with a step of 0.4 becomes 360.2 and then 0.2, so it can be compared with
  // limits such as -30 and 30.
  float yaw = Signed(euler.y + std::clamp(direction, -1.0f, 1.0f) * turnSpeed * engine::Time::fixedDeltaTime);
  // Limits that are both 0 mean free traverse all the way round.
  if (std::abs(minRotation) + std::abs(maxRotation) > 0) yaw = std::clamp(yaw, minRotation, maxRotation);
  // The recoil hinge of a standing tank holds the turret's yaw: it comes off while the turret
  // turns, and the drive puts it back at the new yaw on its next frame.
  FireScript* gun = FireScript::Instance.get();
  if (yaw != Signed(euler.y) && gun && gun->Turret.get() == rotator->gameObject() &&
      rotator->GetComponent<engine::Rigidbody>()) {
    gun->DisableHingeJoint();
  }
  rotator->SetLocalEulerAngles({euler.x, yaw, euler.z});
}

void TankTurret::Elevate(float direction) {
  if (TurretToZeroRotation) {
    // The rest hold puts the yaw part back, the gun keeps its pitch.
    rotator->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  const engine::Vector3 euler = elevator->localEulerAngles();
  float pitch = Signed(euler.x + std::clamp(-direction, -1.0f, 1.0f) * turnSpeed * engine::Time::fixedDeltaTime);
  // Raising the gun is a negative pitch, so the limits swap places and change sign: minElevation
  // -5 and maxElevation 20 allow a pitch from -20 to 5.
  pitch = std::clamp(pitch, -maxElevation, -minElevation);
  elevator->SetLocalEulerAngles({pitch, euler.y, euler.z});
}

KESTREL_COMPONENT(TankTurret, Behaviour) {
  t.Field("ClickMovement", &TankTurret::ClickMovement);
  t.Field("Target", &TankTurret::Target);
  t.Field("CameraObj", &TankTurret::CameraObj);
  t.Field("elevator", &TankTurret::elevator);
  t.Field("minElevation", &TankTurret::minElevation);
  t.Field("maxElevation", &TankTurret::maxElevation);
  t.Field("rotator", &TankTurret::rotator);
  t.Field("minRotation", &TankTurret::minRotation);
  t.Field("maxRotation", &TankTurret::maxRotation);
  t.Field("turnSpeed", &TankTurret::turnSpeed);
  t.Field("TargetMask", &TankTurret::TargetMask);
  t.Field("tankCamera", &TankTurret::tankCamera);
  t.Field("CameraRay", &TankTurret::CameraRay);
  t.Field("AimRotateValue", &TankTurret::AimRotateValue);
  t.Field("ElvRotateValue", &TankTurret::ElvRotateValue);
  t.Field("DefaultTurnSpeed", &TankTurret::DefaultTurnSpeed);
  t.Field("AimTurnSpeed", &TankTurret::AimTurnSpeed);
  t.Field("TurretToZeroRotation", &TankTurret::TurretToZeroRotation);
  t.Method("CameraTarget", &TankTurret::CameraTarget);
  t.Method("AimTarget", &TankTurret::AimTarget);
}

}  // namespace game
