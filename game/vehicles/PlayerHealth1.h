#pragma once
// The player's tank health: a HUD bar whose fill runs from 1 (full) to 0. Each enemy hit takes
// 0.05; from 0.4 down the rewarded refill is offered, and at 0 the revive offer or game over.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

namespace game {

class PlayerHealth1 : public engine::Behaviour {
 public:
  static engine::Ref<PlayerHealth1> Instance;

  engine::Ref<engine::Image> HealthBar;
  bool Die = false;  // the tank has died for good
  engine::Ref<engine::GameObject> PlayerHitSound;  // the pain voice line, shown per hit
  engine::Ref<engine::GameObject> ReviveObj;
  bool isReviving = true;  // a revive offer is still open to the player

  void Start() override;
  // One hit of an enemy shell; also the refusal of the revive offer.
  void ReduceHealth();

 private:
  bool gameOver_ = false;  // the level is lost: later shells at the wreck change nothing
};

}  // namespace game
