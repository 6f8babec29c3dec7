#pragma once
// What sticks to an object that is about to go (bullet-mark decals, arrows) is let go first, so
// pooled marks return to the pool and arrows fall free instead of vanishing with it.
#include "engine/scene/GameObject.h"

namespace game {

// Every decal in the object's children (inactive ones too): its pooled object goes back under
// the object pool and is switched off; with switchOffDecal the decal's own object is switched off.
void ReleaseDecals(engine::GameObject& obj, bool switchOffDecal);
// Every arrow in the children is detached, falls as a solid body and can be picked up.
void ReleaseArrows(engine::GameObject& obj);

}  // namespace game
