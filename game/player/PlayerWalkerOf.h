#pragma once
// The walker behind a collider tagged "Player" (the body's own capsule), for the volumes the
// player moves through; null for any other collider.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace game {

inline FPSRigidBodyWalker* PlayerWalkerOf(const engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return nullptr;
  engine::Rigidbody* body = other->attachedRigidbody();
  engine::GameObject* owner = body ? body->gameObject() : other->gameObject();
  return owner->GetComponent<FPSRigidBodyWalker>();
}

}  // namespace game
