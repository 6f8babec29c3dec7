/*
 * Switches off the listed parts that still exist, then spawns a copy of the explosion at this
 * object's position without any rotation. HealthBar is only registered here, so no health decides
 * the moment.
 */
#include "game/vehicles/gun/CarHealth.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace game {

void CarHealth::DeactiveCarObj() {
  for (const auto& obj : DeactiveObj) {
    if (engine::GameObject* part = obj.get()) part->SetActive(false);
  }
  engine::Instantiate(&*explosion, transform()->position(), engine::kIdentity);
}

KESTREL_COMPONENT(CarHealth, Behaviour) {
  t.Field("HealthBar", &CarHealth::HealthBar);
  t.Field("DeactiveObj", &CarHealth::DeactiveObj);
  t.Field("explosion", &CarHealth::explosion);
  t.Method("DeactiveCarObj", &CarHealth::DeactiveCarObj);
}

}  // namespace game
