#pragma once
// The player's own voice lines. Only the grenade line's entry point for now; the lines themselves
// come with the story's speech.
#include "engine/scene/Component.h"

namespace game {

class PlayerSound : public engine::Behaviour {
 public:
  static engine::Ref<PlayerSound> Instance;

  void Awake() override;
  // Virtual so tests can see the line asked for.
  virtual void GrenadePlayerSpeak();
};

}  // namespace game
