#pragma once
// A soldier's stats; for now the health the player's slow-motion shot tests and whether the
// soldier is the mission's main objective.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats : public engine::Behaviour {
 public:
  float health = 100;
  bool MainObjective = false;
};

}  // namespace game
