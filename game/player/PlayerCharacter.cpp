/*
 * Holds no per-frame logic: the class is a store of times, positions and mesh references, and the
 * code here makes them known to the engine's reflection by name.
 */
#include "game/player/PlayerCharacter.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

namespace game {

void PlayerCharacter::SelectCurrentWeapon() {}

// Only the fields are listed; SelectCurrentWeapon has no entry here.
KESTREL_COMPONENT(PlayerCharacter, Behaviour) {
  t.Field("tpswitchTime", &PlayerCharacter::tpswitchTime);
  t.Field("tempBodyPosition", &PlayerCharacter::tempBodyPosition);
  t.Field("verticalPos", &PlayerCharacter::verticalPos);
  t.Field("lastWeapon", &PlayerCharacter::lastWeapon);
  t.Field("fireTime", &PlayerCharacter::fireTime);
  t.Field("reloadStartTime", &PlayerCharacter::reloadStartTime);
  t.Field("meshObjs", &PlayerCharacter::meshObjs);
  t.Field("skinnedMeshes", &PlayerCharacter::skinnedMeshes);
  t.Field("fpBodyObj", &PlayerCharacter::fpBodyObj);
}

}  // namespace game
