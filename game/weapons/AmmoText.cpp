/*
 * Exposes both counts and the reserve switch to reflection; nothing here draws them.
 */
#include "game/weapons/AmmoText.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(AmmoText, Behaviour) {
  t.Field("ammoGui", &AmmoText::ammoGui);
  t.Field("ammoGui2", &AmmoText::ammoGui2);
  t.Field("showMags", &AmmoText::showMags);
}

}  // namespace game
