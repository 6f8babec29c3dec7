#pragma once
// A hanging apple (a rigid body with gravity off) that drops for good, with its sound, when hit
// or touched by anything.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class AppleFall : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> myTransform;

  void Start() override;
  // The amount is ignored: any hit drops the apple.
  void ApplyDamage(float damage);
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Drop();
};

}  // namespace game
