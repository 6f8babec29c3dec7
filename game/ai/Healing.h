#pragma once
// Healing the injured hostage by holding the use ray on it while the HUD bar fills.
// HealingProcess is virtual so tests can watch the call.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Healing : public engine::Behaviour {
 public:
  bool Healed = false;  // the heal is over: only the spoken line is shown
  float speed = 0;      // bar fill per second
  engine::Ref<engine::GameObject> HUD;
  std::vector<engine::Ref<engine::BoxCollider>> BoxColliders;
  engine::Ref<engine::BoxCollider> StraicherCollider;
  engine::Ref<engine::GameObject> PlayerSpeak_DuringHealing;

  // Called every frame while the player looks at the hostage within reach.
  virtual void HealingProcess();
};

}  // namespace game
