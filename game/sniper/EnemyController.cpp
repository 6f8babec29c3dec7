/*
 * Hands a character over from animation to physics when it is shot. EnemyController looks up the
 * other two components on its own object in Awake, and OnEnemyShot then stops the animator, frees
 * the ragdoll bodies and pushes the one that was hit. Either component may be absent, in which
 * case its step is skipped.
 */
#include "game/sniper/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

namespace {
constexpr float kShotImpulse = 100;
}

void EnemyAnimationController::Awake() { animator = GetComponent<engine::Animator>(); }

void EnemyAnimationController::DisableAnimator() {
  if (animator) animator->SetEnabled(false);
}

std::vector<engine::Ref<engine::Rigidbody>>& RagdollController::Bodies() {
  // Gathering on first use means EnableRagdoll does not depend on Awake having run. The flag also
  // keeps a character without bodies from being searched again.
  if (!gathered_) {
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) bodies_.emplace_back(body);
    gathered_ = true;
  }
  return bodies_;
}

void RagdollController::Awake() {
  for (auto& body : Bodies()) {
    if (!body) continue;
    // A kinematic body follows its transform and ignores forces, so the animation keeps control
    // until EnableRagdoll.
    body->isKinematic = true;
    body->interpolation = engine::RigidbodyInterpolation::None;
  }
}

void RagdollController::EnableRagdoll() {
  for (auto& body : Bodies()) {
    if (!body) continue;
    body->isKinematic = false;
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
  }
}

void EnemyController::Awake() {
  animationController = GetComponent<EnemyAnimationController>();
  ragdollController = GetComponent<RagdollController>();
}

void EnemyController::OnEnemyShot(engine::Vector3 shootDirection, engine::Rigidbody* shotRB) {
  if (animationController) animationController->DisableAnimator();
  // This has to come before AddForce, because an impulse on a body that is still kinematic has no
  // effect.
  if (ragdollController) ragdollController->EnableRagdoll();
  const float length = glm::length(shootDirection);
  // Normalizing makes the push the same for any direction length: (0, 0, 2) gives (0, 0, 100). A
  // zero direction is skipped, as it would divide by zero.
  if (shotRB && length > 0) shotRB->AddForce(shootDirection / length * kShotImpulse, engine::ForceMode::Impulse);
}

void EnemyController::StopAnimation() {
  if (animationController) animationController->DisableAnimator();
}

KESTREL_COMPONENT(EnemyAnimationController, Behaviour) {
  t.Field("animator", &EnemyAnimationController::animator);
}

KESTREL_COMPONENT(RagdollController, Behaviour) {}

KESTREL_COMPONENT(EnemyController, Behaviour) {
  t.Field("animationController", &EnemyController::animationController);
  t.Field("ragdollController", &EnemyController::ragdollController);
  t.Method("StopAnimation", &EnemyController::StopAnimation);
}

}  // namespace game
