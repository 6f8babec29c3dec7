/*
 * Places the camera's tank on this object's transform whenever the object is enabled, after first
 * turning the camera to the stored angles.
 */
#include "game/vehicles/TankPositionAndRotationSet.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/vehicles/KrellCamera.h"

namespace game {

void TankPositionAndRotationSet::OnEnable() { PositionSet(); }

void TankPositionAndRotationSet::PositionSet() {
  // The tank is reached through KrellCamera, so that instance and its tank have to be set before
  // this object is enabled.
  KrellCamera& camera = *KrellCamera::Instance;
  camera.CameraRotationAccordingToTankPosition(xvalue, yvalue);
  camera.tank->SetPositionAndRotation(transform()->position(), transform()->rotation());
}

KESTREL_COMPONENT(TankPositionAndRotationSet, Behaviour) {
  t.Field("xvalue", &TankPositionAndRotationSet::xvalue);
  t.Field("yvalue", &TankPositionAndRotationSet::yvalue);
  t.Method("PositionSet", &TankPositionAndRotationSet::PositionSet);
}

}  // namespace game
