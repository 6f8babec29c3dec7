#pragma once
// An explosion whose sound plays again at each cycle of its particle system, for as long as the
// object lives. It enlists with the level dispatcher on its first frame and is ticked by it.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"

namespace game {

class AudioWithDelay : public engine::Behaviour {
 public:
  float TimeLeft = 0;
  bool TimerOn = false;

  void Start() override;
  virtual void Tick();

 private:
  float CycleLength() const;
  void PlaySound();
};

}  // namespace game
