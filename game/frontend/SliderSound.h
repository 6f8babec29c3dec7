#pragma once
// A click while a slider moves, at most one every half second of game time.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace game {

class SliderSound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> SoundOfSlider;
  bool WaitIsOn = false;  // the quiet window is running

  void SetSfxVolume(float volume);  // bound to the slider; the value is not used

 private:
  engine::Sequence QuietWindow();
  engine::CoroutineHandle window_;
};

}  // namespace game
