/*
 * Exposes both Turret fields to the engine's reflection under their own names.
 */
#include "game/vehicles/Turret.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(Turret, Behaviour) {
  t.Field("target", &Turret::target);
  t.Field("AlertForSniper", &Turret::AlertForSniper);
}

}  // namespace game
