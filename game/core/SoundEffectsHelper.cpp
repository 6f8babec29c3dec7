/*
 * Plays the game's sound effects through one shared helper. Many effect methods simply pair one
 * clip field with MakeSound, which plays the clip on audioSource and, depending on a saved
 * preference, a second time at the helper's position. MakeSound2 and Timeline_MakeSound are
 * variants with another source or a lower volume, and a few methods pick a clip at random, wait,
 * or also drive the headshot display. Clips and methods are registered under string names for
 * callers that work by name. Awake publishes the helper through Instance, so code reaching it that
 * way has to run later.
 */
#include "game/core/SoundEffectsHelper.h"

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Localize.h"
#include "game/missions/TempGameManager.h"
#include "game/story/TextIncrementer.h"

namespace game {

using engine::AudioSource;

namespace {

// The display's timeline player is reached by its registered type name: the sound service only
// calls its "Play".
void CallByName(engine::Component* c, const std::string& method) {
  // A null component, missing type information or an unknown method name all end in a quiet no-op,
  // so a caller cannot tell whether anything was called.
  if (!c || !c->typeInfo()) return;
  // The empty braces pass no arguments, so this suits methods that need none.
  if (const engine::MethodInfo* m = c->typeInfo()->FindMethod(method); m && m->call) m->call(c, {});
}

}  // namespace

// Holds the helper that woke last, since Awake overwrites it without looking at the earlier value.
Ref<SoundEffectsHelper> SoundEffectsHelper::Instance;
// Scales only the positional copy made in MakeSound; the one-shots use the fixed scales 1 and 0.4.
float SoundEffectsHelper::Volume = 1;

// Statics are not tied to the life of one component, so their starting values are restated here.
// Instance stays null until an Awake runs.
KESTREL_STATICS(SoundEffectsHelper) {
  SoundEffectsHelper::Instance = nullptr;
  SoundEffectsHelper::Volume = 1;
}

// The strings are lookup keys, separate from the C++ names. Renaming a member while keeping its
// string leaves by-name callers working; changing a string cuts them off, so odd spellings such as
// Excelent have to stay as they are.
KESTREL_COMPONENT(SoundEffectsHelper, Behaviour) {
  t.Field("Alright", &SoundEffectsHelper::Alright);
  t.Field("AsYouWish", &SoundEffectsHelper::AsYouWish);
  t.Field("YesSir", &SoundEffectsHelper::YesSir);
  t.Field("Affirmative", &SoundEffectsHelper::Affirmative);
  t.Field("Attack", &SoundEffectsHelper::Attack);
  t.Field("EnemySpotted", &SoundEffectsHelper::EnemySpotted);
  t.Field("ArrowRelease", &SoundEffectsHelper::ArrowRelease);
  t.Field("Dead", &SoundEffectsHelper::Dead);
  t.Field("Victory", &SoundEffectsHelper::Victory);
  t.Field("GameOver", &SoundEffectsHelper::GameOver);
  t.Field("No", &SoundEffectsHelper::No);
  t.Field("ClickSound", &SoundEffectsHelper::ClickSound);
  t.Field("ActionSound", &SoundEffectsHelper::ActionSound);
  t.Field("EnemySound_What", &SoundEffectsHelper::EnemySound_What);
  t.Field("ButtonClick", &SoundEffectsHelper::ButtonClick);
  t.Field("CarIn", &SoundEffectsHelper::CarIn);
  t.Field("CarOut", &SoundEffectsHelper::CarOut);
  t.Field("HeadShoot", &SoundEffectsHelper::HeadShoot);
  t.Field("Excelent", &SoundEffectsHelper::Excelent);
  t.Field("Nice", &SoundEffectsHelper::Nice);
  t.Field("PlayerDieSound", &SoundEffectsHelper::PlayerDieSound);
  t.Field("HealthPickupSound", &SoundEffectsHelper::HealthPickupSound);
  t.Field("AmmoPickupSound", &SoundEffectsHelper::AmmoPickupSound);
  t.Field("GoGoSound", &SoundEffectsHelper::GoGoSound);
  t.Field("Chinese_GoGoSound", &SoundEffectsHelper::Chinese_GoGoSound);
  t.Field("DogBarkSound", &SoundEffectsHelper::DogBarkSound);
  t.Field("EnemyDogBiteSound", &SoundEffectsHelper::EnemyDogBiteSound);
  t.Field("Destroy1", &SoundEffectsHelper::Destroy1);
  t.Field("Destroy2", &SoundEffectsHelper::Destroy2);
  t.Field("revolverSound", &SoundEffectsHelper::revolverSound);
  // MakeSound, Timeline_MakeSound and SoundFunc all play through this source without testing it
  // for null, so it must be assigned before the first effect.
  t.Field("audioSource", &SoundEffectsHelper::audioSource);
  t.Field("Die1", &SoundEffectsHelper::Die1);
  t.Field("Die2", &SoundEffectsHelper::Die2);
  t.Field("Die3", &SoundEffectsHelper::Die3);
  t.Field("EnemyFire", &SoundEffectsHelper::EnemyFire);
  t.Field("OpenFire", &SoundEffectsHelper::OpenFire);
  t.Field("GetDown", &SoundEffectsHelper::GetDown);
  t.Field("GoThere", &SoundEffectsHelper::GoThere);
  t.Field("CircleParameter", &SoundEffectsHelper::CircleParameter);
  t.Field("Reloading", &SoundEffectsHelper::Reloading);
  t.Field("GermanShepherdBark", &SoundEffectsHelper::GermanShepherdBark);
  t.Field("DobermanBark", &SoundEffectsHelper::DobermanBark);
  t.Field("PitbullBark", &SoundEffectsHelper::PitbullBark);
  t.Field("WolfHowl", &SoundEffectsHelper::WolfHowl);
  t.Field("HeadShootObj", &SoundEffectsHelper::HeadShootObj);
  t.Field("EnemySounds", &SoundEffectsHelper::EnemySounds);
  t.Field("ImpactSound", &SoundEffectsHelper::ImpactSound);
  t.Field("GUIEffectSound", &SoundEffectsHelper::GUIEffectSound);
  t.Field("DogCrawlingSound", &SoundEffectsHelper::DogCrawlingSound);
  t.Field("SniperHitSound", &SoundEffectsHelper::SniperHitSound);
  t.Field("ThrowingAGrenade", &SoundEffectsHelper::ThrowingAGrenade);
  t.Field("GrenadeBlastSoundClip", &SoundEffectsHelper::GrenadeBlastSoundClip);
  t.Field("RocketBlastSoundClip", &SoundEffectsHelper::RocketBlastSoundClip);
  t.Field("BushesSound", &SoundEffectsHelper::BushesSound);
  t.Field("TreeHitSound", &SoundEffectsHelper::TreeHitSound);
  t.Field("TreeFallSound", &SoundEffectsHelper::TreeFallSound);
  t.Field("AaaMeleeSound", &SoundEffectsHelper::AaaMeleeSound);
  t.Field("MeleeAttack1", &SoundEffectsHelper::MeleeAttack1);
  t.Field("MeleeAttack2", &SoundEffectsHelper::MeleeAttack2);
  t.Field("MeleeAttackStartSound", &SoundEffectsHelper::MeleeAttackStartSound);
  t.Field("MeleeStartHit1", &SoundEffectsHelper::MeleeStartHit1);
  t.Field("MeleeStartHit2", &SoundEffectsHelper::MeleeStartHit2);
  t.Field("BreathInSound", &SoundEffectsHelper::BreathInSound);
  t.Field("BreathOutSound", &SoundEffectsHelper::BreathOutSound);
  t.Field("ScareSparrowSound", &SoundEffectsHelper::ScareSparrowSound);
  t.Field("ChineseHeadShoot", &SoundEffectsHelper::ChineseHeadShoot);
  // Keeps the last draw made by MeleeStartHitSoundEffect_Kar98. Each call overwrites it before
  // use, so a value set from outside does not influence the choice.
  t.Field("Rvalue", &SoundEffectsHelper::Rvalue);
  t.Method("MakeSound", &SoundEffectsHelper::MakeSound);
  t.Method("MakeSound2", &SoundEffectsHelper::MakeSound2);
  t.Method("Timeline_MakeSound", &SoundEffectsHelper::Timeline_MakeSound);
  t.Method("SoundFunc", &SoundEffectsHelper::SoundFunc);
  t.Method("BreathInSoundSoundEffect", &SoundEffectsHelper::BreathInSoundSoundEffect);
  t.Method("BreathOutSoundSoundEffect", &SoundEffectsHelper::BreathOutSoundSoundEffect);
  t.Method("MeleeStartHitSoundEffect1_MP40", &SoundEffectsHelper::MeleeStartHitSoundEffect1_MP40);
  t.Method("MeleeStartHitSoundEffect2_MP40", &SoundEffectsHelper::MeleeStartHitSoundEffect2_MP40);
  t.Method("MeleeAttackStartSoundEffect", &SoundEffectsHelper::MeleeAttackStartSoundEffect);
  t.Method("MeleeAttack1SoundEffect", &SoundEffectsHelper::MeleeAttack1SoundEffect);
  t.Method("MeleeAttack2SoundEffect", &SoundEffectsHelper::MeleeAttack2SoundEffect);
  t.Method("AaaMeleeSoundSoundEffect", &SoundEffectsHelper::AaaMeleeSoundSoundEffect);
  t.Method("DogCrawlingSoundEffect", &SoundEffectsHelper::DogCrawlingSoundEffect);
  t.Method("GUIEffectSoundEffect", &SoundEffectsHelper::GUIEffectSoundEffect);
  t.Method("TreeHitSoundEffect", &SoundEffectsHelper::TreeHitSoundEffect);
  t.Method("BushesSoundEffect", &SoundEffectsHelper::BushesSoundEffect);
  t.Method("TreeFallSoundEffect", &SoundEffectsHelper::TreeFallSoundEffect);
  t.Method("ImpactSoundEffect", &SoundEffectsHelper::ImpactSoundEffect);
  t.Method("GermanShepherdBarkEffect", &SoundEffectsHelper::GermanShepherdBarkEffect);
  t.Method("WolfHowlEffect", &SoundEffectsHelper::WolfHowlEffect);
  t.Method("PitBullBarkEffect", &SoundEffectsHelper::PitBullBarkEffect);
  t.Method("DobermanEffect", &SoundEffectsHelper::DobermanEffect);
  t.Method("SniperHitSoundEffect", &SoundEffectsHelper::SniperHitSoundEffect);
  // Die1Effect, Die2Effect and Die3Effect each have a second overload taking a delay, so the bare
  // member address would be ambiguous. The cast selects the version without parameters, which is
  // the one that plays the clip.
  t.Method("Die1Effect", static_cast<void (SoundEffectsHelper::*)()>(&SoundEffectsHelper::Die1Effect));
  t.Method("Die2Effect", static_cast<void (SoundEffectsHelper::*)()>(&SoundEffectsHelper::Die2Effect));
  t.Method("Die3Effect", static_cast<void (SoundEffectsHelper::*)()>(&SoundEffectsHelper::Die3Effect));
  t.Method("RevolverSoundEffect", &SoundEffectsHelper::RevolverSoundEffect);
  t.Method("Destroy1Effect", &SoundEffectsHelper::Destroy1Effect);
  t.Method("Destroy2Effect", &SoundEffectsHelper::Destroy2Effect);
  t.Method("DogBarkSoundEffect", &SoundEffectsHelper::DogBarkSoundEffect);
  t.Method("EnemyDogBiteSoundEffect", &SoundEffectsHelper::EnemyDogBiteSoundEffect);
  t.Method("GoGoSoundEffect", &SoundEffectsHelper::GoGoSoundEffect);
  t.Method("Chinese_GoGoSoundEffect", &SoundEffectsHelper::Chinese_GoGoSoundEffect);
  t.Method("HealthPickupSoundEffect", &SoundEffectsHelper::HealthPickupSoundEffect);
  t.Method("AmmoPickupSoundEffect", &SoundEffectsHelper::AmmoPickupSoundEffect);
  // The doubled suffix is in both the method name and its key, so a by-name caller has to repeat
  // it exactly.
  t.Method("ThrowingAGrenadeSoundEffectSoundEffect", &SoundEffectsHelper::ThrowingAGrenadeSoundEffectSoundEffect);
  t.Method("NiceEffect", &SoundEffectsHelper::NiceEffect);
  t.Method("CarInEffect", &SoundEffectsHelper::CarInEffect);
  t.Method("CarOutEffect", &SoundEffectsHelper::CarOutEffect);
  t.Method("RocketBlastEffect", &SoundEffectsHelper::RocketBlastEffect);
  t.Method("GrenadeBlastEffect", &SoundEffectsHelper::GrenadeBlastEffect);
  t.Method("ButtonClickSoundEffect", &SoundEffectsHelper::ButtonClickSoundEffect);
  t.Method("DeadSound", &SoundEffectsHelper::DeadSound);
  t.Method("ArrowReleaseSound", &SoundEffectsHelper::ArrowReleaseSound);
  t.Method("VictorySound", &SoundEffectsHelper::VictorySound);
  t.Method("GameOverSound", &SoundEffectsHelper::GameOverSound);
  t.Method("NoSound", &SoundEffectsHelper::NoSound);
  t.Method("ClickSoundEffect", &SoundEffectsHelper::ClickSoundEffect);
  t.Method("ActionSoundEffect", &SoundEffectsHelper::ActionSoundEffect);
  t.Method("EnemySound_WhatEffect", &SoundEffectsHelper::EnemySound_WhatEffect);
  t.Method("PlayerDieSoundEffect", &SoundEffectsHelper::PlayerDieSoundEffect);
  t.Method("MeleeStartHitSoundEffect_Kar98", &SoundEffectsHelper::MeleeStartHitSoundEffect_Kar98);
  t.Method("Destroy1Effect_TimeLine", &SoundEffectsHelper::Destroy1Effect_TimeLine);
  t.Method("HeadShootEffect", &SoundEffectsHelper::HeadShootEffect);
  t.Method("ExcelentEffect", &SoundEffectsHelper::ExcelentEffect);
  t.Method("RPGBlastEffect", &SoundEffectsHelper::RPGBlastEffect);
  t.Method("PlayerMovementSounds", &SoundEffectsHelper::PlayerMovementSounds);
  t.Method("PlayerAttackSounds", &SoundEffectsHelper::PlayerAttackSounds);
  t.Method("ScareSparrowSoundEffect", &SoundEffectsHelper::ScareSparrowSoundEffect);
  t.Method("EnableEnemySounds", &SoundEffectsHelper::EnableEnemySounds);
  t.Method("CancelDifferentEnemySound", &SoundEffectsHelper::CancelDifferentEnemySound);
}

void SoundEffectsHelper::Awake() { Instance = this; }

// ---- playing primitives ----

void SoundEffectsHelper::MakeSound(const Ref<AudioClip>& originalClip) {
  // This one-shot comes before the clip is tested, so only the positional copy depends on a
  // non-null clip. With Music at 1 and Volume at 0.5, a clip is played twice: here at scale 1 and
  // from the helper's position at 0.5. With any other Music value it is played once.
  audioSource->PlayOneShot(originalClip, 1);
  // With the in-level music setting on, the effect also sounds as a positional copy.
  if (engine::PlayerPrefs::GetInt("Music") == 1 && originalClip)
    AudioSource::PlayClipAtPoint(originalClip, transform()->position(), Volume);
}

// Looks up an audio source through the hierarchy on every call instead of using audioSource. It
// ignores the Music preference and Volume, so the clip is played exactly once, and having no
// source is reported by an exception.
void SoundEffectsHelper::MakeSound2(const Ref<AudioClip>& originalClip) {
  AudioSource* source = GetComponentInChildren<AudioSource>();
  if (!source) throw engine::MissingReference("SoundEffectsHelper.MakeSound2: no audio source on '" + GetName() + "'");
  source->PlayOneShot(originalClip, 1);
}

// Plays at 0.4 of the scale MakeSound uses and never adds the positional copy, whatever the Music
// preference says.
void SoundEffectsHelper::Timeline_MakeSound(const Ref<AudioClip>& originalClip) { audioSource->PlayOneShot(originalClip, 0.4f); }

// Stop has to come first: after MakeSound it would act on the very clip just started. It addresses
// audioSource alone, not the positional copies, which are started through a separate static call.
void SoundEffectsHelper::SoundFunc(const Ref<AudioClip>& clp) {
  audioSource->Stop();
  MakeSound(clp);
}

// ---- named effects ----

void SoundEffectsHelper::BreathInSoundSoundEffect() { MakeSound(BreathInSound); }
// These one-line methods give each clip a name without parameters, so it can be triggered by name.
// The clip field is read at the moment of the call, so assigning another clip takes effect with
// the next play.
void SoundEffectsHelper::BreathOutSoundSoundEffect() { MakeSound(BreathOutSound); }
// The two MP40 methods each play a fixed clip; the Kar98 method further down draws between the
// same two fields, so replacing a clip changes both weapons.
void SoundEffectsHelper::MeleeStartHitSoundEffect1_MP40() { MakeSound(MeleeStartHit1); }
void SoundEffectsHelper::MeleeStartHitSoundEffect2_MP40() { MakeSound(MeleeStartHit2); }
void SoundEffectsHelper::MeleeAttackStartSoundEffect() { MakeSound(MeleeAttackStartSound); }
void SoundEffectsHelper::MeleeAttack1SoundEffect() { MakeSound(MeleeAttack1); }
void SoundEffectsHelper::MeleeAttack2SoundEffect() { MakeSound(MeleeAttack2); }
void SoundEffectsHelper::AaaMeleeSoundSoundEffect() { MakeSound(AaaMeleeSound); }
void SoundEffectsHelper::DogCrawlingSoundEffect() { MakeSound(DogCrawlingSound); }
void SoundEffectsHelper::GUIEffectSoundEffect() { MakeSound(GUIEffectSound); }
void SoundEffectsHelper::TreeHitSoundEffect() { MakeSound(TreeHitSound); }
void SoundEffectsHelper::BushesSoundEffect() { MakeSound(BushesSound); }
void SoundEffectsHelper::TreeFallSoundEffect() { MakeSound(TreeFallSound); }
void SoundEffectsHelper::ImpactSoundEffect() { MakeSound(ImpactSound); }
void SoundEffectsHelper::GermanShepherdBarkEffect() { MakeSound(GermanShepherdBark); }
void SoundEffectsHelper::WolfHowlEffect() { MakeSound(WolfHowl); }
// The method, its key and the field differ in spelling here: PitBullBarkEffect plays PitbullBark,
// and DobermanEffect below plays DobermanBark.
void SoundEffectsHelper::PitBullBarkEffect() { MakeSound(PitbullBark); }
void SoundEffectsHelper::DobermanEffect() { MakeSound(DobermanBark); }
void SoundEffectsHelper::SniperHitSoundEffect() { MakeSound(SniperHitSound); }
// Also the target of the delayed overload below, which schedules this method by its name.
void SoundEffectsHelper::Die1Effect() { MakeSound(Die1); }
void SoundEffectsHelper::Die2Effect() { MakeSound(Die2); }
void SoundEffectsHelper::Die3Effect() { MakeSound(Die3); }
void SoundEffectsHelper::RevolverSoundEffect() { MakeSound(revolverSound); }
void SoundEffectsHelper::Destroy1Effect() { MakeSound(Destroy1); }
void SoundEffectsHelper::Destroy2Effect() { MakeSound(Destroy2); }
void SoundEffectsHelper::DogBarkSoundEffect() { MakeSound(DogBarkSound); }
void SoundEffectsHelper::EnemyDogBiteSoundEffect() { MakeSound(EnemyDogBiteSound); }
void SoundEffectsHelper::GoGoSoundEffect() { MakeSound(GoGoSound); }
void SoundEffectsHelper::Chinese_GoGoSoundEffect() { MakeSound(Chinese_GoGoSound); }
void SoundEffectsHelper::HealthPickupSoundEffect() { MakeSound(HealthPickupSound); }
void SoundEffectsHelper::AmmoPickupSoundEffect() { MakeSound(AmmoPickupSound); }
void SoundEffectsHelper::ThrowingAGrenadeSoundEffectSoundEffect() { MakeSound(ThrowingAGrenade); }
void SoundEffectsHelper::NiceEffect() { MakeSound(Nice); }
void SoundEffectsHelper::CarInEffect() { MakeSound(CarIn); }
void SoundEffectsHelper::CarOutEffect() { MakeSound(CarOut); }
// The blast effects take no position, so they sound from the helper and not from the explosion.
// PlayAudioAtPos::PlayClipAt is the call that accepts a world point.
void SoundEffectsHelper::RocketBlastEffect() { MakeSound(RocketBlastSoundClip); }
void SoundEffectsHelper::GrenadeBlastEffect() { MakeSound(GrenadeBlastSoundClip); }
void SoundEffectsHelper::ButtonClickSoundEffect() { MakeSound(ButtonClick); }
void SoundEffectsHelper::DeadSound() { MakeSound(Dead); }
void SoundEffectsHelper::ArrowReleaseSound() { MakeSound(ArrowRelease); }
void SoundEffectsHelper::VictorySound() { MakeSound(Victory); }
void SoundEffectsHelper::GameOverSound() { MakeSound(GameOver); }
void SoundEffectsHelper::NoSound() { MakeSound(No); }
void SoundEffectsHelper::ClickSoundEffect() { MakeSound(ClickSound); }
void SoundEffectsHelper::ActionSoundEffect() { MakeSound(ActionSound); }
void SoundEffectsHelper::EnemySound_WhatEffect() { MakeSound(EnemySound_What); }
void SoundEffectsHelper::PlayerDieSoundEffect() { MakeSound(PlayerDieSound); }

void SoundEffectsHelper::MeleeStartHitSoundEffect_Kar98() {
  // Only 0 and 1 lead to a sound: 0 plays MeleeStartHit1 and 1 plays MeleeStartHit2. Widening the
  // range without adding a branch would make some hits silent.
  Rvalue = engine::Random::Range(0, 2);
  if (Rvalue == 0) MakeSound(MeleeStartHit1);
  else if (Rvalue == 1) MakeSound(MeleeStartHit2);
}

// Returns at once and leaves the playing to the overload without parameters, which is named by
// string. The compiler does not check that string, so a rename has to be carried over by hand. The
// clip and the Music preference are read when the delayed call runs, not when it is scheduled.
void SoundEffectsHelper::Die1Effect(float delay) { Invoke("Die1Effect", delay); }
void SoundEffectsHelper::Die2Effect(float delay) { Invoke("Die2Effect", delay); }
void SoundEffectsHelper::Die3Effect(float delay) { Invoke("Die3Effect", delay); }

// Uses the same clip as Destroy1Effect, but at scale 0.4 instead of 1 and without a positional
// copy.
void SoundEffectsHelper::Destroy1Effect_TimeLine() { Timeline_MakeSound(Destroy1); }

// Plays a voice line chosen by language and then shows the headshot display. The two parts are
// independent: a language that is neither English nor one of the two Chinese settings gets no
// voice line, but the display still appears.
void SoundEffectsHelper::HeadShootEffect() {
  if (Localize::currentLanguage == "English") {
    MakeSound(HeadShoot);
  } else {
    // The Chinese check reads the saved preference, while the English check above uses
    // Localize::currentLanguage. Code that changes the language has to keep both in step, because
    // English in currentLanguage wins before the preference is looked at.
    const std::string language = engine::PlayerPrefs::GetString("Language");
    if (language == "ChineseSimplified" || language == "ChineseTraditional") MakeSound(ChineseHeadShoot);
  }
  // The holder is switched on before its child, since a child cannot be active in the hierarchy
  // under an inactive parent.
  HeadShootObj->SetActive(true);
  // The text counter is optional; a scene without one still gets the rest of the display.
  if (TextIncrementer::Instance) TextIncrementer::Instance->Reset();
  engine::Transform* holder = HeadShootObj->transform();
  // Guards GetChild(0), so a holder without children simply shows itself. Only the first child is
  // considered, which makes the order of children under HeadShootObj significant.
  if (holder->childCount() > 0) {
    engine::GameObject* child = holder->GetChild(0)->gameObject();
    // The child is switched on only if it carries a timeline player; otherwise its active state is
    // left as it was.
    if (engine::Component* director = child->GetComponent("PlayableDirector")) {
      // Activation precedes Play so that the timeline starts on an active object. On a repeated
      // headshot the child may already be active, and Play is called again all the same.
      child->SetActive(true);
      CallByName(director, "Play");
    }
  }
}

void SoundEffectsHelper::ExcelentEffect() {}
void SoundEffectsHelper::RPGBlastEffect() {}

void SoundEffectsHelper::PlayerMovementSounds() {
  // Draws one of four acknowledgements. The default branch takes whatever is not 0, 1 or 2, so
  // every draw produces a call to MakeSound; a fifth clip would need its own case as well as a
  // wider range.
  switch (engine::Random::Range(0, 4)) {
    case 0: MakeSound(Alright); break;
    case 1: MakeSound(AsYouWish); break;
    case 2: MakeSound(YesSir); break;
    default: MakeSound(Affirmative); break;
  }
}

void SoundEffectsHelper::PlayerAttackSounds() {
  // A draw of 0 plays Attack and anything else plays EnemySpotted. As 1 and 2 both fall to the
  // second branch, EnemySpotted is the likelier line.
  if (engine::Random::Range(0, 3) == 0) MakeSound(Attack);
  else MakeSound(EnemySpotted);
}

void SoundEffectsHelper::ScareSparrowSoundEffect() {
  // Silent while the HUD is hidden for a cinematic.
  auto* hud = TempGameManager::Instance->MainCanvas->GetComponent<engine::CanvasGroup>();
  // A canvas without the group counts as a setup error and throws, rather than being taken as a
  // visible HUD. The game manager and its MainCanvas are expected to exist before this effect is
  // triggered.
  if (!hud) throw engine::MissingReference("ScareSparrowSoundEffect: the HUD canvas has no canvas group");
  // The comparison is with exactly 0, so a HUD that is still fading, at alpha 0.05 for example,
  // lets the sound through.
  if (hud->alpha() == 0) return;
  // Going through MakeSound2 keeps this effect to a single play even when the Music preference is
  // 1.
  MakeSound2(ScareSparrowSound);
}

// Only raises the flag; no sound starts from this call.
void SoundEffectsHelper::EnableEnemySounds() { EnemySounds = true; }

void SoundEffectsHelper::CancelDifferentEnemySound() { CancelInvoke("DifferentEnemySound"); }

}  // namespace game
