#pragma once
// A freed hostage that walks after the player on the navigation mesh, keeps behind the player and
// dies with the player.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class HostageFollow : public engine::Behaviour {
 public:
  bool PlayerSoldier = false;  // driven only through FollowPlayer; never dies or idles by itself
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> Target;  // the player or the player's back point
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> PlayerBack;
  float AgentrotSpeed = 0;
  float DefaultStoppingDistance = 0;
  bool OnlyOnceDieAnimation = true;
  float DefaultSpeed = 0;
  float AttackRunSpeed = 4.5f;
  float distance = 0;  // to Target, as of the last arrival test
  bool TargetToPlayer = false;
  engine::Ref<engine::Animator> anim;

  void Awake() override;
  void Start() override;
  void Update() override;

  void FollowPlayer();
  float ReturnDistance();
  void DisableObj();

 private:
  void TurnTowards(const engine::Vector3& point);
  bool Arrived();
};

}  // namespace game
