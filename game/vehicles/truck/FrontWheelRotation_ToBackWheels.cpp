/*
 * Each frame copies only the x angle from `Wheel`; y and z are read back and rewritten unchanged,
 * so other scripts can still set them.
 */
#include "game/vehicles/truck/FrontWheelRotation_ToBackWheels.h"

#include "engine/scene/Reflection.h"

namespace game {

void FrontWheelRotation_ToBackWheels::Update() {
  engine::Transform& self = *transform();
  Temp = self.localEulerAngles();
  Temp.x = Wheel->localEulerAngles().x;
  self.SetLocalEulerAngles(Temp);
}

KESTREL_COMPONENT(FrontWheelRotation_ToBackWheels, Behaviour) {
  t.Field("Wheel", &FrontWheelRotation_ToBackWheels::Wheel);
  t.Field("Temp", &FrontWheelRotation_ToBackWheels::Temp);
}

}  // namespace game
