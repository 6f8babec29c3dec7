#pragma once
// The gunner of an emplacement: on death it hides its markers, leaves its gun and falls as a
// ragdoll made of the bodies and colliders found under it on its first frame.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class RagdollEnable : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Collider>> rigColliders;
  std::vector<engine::Ref<engine::Rigidbody>> rigRigidbodies;
  engine::Ref<engine::GameObject> HUD;
  engine::Ref<engine::GameObject> ArrowPointer;
  engine::Ref<engine::GameObject> EnablePoint;
  std::vector<engine::Ref<engine::GameObject>> DisablePoints;
  engine::Ref<engine::GameObject> PlayerSpeak;
  bool Killed = false;

  void Start() override;

  // Virtual so tests can see the gunner's death asked for.
  virtual void EnableRagdoll();
  void EnableDeath();
  void StopRagdoll();
};

}  // namespace game
