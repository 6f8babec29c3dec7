/*
 * Collects the colliders and rigid bodies under the object at start and hands them over to physics
 * on death. EnableRagdoll relies on those lists, so before Start has run there would be nothing to
 * release. It switches the markers, detaches the object and stops its animation before EnableDeath
 * frees the parts.
 */
#include "game/vehicles/RagdollEnable.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Reflection.h"

namespace game {

void RagdollEnable::Start() {
  // Both lists are registered fields and may already hold entries; clearing them keeps a part from
  // being listed twice.
  rigColliders.clear();
  rigRigidbodies.clear();
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) rigColliders.emplace_back(c);
  for (engine::Rigidbody* r : GetComponentsInChildren<engine::Rigidbody>(true)) rigRigidbodies.emplace_back(r);
}

void RagdollEnable::EnableRagdoll() {
  Killed = true;
  if (PlayerSpeak) PlayerSpeak->SetActive(true);
  if (HUD) HUD->SetActive(false);
  if (ArrowPointer) ArrowPointer->SetActive(false);
  if (EnablePoint) EnablePoint->SetActive(true);
  for (const auto& point : DisablePoints)
    if (point) point->SetActive(false);
  // Without a parent the body no longer follows the movement of what it was attached to.
  transform()->SetParent(nullptr, true);
  // An animator left running would go on posing the parts that physics is about to move.
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  EnableDeath();
  Invoke("StopRagdoll", 4);
}

void RagdollEnable::EnableDeath() {
  // Bodies that are not kinematic respond to gravity and forces, and colliders that are not
  // triggers make solid contact, so the parts need both changes to fall and come to rest.
  for (const auto& body : rigRigidbodies)
    if (body) body->isKinematic = false;
  for (const auto& collider : rigColliders)
    if (collider) collider->isTrigger = false;
}

void RagdollEnable::StopRagdoll() {
  for (const auto& body : rigRigidbodies)
    if (body) body->isKinematic = false;
}

KESTREL_COMPONENT(RagdollEnable, Behaviour) {
  using T = RagdollEnable;
  t.Field("rigColliders", &T::rigColliders);
  t.Field("rigRigidbodies", &T::rigRigidbodies);
  t.Field("HUD", &T::HUD);
  t.Field("ArrowPointer", &T::ArrowPointer);
  t.Field("EnablePoint", &T::EnablePoint);
  t.Field("DisablePoints", &T::DisablePoints);
  t.Field("PlayerSpeak", &T::PlayerSpeak);
  t.Field("Killed", &T::Killed);
  t.Method("EnableRagdoll", &T::EnableRagdoll);
  t.Method("EnableDeath", &T::EnableDeath);
  t.Method("StopRagdoll", &T::StopRagdoll);
}

}  // namespace game
