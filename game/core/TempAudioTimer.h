#pragma once
// Switches a pooled sound player off when its clip has played.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace game {

class TempAudioTimer : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> aSource;
  engine::Ref<engine::GameObject> obj;

  void Awake() override;
  engine::Sequence DeactivateTimer();

 private:
  // A copy handed out again while its last sound still plays starts a new timer; only the
  // newest one may switch the object off.
  int run_ = 0;
};

}  // namespace game
