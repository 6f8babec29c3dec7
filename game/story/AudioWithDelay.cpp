/*
 * Replays an object's sound on a countdown as long as its particle system's main duration; Start
 * arms the countdown and Tick runs it, and both throw if the object lacks the particle system or
 * audio source they need.
 */
#include "game/story/AudioWithDelay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/core/CodeOptimizationManager.h"

namespace game {

float AudioWithDelay::CycleLength() const {
  auto* particles = GetComponent<engine::ParticleSystem>();
  if (!particles) throw engine::MissingReference("AudioWithDelay: no particle system on its object");
  return particles->main.duration;
}

void AudioWithDelay::PlaySound() {
  auto* sound = GetComponent<engine::AudioSource>();
  if (!sound) throw engine::MissingReference("AudioWithDelay: no audio source on its object");
  sound->Play();
}

void AudioWithDelay::Start() {
  TimerOn = true;
  TimeLeft = CycleLength();
  PlaySound();
  // A blast whose first frame comes before the dispatcher's has no list to join yet.
  if (CodeOptimizationManager::Instance) CodeOptimizationManager::Instance->BlastAudioObjs.push_back(this);
}

void AudioWithDelay::Tick() {
  if (!TimerOn) return;
  // The replay comes on the tick after the countdown reaches zero, and overshoot is not carried
  // over. With a duration of 2 s and ticks of 0.5 s, four ticks bring it to 0 and the fifth plays.
  if (TimeLeft > 0) {
    TimeLeft -= engine::Time::deltaTime;
  } else {
    PlaySound();
    TimeLeft = CycleLength();
  }
}

KESTREL_COMPONENT(AudioWithDelay, Behaviour) {
  t.Field("TimeLeft", &AudioWithDelay::TimeLeft);
  t.Field("TimerOn", &AudioWithDelay::TimerOn);
}

}  // namespace game
