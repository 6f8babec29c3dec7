// One named effect of the sound service, end to end: preference read, one-shot on the shared
// source, play logs.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "game/core/SoundEffectsHelper.h"

namespace {

void Run(benchmark::State& state, int music) {
  engine::Log::SetEcho(false);
  engine::Statics::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  if (music) engine::PlayerPrefs::SetInt("Music", music);
  engine::World world;
  world.CreateScene("bench");
  engine::GameObject* go = engine::GameObject::Create("SoundEffects");
  auto* source = go->AddComponent<engine::AudioSource>();
  auto* helper = go->AddComponent<game::SoundEffectsHelper>();
  helper->audioSource = source;
  engine::AudioClip bark("dog_bark", 1.6f);
  helper->DogBarkSound = &bark;
  world.Step(0.02f);
  int n = 0;
  for (auto _ : state) {
    helper->DogBarkSoundEffect();
    // Keep the voices of one frame's worth of effects, as a frame would.
    if (++n == 32) {
      n = 0;
      source->Stop();
    }
  }
}

void BM_SoundEffect(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_SoundEffect);

// With the music setting on, each effect also makes a positional copy on a temporary object.
void BM_SoundEffectWithPositionalCopy(benchmark::State& state) {
  Run(state, 1);
}
BENCHMARK(BM_SoundEffectWithPositionalCopy)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
