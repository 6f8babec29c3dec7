/*
 * Registers the surveillance camera component and exposes its flag by name.
 */
#include "game/sniper/SurvalanceCamera.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(SurvalanceCamera, Behaviour) {
  t.Field("ActiveActionCam", &SurvalanceCamera::ActiveActionCam);
}

}  // namespace game
