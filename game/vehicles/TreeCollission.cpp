/*
 * Turns a standing tree into a falling one when something on layer 16 hits it. The handler works
 * out which side was hit, takes away the tree's own collider, starts the matching fall animation
 * and the sounds, hands the body to physics and schedules the object's removal.
 */
#include "game/vehicles/TreeCollission.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"

namespace game {

namespace {
constexpr int kPlayerTankLayer = 16;
}

void TreeCollission::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || other->layer != kPlayerTankLayer) return;
  // The sign gives the side: with forward (0, 0, 1) and the tank 3 units behind, side is -3 and
  // TreeFall1 plays. Exactly 0 plays neither.
  const float side = engine::Dot(transform()->forward(), other->transform()->position() - transform()->position());
  if (auto* own = GetComponent<engine::Collider>()) {
    engine::Destroy(own);
    // Switched off as well, so it stops blocking the tank even if the removal comes later.
    own->SetEnabled(false);
  }
  if (auto* animator = GetComponentInChildren<engine::Animator>()) {
    animator->SetEnabled(true);
    // It falls away from the side the tank came from.
    if (side < 0) animator->Play("TreeFall1");
    else if (side > 0) animator->Play("TreeFall2");
  }
  if (auto* first = GetComponentInChildren<engine::Collider>()) first->SetEnabled(true);
  if (TreeFallingSoundEffect_Collider) TreeFallingSoundEffect_Collider->SetActive(true);
  if (OnlyOnceHitSound && SoundEffectsHelper::Instance) {
    SoundEffectsHelper::Instance->ImpactSoundEffect();
    SoundEffectsHelper::Instance->TreeFallSoundEffect();
    // Cleared only after playing, so a missing helper does not use up the one chance.
    OnlyOnceHitSound = false;
  }
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  engine::Destroy(gameObject(), 16);
}

void TreeCollission::ApplyForce() {}

KESTREL_COMPONENT(TreeCollission, Behaviour) {
  t.Field("ObjRef", &TreeCollission::ObjRef);
  t.Field("TreeFallingSoundEffect_Collider", &TreeCollission::TreeFallingSoundEffect_Collider);
  t.Field("OnlyOnceHitSound", &TreeCollission::OnlyOnceHitSound);
  t.Method("ApplyForce", &TreeCollission::ApplyForce);
}

}  // namespace game
