/*
 * Frees decals and arrows from an object by moving them out of its hierarchy, so call it before
 * the object is destroyed.
 */
#include "game/weapons/StuckObjects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/OrnObjectPool.h"
#include "game/weapons/ArrowObject.h"
#include "game/weapons/FadeOutDecals.h"

namespace game {

void ReleaseDecals(engine::GameObject& obj, bool switchOffDecal) {
  for (FadeOutDecals* decal : obj.GetComponentsInChildren<FadeOutDecals>(true)) {
    // Moves the pooled parent, not the decal itself, so the object pool must exist.
    decal->parentObjTransform->SetParent(OrnObjectPool::instance->transform());
    decal->parentObj->SetActive(false);
    if (switchOffDecal) decal->gameObject()->SetActive(false);
  }
}

void ReleaseArrows(engine::GameObject& obj) {
  for (ArrowObject* arrow : obj.GetComponentsInChildren<ArrowObject>(true)) {
    engine::GameObject* go = arrow->gameObject();
    go->transform()->SetParent(nullptr);
    // Body and collider are each optional; an arrow lacking either is still detached and marked as
    // falling.
    if (auto* body = go->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    if (auto* collider = go->GetComponent<engine::Collider>()) collider->isTrigger = false;
    go->tag = "Usable";
    arrow->falling = true;
  }
}

}  // namespace game
