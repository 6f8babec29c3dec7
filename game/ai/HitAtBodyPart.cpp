/*
 * Registers the marker's part flags and owner by name; the class holds data and has no behaviour.
 */
#include "game/ai/HitAtBodyPart.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(HitAtBodyPart, Behaviour) {
  t.Field("LegShoot", &HitAtBodyPart::LegShoot);
  t.Field("ArmShoot", &HitAtBodyPart::ArmShoot);
  t.Field("ChestShoot", &HitAtBodyPart::ChestShoot);
  t.Field("ParentObj", &HitAtBodyPart::ParentObj);
}

}  // namespace game
