#pragma once
// The player's tank health: a HUD bar whose fill runs from 1 (full) to 0. Only the hit and the
// revive hand-over for now; the hit voice and the refill button come with tank mode.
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
  engine::Ref<engine::GameObject> ReviveObj;
  bool isReviving = true;  // a revive offer is still open to the player

  void Start() override;
  // One hit of an enemy shell; also the refusal of the revive offer.
  void ReduceHealth();
};

}  // namespace game
