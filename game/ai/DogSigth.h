#pragma once
// The dog's list of enemies in sight; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class DogSigth : public engine::Behaviour {
 public:
  static engine::Ref<DogSigth> Instance;
  // Enemy soldiers inside the dog's sight volume; kept for the life of the process.
  static std::vector<engine::Ref<CharacterStats>> trackingTargets;

  engine::Ref<engine::GameObject> DogTarget;  // the soldier the dog would be sent after
  bool DogSlowMoo = false;                    // the dog's next attack runs in slow motion

  virtual void Tick();
};

}  // namespace game
