#pragma once
// A soldier's stats; for now only its health, which the player's slow-motion shot tests.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class CharacterStats : public engine::Behaviour {
 public:
  float health = 100;
};

}  // namespace game
