/*
 * Pushes a tree body over as soon as it starts and again on contact with anything on layer 17, and
 * removes the object 15 s after the start. Start, trigger and collision all go through
 * SoundAndPush, where OnlyOnce holds back the sound but not the push.
 */
#include "game/vehicles/TreeHandlingScript.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/vehicles/KrellCamera.h"

namespace game {

namespace {
constexpr int kTreeLayer = 17;
}

void TreeHandlingScript::SoundAndPush() {
  if (OnlyOnce && SoundEffectsHelper::Instance) {
    SoundEffectsHelper::Instance->TreeFallSoundEffect();
    OnlyOnce = false;
  }
  // Sideways as the player looks, not along the tank's path, high up so the tree tips over.
  const engine::Vector3 push = KrellCamera::Instance->transform()->right() * Force;
  // Applied 15 units above the pivot, the sideways force turns the body instead of only sliding
  // it.
  rigid->AddForceAtPosition(push, transform()->position() + engine::Vector3{0, 15, 0});
}

void TreeHandlingScript::Start() {
  // Fetched before the first push, which goes through rigid.
  rigid = GetComponent<engine::Rigidbody>();
  SoundAndPush();
  engine::Destroy(gameObject(), 15);
}

void TreeHandlingScript::OnTriggerEnter(engine::Collider* other) {
  if (other->gameObject()->layer == kTreeLayer) SoundAndPush();
}

void TreeHandlingScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->layer == kTreeLayer) SoundAndPush();
}

KESTREL_COMPONENT(TreeHandlingScript, Behaviour) {
  t.Field("AddForce", &TreeHandlingScript::AddForce);
  t.Field("Force", &TreeHandlingScript::Force);
  t.Field("rigid", &TreeHandlingScript::rigid);
  t.Field("OnlyOnce", &TreeHandlingScript::OnlyOnce);
}

}  // namespace game
