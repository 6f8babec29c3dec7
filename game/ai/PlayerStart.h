#pragma once
// Hosts a character built from the soldier's parts without the soldier AI: initialises its stats
// on the first frame and ticks them every frame.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats;

class PlayerStart : public engine::Behaviour {
 public:
  engine::Ref<CharacterStats> cStats;

  void Start() override;
  void Update() override;
};

}  // namespace game
