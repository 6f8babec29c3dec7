#pragma once
// A self-contained tank scene's one-shot sound service: one shared source and one parameterless
// method per effect, for buttons and animation events.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace game {

class SoundEffectsHelper2 : public engine::Behaviour {
 public:
  static engine::Ref<SoundEffectsHelper2> Instance;
  static float Volume;  // volume of the positional copy; 1

  engine::Ref<engine::AudioClip> Alright, AsYouWish, YesSir, Affirmative, Attack, EnemySpotted, ArrowRelease, Dead,
      Victory, GameOver, No, ClickSound, ActionSound, EnemySound_What, ButtonClick, RPGBlast, CarIn, CarOut,
      HeadShoot, Excelent, Nice;
  engine::Ref<engine::AudioClip> PlayerDieSound;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;

  void MakeSound(const engine::Ref<engine::AudioClip>& clip);

  void HeadShootEffect();
  void ExcelentEffect();
  void NiceEffect();
  void CarInEffect();
  void CarOutEffect();
  void RPGBlastEffect();
  void ButtonClickSoundEffect();
  void PlayerMovementSounds();
  void PlayerAttackSounds();
  void DeadSound();
  void ArrowReleaseSound();
  void VictorySound();
  void GameOverSound();
  void NoSound();
  void ClickSoundEffect();
  void ActionSoundEffect();
  void EnemySound_WhatEffect();
  void PlayerDieSoundEffect();
};

}  // namespace game
