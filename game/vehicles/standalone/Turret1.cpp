#include "game/vehicles/standalone/Turret1.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

void Turret1::Update() {
  engine::Transform& target = *engine::Ref<engine::Transform>(Target->transform());
  engine::Transform& self = *transform();
  self.LookAt(&target);
  Temp = self.eulerAngles();
  self.SetEulerAngles({0, Temp.y, 0});

  // The gun keeps only its pitch, in world angles: the rig stands facing world forward.
  engine::Transform& gun = *engine::Ref<engine::Transform>(Gun->transform());
  gun.LookAt(&target);
  Temp = gun.eulerAngles();
  gun.SetEulerAngles({Temp.x, 0, 0});
}

KESTREL_COMPONENT(Turret1, Behaviour) {
  t.Field("Target", &Turret1::Target);
  t.Field("Gun", &Turret1::Gun);
  t.Field("Temp", &Turret1::Temp);
}

}  // namespace game
