// The visible and audible side of a shot (muzzle flash, shells, tracers, the automatic-fire
// loop) and the model-specific parts the fire gate shows and hides.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

engine::Sequence WeaponBehavior::MuzzFlash() { co_return; }
engine::Sequence WeaponBehavior::SpawnShell() { co_return; }
engine::Sequence WeaponBehavior::EmitTracers(engine::Vector3 /*dir*/) { co_return; }
void WeaponBehavior::PlayerAltAutoFireSources(double /*playTime*/) {}
engine::Sequence WeaponBehavior::StartLoopAfterDelay(float /*delay*/) { co_return; }
void WeaponBehavior::CodeWhichRunBefore_GUNINTERIOR() {}
void WeaponBehavior::RemoveFromDogSigth(engine::GameObject* /*obj*/) {}

void WeaponBehavior::MuzzleFlashFade() {
  if (!muzzleFlash || !muzzleRendererComponent || !muzzleRendererComponent->enabled()) return;
  if (muzzleFlashColor.a > 0) {
    muzzleFlashColor.a = std::max(muzzleFlashColor.a - muzzleFlashReduction * engine::Time::deltaTime, 0.0f);
    muzzleRendererComponent->material()->SetColor("_TintColor", muzzleFlashColor);
  } else {
    muzzleRendererComponent->SetEnabled(false);
  }
}

void WeaponBehavior::AutomaticFireReleased() {
  const bool loopPlaying = loopAudioSource && loopAudioSource->isPlaying();
  if (isAutoLooping || (hasStartedFire && loopPlaying)) {
    if (loopAudioSource) loopAudioSource->Stop();
    if (oneShotAudioSource && fireEndClip) oneShotAudioSource->PlayOneShot(fireEndClip);
  }
  isAutoLooping = false;
  hasStartedFire = false;
}

void WeaponBehavior::StopAutomaticSound() {
  if (automacticWeapon && loopAudioSource) {
    if (loopAudioSource->isPlaying() && oneShotAudioSource && fireEndClip) oneShotAudioSource->PlayOneShot(fireEndClip);
    loopAudioSource->Stop();
    isAutoLooping = false;
  }
  hasStartedFire = false;
}

void WeaponBehavior::ActiveRocket() {
  if (Rocket) Rocket->SetActive(true);
}

void WeaponBehavior::DeactiveRocket() {
  if (Rocket) Rocket->SetActive(false);
}

void WeaponBehavior::DeactiveHMG2() {
  if (!HMG2Barrel) return;
  if (auto* animator = HMG2Barrel->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* source = HMG2Barrel->GetComponent<engine::AudioSource>()) source->SetEnabled(false);
}

}  // namespace game
