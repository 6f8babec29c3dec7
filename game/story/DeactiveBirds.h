#pragma once
#include "engine/packages/flock/Flock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// Swaps one flock for another, on the first frame or when the player walks in.
class DeactiveBirds : public engine::Behaviour {
 public:
  engine::Ref<engine::flock::FlockController> flockController;
  engine::Ref<engine::flock::FlockController> replacementFlock;
  bool swapOnEntry = false;
  engine::Ref<engine::GameObject> OtherBirdsController;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Swap();
};

}  // namespace game
