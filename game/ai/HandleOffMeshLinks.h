#pragma once
// Marks jumps over off-mesh links in the animator ("onAir").
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class HandleOffMeshLinks : public engine::Behaviour {
 public:
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void Update() override;
};

}  // namespace game
