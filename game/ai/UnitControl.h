#pragma once
// A soldier's legs: moves it with its navigation agent toward a requested position and feeds its
// posture and motion into the animator.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class CharacterStats;
class EnemyAI;

class UnitControl : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<CharacterStats> charStats;
  float stopDistance = 1;
  bool moveToPosition = false;
  engine::Vector3 destPosition{0, 0, 0};
  bool run = false;
  bool crouch = false;
  float walkSpeed = 1;
  float runSpeed = 2;
  float crouchSpeed = 0.8f;
  float maxStance = 0;
  float minStance = 0;
  float targetStance = 0;
  float stance = 0;
  std::vector<engine::Ref<engine::Rigidbody>> ragdollBones;
  engine::Ref<EnemyAI> enAI;

  void Init();
  void Tick();

 private:
  void SetUpAnimator();
  bool IsAlly() const;
};

}  // namespace game
