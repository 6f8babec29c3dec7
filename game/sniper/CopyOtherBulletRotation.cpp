/*
 * Keeps this object turned like the Bullet transform, joining its parent once and then copying its
 * world rotation every frame.
 */
#include "game/sniper/CopyOtherBulletRotation.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

KESTREL_COMPONENT(CopyOtherBulletRotation, Behaviour) { t.Field("Bullet", &CopyOtherBulletRotation::Bullet); }

KESTREL_COMPONENT(CopyParentRotation, Behaviour) {}

// Bullet has to be assigned before this runs.
void CopyOtherBulletRotation::Awake() { transform()->SetParent(Bullet->parent(), true); }

void CopyOtherBulletRotation::Update() {
  if (Bullet) transform()->SetRotation(Bullet->rotation());
}

}  // namespace game
