#include "game/weapons/WeaponPivot.h"

#include "engine/scene/Reflection.h"

namespace game {

void WeaponPivot::Init() {}
void WeaponPivot::Tick() {}
void WeaponPivot::PlayJumpAnim() {}
void WeaponPivot::PlayLandAnim() {}

KESTREL_COMPONENT(WeaponPivot, Behaviour) {
  t.Field("childTransform", &WeaponPivot::childTransform);
  t.Field("animOffsetTarg", &WeaponPivot::animOffsetTarg);
  t.Field("deadzoneLooking", &WeaponPivot::deadzoneLooking);
  t.Field("deadzoneZooming", &WeaponPivot::deadzoneZooming);
  t.Field("swayLeadingMode", &WeaponPivot::swayLeadingMode);
}

}  // namespace game
