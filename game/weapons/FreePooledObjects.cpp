#include "game/weapons/FreePooledObjects.h"

#include "game/weapons/StuckObjects.h"

namespace game {

void FreePooledObjects(engine::GameObject& pickup) {
  // Only the decal's pooled object is switched off; the mark itself goes with the pick-up.
  ReleaseDecals(pickup, false);
  ReleaseArrows(pickup);
}

}  // namespace game
