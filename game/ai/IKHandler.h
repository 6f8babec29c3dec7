#pragma once
// Aiming by inverse kinematics; its weights and pose come later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {
class CharacterStats;
class EnemyAI;
}  // namespace game

namespace game::AI {

class IKHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> overrideLookTarget;
  bool disableIK = false;
  // Fetched from the soldier's own object by Init.
  engine::Ref<engine::Animator> anim;
  engine::Ref<CharacterStats> states;
  engine::Ref<EnemyAI> enAI;
  engine::Ref<engine::NavMeshAgent> agent;

  void Init();
  void Tick();
  void OverwriteUpdateIK();
};

}  // namespace game::AI
