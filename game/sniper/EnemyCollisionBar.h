#pragma once
// The escape zone of escape missions: a live enemy that walks in is taken out of the fight,
// counted as gone, and fills the fail bar; a full bar loses the level.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

namespace game {

class EnemyCollisionBar : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> BarGameOverAndComplete;  // carries the BarForCompletingAndOverGame
  float fillAmount = 0;  // bar share added per escaped enemy

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void ResetBar();  // delayed call by name

 private:
  engine::Image& BarImage();
};

}  // namespace game
