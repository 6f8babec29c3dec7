/*
 * Hooks the marker into the character above it as enableOnUnconsious, then switches itself off,
 * with or without an owner.
 */
#include "game/ai/POI_Unconsious.h"

#include "engine/scene/Reflection.h"
#include "game/ai/CharacterStats.h"

namespace game {

void POI_Unconsious::Start() {
  owner = GetComponentInParent<CharacterStats>();
  if (owner) owner->enableOnUnconsious = this;
  SetEnabled(false);
}

KESTREL_COMPONENT(POI_Unconsious, POI_Base) { t.Field("owner", &POI_Unconsious::owner); }

}  // namespace game
