// The two deaths of an NPC: a body model placed in the NPC's pose, or the NPC's own ragdoll.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AIR.h"
#include "game/ai/CharacterDamage.h"
#include "game/ai/NPCAttack.h"
#include "game/ai/NPCRegistry.h"
#include "game/ai/NPCSpawner.h"
#include "game/ai/RemoveBody.h"
#include "game/core/PlayAudioAtPos.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/ArrowObject.h"

namespace game {

namespace {

using engine::Transform;
using engine::Vector3;

// The copy takes the source's world pose, then each of its children that has a namesake among the
// source's children takes that one's pose, down the tree.
void CopyPose(const Transform& source, Transform& copy) {
  // A parent is placed before its children because the poses are in world space: moving the parent
  // afterwards would drag children that were already in place.
  copy.SetPositionAndRotation(source.position(), source.rotation());
  for (Transform* child : copy.children()) {
    for (const Transform* namesake : source.children()) {
      // The first namesake is used, so siblings that share a name all receive the same pose. A
      // child without a namesake keeps its pose relative to its parent.
      if (namesake->gameObject()->GetName() != child->gameObject()->GetName()) continue;
      CopyPose(*namesake, *child);
      break;
    }
  }
}

// Arrows stuck in a body fall free before the body goes.
void ReleaseArrows(engine::GameObject& npc) {
  for (ArrowObject* arrow : npc.GetComponentsInChildren<ArrowObject>(true)) {
    // Detached first, since Die goes on to destroy the NPC's object together with whatever is
    // still below it.
    arrow->transform()->SetParent(nullptr);
    if (auto* body = arrow->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    if (auto* box = arrow->GetComponent<engine::BoxCollider>()) box->isTrigger = false;
    arrow->gameObject()->tag = "Usable";
    arrow->falling = true;
  }
}

// Away from a point 2.5 m below where the blast was.
Vector3 BlastDirection(const Vector3& attackerPos, const Vector3& npcPos) {
  // Lowering the origin tilts the push upwards. A blast level with the NPC and 2.5 m away gives
  // 2.5 across and 2.5 up, a 45-degree push, which is then normalised so that only the caller's
  // factor sets the strength.
  return engine::Normalized(npcPos - (attackerPos - engine::Vec3::up * 2.5f));
}

void SwitchBodyRemoval(RemoveBody* removal, bool on, float stayTime) {
  if (!removal) return;
  // The stay time is written before the component is enabled, so it is in place when removal
  // starts; switching off leaves it alone.
  if (on) removal->bodyStayTime = stayTime;
  removal->SetEnabled(on);
}

}  // namespace

// An NPC without a brain still gets its death event and sound, but has no registry or spawner
// entry to clear.
void CharacterDamage::BeginDeath() {
  engine::GameEvent("death", "NPC \"" + GetName() + "\" died", {{"soldier", GetName()}, {"npc", true}});
  const Vector3 here = myTransform ? myTransform->position() : transform()->position();
  if (dieSound) PlayAudioAtPos::PlayClipAt(dieSound, here, 1, 1, 1, 1, 500);
  AIR* brain = AIComponent.get();
  if (!brain) return;
  if (brain->NPCRegistryComponent) brain->NPCRegistryComponent->UnregisterNPC(brain);
  if (brain->spawned && brain->NPCSpawnerComponent) brain->NPCSpawnerComponent->UnregisterSpawnedNPC(brain);
}

void CharacterDamage::Die() {
  BeginDeath();
  AIR* brain = AIComponent.get();
  if (brain) {
    if (brain->agent && brain->agent->enabled()) brain->agent->SetIsStopped(true);
    brain->StopAllCoroutines();
  }
  if (!deadReplacement) return;  // the NPC only stops where it stands

  // With notParent set, the whole parent object is the NPC. Arrow release and the final Destroy
  // share this choice, so arrows anywhere below it are freed before it goes.
  engine::GameObject* npcObj = notParent && transform()->parent() ? transform()->parent()->gameObject() : gameObject();
  ReleaseArrows(*npcObj);

  const Vector3 here = myTransform->position();
  dead = engine::Instantiate(deadReplacement->gameObject(), here, myTransform->rotation())->transform();
  RemoveBodyComponent = dead->GetComponent<RemoveBody>();
  CopyPose(*myTransform, *dead);

  engine::Collider* capsule = brain && brain->FPSWalker ? brain->FPSWalker->capsule.get() : nullptr;
  if (capsule) {
    for (engine::Collider* col : dead->GetComponentsInChildren<engine::Collider>())
      engine::Physics::IgnoreCollision(col, capsule);
  }

  engine::RaycastHit hit;
  // The stored shot is cast again because the collider it first struck belonged to the NPC, while
  // the impulse must reach a part of the newly placed body.
  if (engine::Physics::SphereCast(attackerPos2, 0.2f, attackDir2, hit, 750, raymask) && hit.rigidbody &&
      attackDir2.x != 0) {
    hit.rigidbody->AddForce(attackDir2 * 10.0f, engine::ForceMode::Impulse);
  } else {
    // When the cast gives no push, a blast moves each body with its own random strength, and any
    // other death pushes just the bodies named "Chest" straight away from the attacker.
    for (engine::Rigidbody* body : dead->GetComponentsInChildren<engine::Rigidbody>()) {
      if (explosionCheck) {
        body->AddForce(BlastDirection(attackerPos2, here) * engine::Random::Range(4.5f, 7.5f), engine::ForceMode::Impulse);
      } else if (body->gameObject()->GetName() == "Chest") {
        body->AddForce(engine::Normalized(here - attackerPos2) * 10.0f, engine::ForceMode::Impulse);
      }
    }
  }

  SwitchBodyRemoval(RemoveBodyComponent.get(), removeBody, bodyStayTime);
  // Done last: the new body has been posed and pushed by now, and RemoveBodyComponent already
  // refers to that body instead of the NPC being destroyed.
  engine::Destroy(npcObj);
}

// The NPC's own object stays as the corpse, so whatever animates, arms or steers it is switched
// off here. The rigidbodies are still kinematic at this point; Update frees them once it sees
// ragdollActive.
void CharacterDamage::RagDollDie(engine::Rigidbody* hitBody) {
  BeginDeath();
  AIR* brain = AIComponent.get();
  ragdollActive = true;
  if (brain) {
    if (brain->AnimatorComponent) brain->AnimatorComponent->SetEnabled(false);
    if (NPCAttack* weapon = brain->NPCAttackComponent.get()) {
      // Hidden explicitly, or an NPC killed in mid-shot could keep its flash showing.
      if (weapon->muzzleFlash) weapon->muzzleFlash->SetEnabled(false);
      weapon->SetEnabled(false);
    }
    brain->StopAllCoroutines();
    if (brain->agent) brain->agent->SetEnabled(false);
    brain->SetEnabled(false);
  }
  StartCoroutine(PushRagdoll(hitBody));
  SwitchBodyRemoval(RemoveBodyComponent.get(), removeBody, bodyStayTime);
}

engine::Sequence CharacterDamage::PushRagdoll(engine::Ref<engine::Rigidbody> hitBody) {
  // Gives Update time to make the bodies dynamic. An impulse on a kinematic body has no effect, so
  // pushing at once would be lost.
  co_await engine::Wait(0.02f);
  if (explosionCheck) {
    const Vector3 here = myTransform->position();
    for (const auto& body : bodies)
      if (body) body->AddForce(BlastDirection(attackerPos2, here) * engine::Random::Range(2.5f, 4.5f), engine::ForceMode::Impulse);
  } else if (hitBody) {
    // Uses the struck body handed down from ApplyDamage; if none was given and there was no blast,
    // the ragdoll simply falls.
    hitBody->AddForce(attackDir2 * attackForce, engine::ForceMode::Impulse);
  }
}

}  // namespace game
