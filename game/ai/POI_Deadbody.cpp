/*
 * Hooks the marker into the character above it as enableOnDeath, then switches itself off, even
 * when no character was found.
 */
#include "game/ai/POI_Deadbody.h"

#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"

namespace game {

void POI_Deadbody::Start() {
  owner = GetComponentInParent<CharacterStats>();
  if (owner) owner->enableOnDeath = this;
  SetEnabled(false);
}

KESTREL_COMPONENT(POI_Deadbody, POI_Base) { t.Field("owner", &POI_Deadbody::owner); }

}  // namespace game
