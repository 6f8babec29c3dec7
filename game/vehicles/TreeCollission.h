#pragma once
// An animated tree that the player's tank knocks down: it falls away from the tank and goes
// after 16 s.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TreeCollission : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ObjRef;
  engine::Ref<engine::GameObject> TreeFallingSoundEffect_Collider;  // switched on as the tree falls
  bool OnlyOnceHitSound = true;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void ApplyForce();
};

}  // namespace game
