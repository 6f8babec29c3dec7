/*
 * Registers the four bob offsets as named fields, which is what lets an animation drive them by
 * name.
 */
#include "game/player/CamAndWeapAnims.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(CamAndWeapAnims, Behaviour) {
  t.Field("camPosAnim", &CamAndWeapAnims::camPosAnim);
  t.Field("camAngleAnim", &CamAndWeapAnims::camAngleAnim);
  t.Field("weapPosAnim", &CamAndWeapAnims::weapPosAnim);
  t.Field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
}

}  // namespace game
