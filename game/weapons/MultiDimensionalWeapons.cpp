/*
 * Registers the struct's six references with reflection under their own names, so a member added
 * to the struct also needs a line here before the editor can list it.
 */
#include "game/weapons/MultiDimensionalWeapons.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_RECORD(MultiDimensionalWeapons) {
  t.Field("weaponObject", &MultiDimensionalWeapons::weaponObject);
  t.Field("weaponObject2", &MultiDimensionalWeapons::weaponObject2);
  t.Field("weaponObjectBack", &MultiDimensionalWeapons::weaponObjectBack);
  t.Field("muzzleFlashRenderer", &MultiDimensionalWeapons::muzzleFlashRenderer);
  t.Field("muzzleSmokePos", &MultiDimensionalWeapons::muzzleSmokePos);
  t.Field("shellEjectPos", &MultiDimensionalWeapons::shellEjectPos);
}

}  // namespace game
