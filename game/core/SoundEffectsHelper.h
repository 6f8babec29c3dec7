/*
 * Declares a scene component whose clips, audio source and flags are public fields, reached from
 * anywhere through the static Instance. Four primitives take a clip as their argument. The named
 * effects take none, apart from the delayed overloads of the three Die effects. Instance and
 * Volume are shared by the whole program, while the clips belong to each component, so replacing
 * the component changes the clips but not the volume. Callers may bind to these methods by name,
 * so a rename can break a binding that the compiler does not check.
 */
#pragma once
// The scene's one-shot sound service: one shared source, one clip per effect and one
// parameterless method per effect, so code, buttons, animation events and timeline signals can
// all play an effect by name.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

using engine::AudioClip;
using engine::Ref;

class SoundEffectsHelper : public engine::Behaviour {
 public:
  // Code that can run before this is assigned, or in a scene without the component, has to test it
  // before use.
  static Ref<SoundEffectsHelper> Instance;
  // Being static, one change applies to every component of this type and lasts beyond the scene
  // that made it.
  static float Volume;  // volume of the positional copy; 1

  Ref<AudioClip> Alright, AsYouWish, YesSir, Affirmative, Attack, EnemySpotted, ArrowRelease, Dead, Victory,
      GameOver, No, ClickSound, ActionSound, EnemySound_What, ButtonClick, CarIn, CarOut, HeadShoot, Excelent,
      Nice, PlayerDieSound, HealthPickupSound, AmmoPickupSound, GoGoSound, Chinese_GoGoSound, DogBarkSound,
      EnemyDogBiteSound, Destroy1, Destroy2, revolverSound;
  Ref<engine::AudioSource> audioSource;
  Ref<AudioClip> Die1, Die2, Die3, EnemyFire, OpenFire, GetDown, GoThere, CircleParameter, Reloading,
      GermanShepherdBark, DobermanBark, PitbullBark, WolfHowl;
  Ref<engine::GameObject> HeadShootObj;
  bool EnemySounds = true;
  Ref<AudioClip> ImpactSound, GUIEffectSound, DogCrawlingSound, SniperHitSound, ThrowingAGrenade,
      GrenadeBlastSoundClip, RocketBlastSoundClip, BushesSound, TreeHitSound, TreeFallSound, AaaMeleeSound,
      MeleeAttack1, MeleeAttack2, MeleeAttackStartSound, MeleeStartHit1, MeleeStartHit2, BreathInSound,
      BreathOutSound, ScareSparrowSound, ChineseHeadShoot;
  int Rvalue = 0;

  void Awake() override;

  // ---- playing primitives ----
  void MakeSound(const Ref<AudioClip>& originalClip);
  void MakeSound2(const Ref<AudioClip>& originalClip);
  void Timeline_MakeSound(const Ref<AudioClip>& originalClip);
  void SoundFunc(const Ref<AudioClip>& clp);

  // ---- named effects ----
  void BreathInSoundSoundEffect();
  void BreathOutSoundSoundEffect();
  void MeleeStartHitSoundEffect_Kar98();
  void MeleeStartHitSoundEffect1_MP40();
  void MeleeStartHitSoundEffect2_MP40();
  void MeleeAttackStartSoundEffect();
  void MeleeAttack1SoundEffect();
  void MeleeAttack2SoundEffect();
  void AaaMeleeSoundSoundEffect();
  void DogCrawlingSoundEffect();
  void GUIEffectSoundEffect();
  void TreeHitSoundEffect();
  void BushesSoundEffect();
  void TreeFallSoundEffect();
  void ImpactSoundEffect();
  void GermanShepherdBarkEffect();
  void WolfHowlEffect();
  void PitBullBarkEffect();
  void DobermanEffect();
  void SniperHitSoundEffect();
  void Die1Effect();
  void Die2Effect();
  void Die3Effect();
  // Shares its name with the parameterless version, so a bare pointer to Die1Effect is ambiguous
  // where the type is deduced; a cast has to pick the signature. The same holds for the next two.
  void Die1Effect(float delay);
  void Die2Effect(float delay);
  void Die3Effect(float delay);
  void RevolverSoundEffect();
  void Destroy1Effect();
  void Destroy2Effect();
  // Has a name of its own instead of being an overload, so a lookup by name can tell it from
  // Destroy1Effect.
  void Destroy1Effect_TimeLine();
  void DogBarkSoundEffect();
  void EnemyDogBiteSoundEffect();
  void GoGoSoundEffect();
  void Chinese_GoGoSoundEffect();
  void HealthPickupSoundEffect();
  void AmmoPickupSoundEffect();
  void ThrowingAGrenadeSoundEffectSoundEffect();
  void HeadShootEffect();
  void ExcelentEffect();
  void NiceEffect();
  void CarInEffect();
  void CarOutEffect();
  void RocketBlastEffect();
  void GrenadeBlastEffect();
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
  void ScareSparrowSoundEffect();
  void EnableEnemySounds();
  void CancelDifferentEnemySound();
};

}  // namespace game
