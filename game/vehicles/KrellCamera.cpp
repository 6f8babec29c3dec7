/*
 * Orbits the tank camera round its target. Awake seeds the angles, from a per-level table if
 * asked, and LateUpdate then turns x (yaw) and y (pitch) into a rotation and an offset from the
 * tank. This object goes straight to that spot, while CameraObj, the camera itself, can lag behind
 * it when something blocks the view. Other scripts steer the camera by setting tank and Destroyed.
 */
#include "game/vehicles/KrellCamera.h"

#include "engine/core/Mathf.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"

namespace game {

using engine::Vector3;

engine::Ref<KrellCamera> KrellCamera::Instance;

KESTREL_STATICS(KrellCamera) { KrellCamera::Instance = nullptr; }

void KrellCamera::Awake() {
  Instance = this;
  Inside_CheckCamCollision = false;
  const Vector3 e = engine::EulerAngles(CameraObj->transform()->localRotation());
  x = e.x;
  y = e.y;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
  if (!OnlyOnceXV) return;
  // Each pair goes in as (yaw, pitch), as the levels were tuned.
  struct Start {
    int level;
    float KrellCamera::*first;
    float KrellCamera::*second;
  };
  // The entries point to members, so the angles are read from this instance as the scene set them.
  // A level without a row, such as 2 or 4, keeps the angles taken above and leaves OnlyOnceXV set.
  static constexpr Start kStarts[] = {
      {1, &KrellCamera::xv, &KrellCamera::yv},   {3, &KrellCamera::xv2, &KrellCamera::yv2},
      {5, &KrellCamera::xv3, &KrellCamera::yv3}, {6, &KrellCamera::xv7, &KrellCamera::yv7},
      {7, &KrellCamera::xv4, &KrellCamera::yv4}, {9, &KrellCamera::xv5, &KrellCamera::yv5},
      {10, &KrellCamera::xv8, &KrellCamera::yv8},
  };
  const int level = engine::PlayerPrefs::GetInt("LevelSelected");
  for (const Start& s : kStarts) {
    if (s.level != level) continue;
    x = this->*s.first;
    y = this->*s.second;
    OnlyOnceXV = false;
  }
}

void KrellCamera::LateUpdate() {
  if (!tank) return;
  // With RunUpdate off the angles hold still, but the camera goes on following the tank.
  if (RunUpdate) {
    if (Destroyed) {
      // The step is per frame, not per second: a full circle takes 360 frames, or 6 s at 60 frames
      // a second.
      x += 1;  // a degree a frame round the wreck or the winner
    } else {
      x += engine::touch::TouchControls::GetAxis("Mouse X");
      y -= engine::touch::TouchControls::GetAxis("Mouse Y");
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
  }
  const engine::Quaternion q = engine::Euler(y, x, 0);
  // The whole offset turns with the view, height included. With both angles 0, TempValue 0,
  // heightOffset 3 and distance 10, the camera sits 3 above and 10 behind the tank along the
  // world's z axis.
  const Vector3 desired = tank->position() + q * Vector3{TempValue, heightOffset, -distance};
  engine::Transform* cam = CameraObj->transform();
  transform()->SetRotation(q);
  cam->SetRotation(q);
  const float t = engine::Mathf::Clamp01(engine::Time::deltaTime);
  engine::RaycastHit hit;
  // The cast starts where this object was left last frame, since it is moved only afterwards, and
  // looks up to 12 ahead along the new direction.
  if (CheckCamCollision &&
      engine::Physics::SphereCast(transform()->position(), detectionRadius, q * Vector3{0, 0, 1}, hit, 12,
                                  CamOcclusion)) {
    Inside_CheckCamCollision = true;
    transform()->SetPosition(desired);
    // While blocked, the camera eases toward the tank's first child less camera_offset, so the
    // tank must have a child.
    cam->SetPosition(engine::LerpVec(cam->position(), tank->GetChild(0)->position() - camera_offset, t));
    return;
  }
  transform()->SetPosition(desired);
  // Once something has blocked the view, the camera eases back instead of jumping, and goes on
  // easing from then on, because only Awake clears the flag.
  cam->SetPosition(Inside_CheckCamCollision ? engine::LerpVec(cam->position(), transform()->position(), t) : desired);
}

// The values cross over: xvalue is the rotation about the x axis, which is the pitch kept in y,
// and yvalue is the yaw kept in x.
void KrellCamera::CameraRotationAccordingToTankPosition(float xvalue, float yvalue) {
  y = xvalue;
  x = yvalue;
}

float KrellCamera::ClampAngle(float angle, float min, float max) {
  // Takes off one turn at most before clamping. With limits of -20 and 80, 370 becomes 10 and
  // stays, while -400 becomes -40 and is clamped to -20.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::Mathf::Clamp(angle, min, max);
}

bool KrellCamera::CheckObstacle() {
  const Vector3 dir = tank->position() - CameraObj->transform()->position();
  engine::RaycastHit hit;
  // A hit at a distance of 3 or less, or none within 6, counts as no obstacle and moves nothing.
  if (!engine::Physics::Raycast(transform()->position(), dir, hit, 6, CamOcclusion) || hit.distance <= 3) return false;
  const Vector3 to = tank->position() + glm::normalize(dir) * hit.distance;
  transform()->SetPosition(to);
  if (Obj) Obj->transform()->SetPosition(to);
  return true;
}

KESTREL_COMPONENT(KrellCamera, Behaviour) {
  using K = KrellCamera;
  t.Field("tank", &K::tank);
  t.Field("distance", &K::distance);
  t.Field("xSpeed", &K::xSpeed);
  t.Field("ySpeed", &K::ySpeed);
  t.Field("yMinLimit", &K::yMinLimit);
  t.Field("yMaxLimit", &K::yMaxLimit);
  t.Field("x", &K::x);
  t.Field("y", &K::y);
  t.Field("heightOffset", &K::heightOffset);
  t.Field("Destroyed", &K::Destroyed);
  t.Field("detectionRadius", &K::detectionRadius);
  t.Field("TempValue", &K::TempValue);
  t.Field<engine::LayerMask>("CamOcclusion", &K::CamOcclusion);
  t.Field("xv", &K::xv);
  t.Field("yv", &K::yv);
  t.Field("xv2", &K::xv2);
  t.Field("yv2", &K::yv2);
  t.Field("xv3", &K::xv3);
  t.Field("yv3", &K::yv3);
  t.Field("xv4", &K::xv4);
  t.Field("yv4", &K::yv4);
  t.Field("xv5", &K::xv5);
  t.Field("yv5", &K::yv5);
  t.Field("xv6", &K::xv6);
  t.Field("yv6", &K::yv6);
  t.Field("xv7", &K::xv7);
  t.Field("yv7", &K::yv7);
  t.Field("xv8", &K::xv8);
  t.Field("yv8", &K::yv8);
  t.Field("RunUpdate", &K::RunUpdate);
  t.Field("OnlyOnceXV", &K::OnlyOnceXV);
  t.Field("Obj", &K::Obj);
  t.Field("camera_offset", &K::camera_offset);
  t.Field("CameraObj", &K::CameraObj);
  t.Field("CheckCamCollision", &K::CheckCamCollision);
  t.Field("Inside_CheckCamCollision", &K::Inside_CheckCamCollision);
  t.Method("CameraRotationAccordingToTankPosition", &K::CameraRotationAccordingToTankPosition);
  t.Method("CheckObstacle", &K::CheckObstacle);
}

}  // namespace game
