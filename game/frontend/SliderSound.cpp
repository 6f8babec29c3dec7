/*
 * Plays the slider's click on a volume change, then drops further changes until a coroutine clears
 * the flag.
 */
#include "game/frontend/SliderSound.h"

#include "engine/scene/Reflection.h"

namespace game {

void SliderSound::SetSfxVolume(float) {
  if (WaitIsOn) return;
  WaitIsOn = true;
  window_ = StartCoroutine(QuietWindow());
  // A clip longer than the window plays on; it is not restarted.
  if (!SoundOfSlider->isPlaying()) SoundOfSlider->Play();
}

engine::Sequence SliderSound::QuietWindow() {
  co_await engine::Wait(0.5f);
  WaitIsOn = false;
}

KESTREL_COMPONENT(SliderSound, Behaviour) {
  t.Field("SoundOfSlider", &SliderSound::SoundOfSlider);
  t.Field("WaitIsOn", &SliderSound::WaitIsOn);
  t.Method("SetSfxVolume", &SliderSound::SetSfxVolume);
}

}  // namespace game
