/*
 * Plays the tank scenes' sound effects through one shared instance. The named methods each choose
 * a clip, two of them at random, and all pass it to MakeSound, the one place where sound is
 * actually produced. A change to volume or to the music setting's effect therefore belongs there.
 * The clips and the audio source are fields filled from outside; nothing here looks them up.
 */
#include "game/vehicles/standalone/SoundEffectsHelper2.h"

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"

namespace game {

using engine::AudioClip;
using engine::Ref;

Ref<SoundEffectsHelper2> SoundEffectsHelper2::Instance;
// Scales only the positional copy in MakeSound; the one-shot is played at 1 whatever this holds.
float SoundEffectsHelper2::Volume = 1;

KESTREL_STATICS(SoundEffectsHelper2) {
  // Both statics go back to their starting values together, so neither an old helper nor a changed
  // volume is carried over.
  SoundEffectsHelper2::Instance = nullptr;
  SoundEffectsHelper2::Volume = 1;
}

// If several helpers exist, the last one to wake is the one that callers reach.
void SoundEffectsHelper2::Awake() { Instance = this; }

// Every effect passes through here. With the music setting at 1 and Volume at 0.5, a clip sounds
// twice: once from audioSource at scale 1 and once at this object's position at 0.5. With any
// other setting only the first is heard.
void SoundEffectsHelper2::MakeSound(const Ref<AudioClip>& clip) {
  // audioSource must be assigned before the first effect, since it is used without a check.
  audioSource->PlayOneShot(clip, 1);
  // With the music setting on, the effect also sounds as a positional copy.
  if (engine::PlayerPrefs::GetInt("Music") == 1 && clip)
    engine::AudioSource::PlayClipAtPoint(clip, transform()->position(), Volume);
}

// These wrappers take no arguments, so a button or an animation can trigger an effect by name
// without supplying a clip.
void SoundEffectsHelper2::HeadShootEffect() { MakeSound(HeadShoot); }
void SoundEffectsHelper2::ExcelentEffect() { MakeSound(Excelent); }
void SoundEffectsHelper2::NiceEffect() { MakeSound(Nice); }
void SoundEffectsHelper2::CarInEffect() { MakeSound(CarIn); }
void SoundEffectsHelper2::CarOutEffect() { MakeSound(CarOut); }
void SoundEffectsHelper2::RPGBlastEffect() { MakeSound(RPGBlast); }
// Uses a different clip field from ClickSoundEffect, so the two click sounds can be set
// separately.
void SoundEffectsHelper2::ButtonClickSoundEffect() { MakeSound(ButtonClick); }

// One of four spoken replies, each with a chance of one in four. Nothing remembers the last draw,
// so the same reply can come twice running.
void SoundEffectsHelper2::PlayerMovementSounds() {
  switch (engine::Random::Range(0, 4)) {
    case 0: MakeSound(Alright); break;
    case 1: MakeSound(AsYouWish); break;
    case 2: MakeSound(YesSir); break;
    // Covers the draw of 3, as the upper bound is excluded.
    default: MakeSound(Affirmative); break;
  }
}

void SoundEffectsHelper2::PlayerAttackSounds() {
  // Only a draw of 0 out of 0, 1 and 2 plays Attack, so EnemySpotted is heard twice as often.
  if (engine::Random::Range(0, 3) == 0) MakeSound(Attack);
  else MakeSound(EnemySpotted);
}

void SoundEffectsHelper2::DeadSound() { MakeSound(Dead); }
void SoundEffectsHelper2::ArrowReleaseSound() { MakeSound(ArrowRelease); }
void SoundEffectsHelper2::VictorySound() { MakeSound(Victory); }
void SoundEffectsHelper2::GameOverSound() { MakeSound(GameOver); }
// Plays the clip held in No; it does not silence anything.
void SoundEffectsHelper2::NoSound() { MakeSound(No); }
void SoundEffectsHelper2::ClickSoundEffect() { MakeSound(ClickSound); }
void SoundEffectsHelper2::ActionSoundEffect() { MakeSound(ActionSound); }
void SoundEffectsHelper2::EnemySound_WhatEffect() { MakeSound(EnemySound_What); }
void SoundEffectsHelper2::PlayerDieSoundEffect() { MakeSound(PlayerDieSound); }

// The names listed here tie scene data and named calls to the members, so renaming one breaks
// whatever refers to the old name. The static Volume is not listed and can be changed only from
// code.
KESTREL_COMPONENT(SoundEffectsHelper2, Behaviour) {
  t.Field("Alright", &SoundEffectsHelper2::Alright);
  t.Field("AsYouWish", &SoundEffectsHelper2::AsYouWish);
  t.Field("YesSir", &SoundEffectsHelper2::YesSir);
  t.Field("Affirmative", &SoundEffectsHelper2::Affirmative);
  t.Field("Attack", &SoundEffectsHelper2::Attack);
  t.Field("EnemySpotted", &SoundEffectsHelper2::EnemySpotted);
  t.Field("ArrowRelease", &SoundEffectsHelper2::ArrowRelease);
  t.Field("Dead", &SoundEffectsHelper2::Dead);
  t.Field("Victory", &SoundEffectsHelper2::Victory);
  t.Field("GameOver", &SoundEffectsHelper2::GameOver);
  t.Field("No", &SoundEffectsHelper2::No);
  t.Field("ClickSound", &SoundEffectsHelper2::ClickSound);
  t.Field("ActionSound", &SoundEffectsHelper2::ActionSound);
  t.Field("EnemySound_What", &SoundEffectsHelper2::EnemySound_What);
  t.Field("ButtonClick", &SoundEffectsHelper2::ButtonClick);
  t.Field("RPGBlast", &SoundEffectsHelper2::RPGBlast);
  t.Field("CarIn", &SoundEffectsHelper2::CarIn);
  t.Field("CarOut", &SoundEffectsHelper2::CarOut);
  t.Field("HeadShoot", &SoundEffectsHelper2::HeadShoot);
  t.Field("Excelent", &SoundEffectsHelper2::Excelent);
  t.Field("Nice", &SoundEffectsHelper2::Nice);
  t.Field("PlayerDieSound", &SoundEffectsHelper2::PlayerDieSound);
  t.Field("audioSource", &SoundEffectsHelper2::audioSource);
  // Unlike the other methods listed, this one needs a clip from its caller.
  t.Method("MakeSound", &SoundEffectsHelper2::MakeSound);
  t.Method("HeadShootEffect", &SoundEffectsHelper2::HeadShootEffect);
  t.Method("ExcelentEffect", &SoundEffectsHelper2::ExcelentEffect);
  t.Method("NiceEffect", &SoundEffectsHelper2::NiceEffect);
  t.Method("CarInEffect", &SoundEffectsHelper2::CarInEffect);
  t.Method("CarOutEffect", &SoundEffectsHelper2::CarOutEffect);
  t.Method("RPGBlastEffect", &SoundEffectsHelper2::RPGBlastEffect);
  t.Method("ButtonClickSoundEffect", &SoundEffectsHelper2::ButtonClickSoundEffect);
  t.Method("PlayerMovementSounds", &SoundEffectsHelper2::PlayerMovementSounds);
  t.Method("PlayerAttackSounds", &SoundEffectsHelper2::PlayerAttackSounds);
  t.Method("DeadSound", &SoundEffectsHelper2::DeadSound);
  t.Method("ArrowReleaseSound", &SoundEffectsHelper2::ArrowReleaseSound);
  t.Method("VictorySound", &SoundEffectsHelper2::VictorySound);
  t.Method("GameOverSound", &SoundEffectsHelper2::GameOverSound);
  t.Method("NoSound", &SoundEffectsHelper2::NoSound);
  t.Method("ClickSoundEffect", &SoundEffectsHelper2::ClickSoundEffect);
  t.Method("ActionSoundEffect", &SoundEffectsHelper2::ActionSoundEffect);
  t.Method("EnemySound_WhatEffect", &SoundEffectsHelper2::EnemySound_WhatEffect);
  t.Method("PlayerDieSoundEffect", &SoundEffectsHelper2::PlayerDieSoundEffect);
}

}  // namespace game
