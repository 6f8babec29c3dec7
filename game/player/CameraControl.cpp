#include "game/player/CameraControl.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<CameraControl> CameraControl::Instance;

KESTREL_STATICS(CameraControl) {
  CameraControl::Instance = nullptr;
}

void CameraControl::Init() { Instance = this; }
void CameraControl::Tick() {}

KESTREL_COMPONENT(CameraControl, Behaviour) {
  t.Field("playerObj", &CameraControl::playerObj);
  t.Field("weaponObj", &CameraControl::weaponObj);
  t.Field("zoomDistance", &CameraControl::zoomDistance);
  t.Field("currentDistance", &CameraControl::currentDistance);
  t.Field("thirdPersonActive", &CameraControl::thirdPersonActive);
}

}  // namespace game
