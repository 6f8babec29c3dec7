/*
 * Turns button presses into state on other objects: a fire press raises a flag on FireScript, and
 * an aim press switches between EnterAim and AimDeactiveNormalValues according to
 * aimButtoninfo.Aim. Those two mirror each other, setting the flag, overlay, camera and cursor
 * before AimActive or AimDeactive handles the remaining HUD objects. Start has to run first,
 * because leaving the aim view restores the field of view recorded there.
 */
#include "game/vehicles/TankButtonHandler.h"

#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Image.h"
#include "game/vehicles/CooldownImage.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/FireScript.h"

namespace game {

engine::Ref<TankButtonHandler> TankButtonHandler::Instance;

KESTREL_STATICS(TankButtonHandler) { TankButtonHandler::Instance = nullptr; }

void TankButtonHandler::Start() {
  Instance = this;
  // Replaces any DefaultFOV loaded with the component. The camera must still be unzoomed here, or
  // leaving the aim view would restore the zoomed value.
  aimButtoninfo.DefaultFOV = aimButtoninfo.CameraObj->GetComponent<engine::Camera>()->fieldOfView;
}

// A press while the gauge shows any fill is dropped, not queued.
void TankButtonHandler::FireButton() {
  if (CooldownImage::Instance->cooldownimage->fillAmount() == 0) FireScript::Instance->Fire = true;
}

void TankButtonHandler::AimButton() {
  if (aimButtoninfo.Aim)
    AimDeactiveNormalValues();
  else
    EnterAim();
}

void TankButtonHandler::EnterAim() {
  AimButtonInfo& a = aimButtoninfo;
  a.Aim = true;
  a.AimImage->SetActive(true);
  auto& camera = *engine::Ref<engine::Camera>(a.CameraObj->GetComponent<engine::Camera>());
  camera.fieldOfView = a.AimFOV;
  camera.cullingMask = AimLayer;
  a.Cursor->SetActive(false);
  AimActive();
}

// Sets fixed values instead of toggling, so calling it with the aim view already off is harmless
// to the flag, camera and overlay.
void TankButtonHandler::AimDeactiveNormalValues() {
  AimButtonInfo& a = aimButtoninfo;
  a.Aim = false;
  a.AimImage->SetActive(false);
  auto& camera = *engine::Ref<engine::Camera>(a.CameraObj->GetComponent<engine::Camera>());
  camera.fieldOfView = a.DefaultFOV;
  camera.cullingMask = DefaultLayer;
  a.Cursor->SetActive(true);
  AimDeactive();
}

void TankButtonHandler::AimActive() {
  for (const auto& obj : AimActiveAndDeactiveObjs)
    if (obj) obj->SetActive(false);
}

void TankButtonHandler::AimDeactive() {
  for (const auto& obj : AimActiveAndDeactiveObjs) {
    if (!obj) continue;
    if (obj->GetName() == "Tanks Left Numeric") {
      // Only a level that counts tanks shows how many are left.
      EnemyTankCount1* count = EnemyTankCount1::Instance.get();
      // With no counter, or with one that is inactive in the hierarchy, this entry stays hidden
      // while the others come back. The state is read again on each exit from the aim view.
      obj->SetActive(count && count->gameObject()->activeInHierarchy());
    } else {
      obj->SetActive(true);
    }
  }
}

KESTREL_RECORD(AimButtonInfo) {
  t.Field("Aim", &AimButtonInfo::Aim);
  t.Field("AimImage", &AimButtonInfo::AimImage);
  t.Field("CameraObj", &AimButtonInfo::CameraObj);
  t.Field("Cursor", &AimButtonInfo::Cursor);
  t.Field("AimFOV", &AimButtonInfo::AimFOV);
  t.Field("DefaultFOV", &AimButtonInfo::DefaultFOV);
}

KESTREL_COMPONENT(TankButtonHandler, Behaviour) {
  t.Field("aimButtoninfo", &TankButtonHandler::aimButtoninfo);
  t.Field("DefaultLayer", &TankButtonHandler::DefaultLayer);
  t.Field("AimLayer", &TankButtonHandler::AimLayer);
  t.Field("AimActiveAndDeactiveObjs", &TankButtonHandler::AimActiveAndDeactiveObjs);
  t.Method("FireButton", &TankButtonHandler::FireButton);
  t.Method("AimButton", &TankButtonHandler::AimButton);
  t.Method("AimDeactiveNormalValues", &TankButtonHandler::AimDeactiveNormalValues);
  t.Method("AimActive", &TankButtonHandler::AimActive);
  t.Method("AimDeactive", &TankButtonHandler::AimDeactive);
}

}  // namespace game
