#pragma once
// A shot reaction for a target: animator off, ragdoll on, an impulse on the body part hit.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class EnemyAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void DisableAnimator();
};

class RagdollController : public engine::Behaviour {
 public:
  void Awake() override;
  void EnableRagdoll();

 private:
  std::vector<engine::Ref<engine::Rigidbody>> bodies_;
  bool gathered_ = false;
  std::vector<engine::Ref<engine::Rigidbody>>& Bodies();
};

class EnemyController : public engine::Behaviour {
 public:
  engine::Ref<EnemyAnimationController> animationController;
  engine::Ref<RagdollController> ragdollController;

  void Awake() override;
  void OnEnemyShot(engine::Vector3 shootDirection, engine::Rigidbody* shotRB);
  void StopAnimation();
};

}  // namespace game
