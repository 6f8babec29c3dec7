// Reloading and ammunition: the "Reload" sequence, when a reload starts and what cuts it short,
// and the empty click with its one-time pointers and the refill offer.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/AnimatorTrigger.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

constexpr float kNoShell = -16.0f;  // the per-shell clocks' "nothing loaded yet"

void Show(engine::GameObject* obj, bool show) {
  if (obj) obj->SetActive(show);
}

// The sights carry the one flag every part tests for a reload under way.
void SetReloading(WeaponBehavior& w, bool value) {
  if (w.IronsightsComponent) w.IronsightsComponent->reloading = value;
}

bool FireHeld(const WeaponBehavior& w) { return w.InputComponent && w.InputComponent->fireHold; }

bool ArmourySwitching(const WeaponBehavior& w) { return w.PlayerWeaponsComponent && w.PlayerWeaponsComponent->switching; }

// The named scripted parts come with the weapon's effect sequences; a weapon whose sequence is not
// there yet reloads without it.
void StartIfPresent(WeaponBehavior& w, const std::string& name, const engine::Value& arg = {}) {
  const engine::MethodInfo* m = w.typeInfo() ? w.typeInfo()->FindMethod(name) : nullptr;
  if (m && m->isSequence()) w.StartCoroutine(name, arg);
}
void InvokeIfPresent(WeaponBehavior& w, const std::string& name, float delay, float repeat = 0) {
  if (!w.typeInfo() || !w.typeInfo()->FindMethod(name)) return;
  if (repeat > 0) w.InvokeRepeating(name, delay, repeat);
  else w.Invoke(name, delay);
}

// Plays the source's clip once at full loudness whatever the source's own volume.
void PlayClipOnce(engine::AudioSource* source, const engine::Ref<engine::AudioClip>& clip) {
  if (!source) return;
  source->clip = clip;
  source->PlayOneShot(clip, source->volume > 0 ? 1.0f / source->volume : 1.0f);
}

}  // namespace

// ---------------------------------------------------------------- starts

bool WeaponBehavior::CheckForReload() {
  if (ReloadUnderWay() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip) return false;
  if (engine::Time::time - shootStartTime <= fireRate || FireHeld(*this)) return false;
  // The walker asks while sprinting and cancels the sprint on a true answer before asking again,
  // so a run that ends at once in its first state still counts as started.
  return StartCoroutine("Reload") != nullptr;
}

// The key's test is CheckForReload's; a reload by key is marked as pressed by hand.
void WeaponBehavior::ReloadKey() {
  if (InputComponent && InputComponent->reloadPress && CheckForReload()) sprintReloadState = true;
}

void WeaponBehavior::SuperviseReload() {
  if (!doReload || meleeActive) return;
  const float now = engine::Time::time;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const bool fireHeld = FireHeld(*this);
  const bool hidden = walker && walker->hideWeapon;
  const bool sprintAway =
      walker && walker->sprintActive && !walker->sprintReload && !fireHeld && !walker->cancelSprint && walker->moving;
  const bool fireBreaksShells =
      fireHeld && !WholeClip() && bulletsReloaded >= bulletsToReload * 2 && now - reloadEndTime > reloadTime;

  if (sprintAway || fireBreaksShells || hidden) {
    if (!ReloadUnderWay()) return;
    SetReloading(*this, false);
    StopCoroutine("Reload");
    // The scripted reloads' repeating clicks would otherwise go on after the reload is gone.
    CancelInvoke("ReloadSound");
    CancelInvoke("ReloadOnce");
    if (!WholeClip()) {
      bulletsReloaded = 0;
      reloadStartTime = reloadEndTime = reloadLastStartTime = kNoShell;
    }
    if (CameraAnimatorComponent) {
      CameraAnimatorComponent->speed = 1;
      CameraAnimatorComponent->SetTrigger("CamIdle");
    }
    if (WholeClip() && now - reloadStartTime > reloadTime / 2 && !sprintReloadState) {
      TransferWholeClip();
      sprintReloadState = true;
    } else {
      if (otherfx) otherfx->clip = nullptr;
      if (WholeClip()) {
        Trigger(WeaponAnimatorComponent.get(), "Reload");
        if (HandMesh) Trigger(HandMeshAnimatorComponent.get(), "Reload");
      }
    }
    return;
  }

  const bool mayReload = canShoot || (walker && walker->sprintReload);
  if (bulletsLeft < 1 && now - shootStartTime > fireRate && mayReload && ammo > 0 && !ReloadUnderWay() &&
      !ArmourySwitching(*this) && DrawTimeOver()) {
    StartCoroutine("Reload");
  }
}

// ---------------------------------------------------------------- the sequence

engine::Sequence WeaponBehavior::Reload() {
  StopAutomaticSound();
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const bool hidden = walker && walker->hideWeapon;
  const bool sprinting = walker && walker->sprintActive &&
                         !(std::fabs(walker->inputX) <= 0.75f && std::fabs(walker->inputY) <= 0.75f) &&
                         !walker->cancelSprint && !walker->sprintReload;
  if (meleeActive || hidden || engine::Time::timeSinceLevelLoad <= 2 || sprinting || ammo <= 0) co_return;

  if (FPSPlayerComponent) {
    FPSPlayerComponent->isZoomedBeforeReload = FPSPlayerComponent->zoomed;
    FPSPlayerComponent->zoomed = false;
  }
  const Kind weapon = kind();
  if (WholeClip()) {
    if (otherfx) {
      otherfx->volume = 1;
      otherfx->clip = reloadSnd;
      otherfx->Play();
    }
    if (CameraAnimatorComponent) {
      CameraAnimatorComponent->speed = 1;
      if (PistolSprintAnim) CameraAnimatorComponent->SetTrigger("CamReloadPistol");
      else if (weaponNumber >= 5 && weaponNumber <= 7) CameraAnimatorComponent->SetTrigger("CamReloadAK47");
      else CameraAnimatorComponent->SetTrigger("CamReloadMP5");
    }
    Trigger(WeaponAnimatorComponent.get(), "Reload");
    if (HandMesh) Trigger(HandMeshAnimatorComponent.get(), "Reload");
  }
  SetReloading(*this, true);
  reloadStartTime = engine::Time::time;
  burstState = false;
  burstShotsFired = 0;
  if (weapon == Kind::M1Grand) StartIfPresent(*this, "ejectclip", engine::Value(0.0f));
  if (weapon == Kind::TenchShootGun) {
    InvokeIfPresent(*this, "ReloadSound", 0.6f, 0.3f);
    InvokeIfPresent(*this, "ActiveBulletShell", 0.8f);
    InvokeIfPresent(*this, "DeactiveBulletShell", 2.8f);
    co_await engine::Wait(2.6f);
    CancelInvoke("ReloadSound");
    if (otherfx) otherfx->PlayOneShot(reloadLastSnd);
  }

  // A per-shell reload loads its first shell at once, every later one after a reload step.
  if (WholeClip() || bulletsReloaded > 0) co_await engine::Wait(reloadTime);

  // Scripted cartridge-by-cartridge loading: delay, the between-animation, the end.
  struct Script {
    Kind weapon;
    const char* bullets;
    float interval;
    float between;
  };
  static const Script kScripts[] = {{Kind::Revolver, "RevolverBulletActive", 0.6f, 3.5f},
                                    {Kind::Revolver2, "RevolverBulletActive", 1.0f, 5.5f},
                                    {Kind::GrenadeLauncher, "GrenadeLauncherBulletActive", 0.9f, 5.0f}};
  for (const Script& s : kScripts) {
    if (weapon != s.weapon) continue;
    StartIfPresent(*this, s.bullets);
    InvokeRepeating("ReloadOnce", s.interval, s.interval);
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->RevolverSoundEffect();
    co_await engine::Wait(s.interval);
    Trigger(WeaponAnimatorComponent.get(), "ReloadBetween");
    co_await engine::Wait(s.between);
    CancelInvoke("ReloadOnce");
    ReloadLast();
    Trigger(WeaponAnimatorComponent.get(), "ReloadEnd");
    break;
  }

  // The cartridge transfer.
  if (WholeClip()) {
    TransferWholeClip();
    co_return;
  }
  const int needed = bulletsPerClip - bulletsLeft;
  bulletsNeeded = needed;
  if (needed < bulletsToReload) {
    if (ammo < needed) {
      bulletsLeft += ammo;
      ammo = 0;
    } else {
      bulletsLeft = bulletsPerClip;
      ammo -= needed;
      bulletsReloaded += bulletsToReload;
    }
  } else if (ammo < bulletsToReload) {
    bulletsLeft += ammo;
    ammo = 0;
  } else {
    bulletsLeft += bulletsToReload;
    ammo -= bulletsToReload;
    bulletsReloaded += bulletsToReload;
  }
  if (needed <= 0) {
    SetReloading(*this, false);
    bulletsReloaded = 0;
    co_return;
  }

  // The next step starts now; this one only finishes its sounds and animations.
  StartCoroutine("Reload");
  Trigger(CameraAnimatorComponent.get(), "CamReloadSingle");
  const bool bodyAnim = PlayerModelAnim && !(walker && walker->prone);
  if (bulletsToReload < needed && ammo > 0) {
    if (otherfx) otherfx->clip = reloadSnd;
    if (bodyAnim) PlayerModelAnim->SetTrigger("ReloadSingle");
  } else {
    if (otherfx) otherfx->clip = reloadLastSnd;
    Trigger(WeaponAnimatorComponent.get(), "Neutral");
    if (bodyAnim) PlayerModelAnim->SetTrigger("ReloadLast");
    if (tpUseShotgunAnims) Trigger(tpShotgunAnim.get(), "Pump");
    reloadLastStartTime = engine::Time::time;
    SetReloading(*this, false);
  }
  if (otherfx) {
    otherfx->volume = 1;
    otherfx->pitch = engine::Random::Range(0.95f * engine::Time::timeScale, engine::Time::timeScale);
    otherfx->Play();
  }
  reloadEndTime = engine::Time::time;
}

void WeaponBehavior::TransferWholeClip() {
  SetReloading(*this, false);
  const int needed = bulletsPerClip - bulletsLeft;
  bulletsNeeded = needed;
  if (ammo < needed) {
    bulletsLeft += ammo;
    ammo = 0;
  } else {
    ammo -= needed;
    bulletsLeft = bulletsPerClip;
  }
}

// ---------------------------------------------------------------- pulls and sounds

void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
  fireOnReleaseState = false;
  pullAnimState = false;
  releaseAnimState = false;
  fireHoldTimer = 0;
  fireHoldMult = 0;
  if (otherfx) otherfx->Stop();
  if (neutralAnim && weaponNumber != 0) Trigger(WeaponAnimatorComponent.get(), "Neutral");
}

// The scripted reloads repeat these clicks; a reload stopped by a shot or a melee leaves the
// repeat pending, so a click with no reload under way ends its repeat instead of sounding.
void WeaponBehavior::ReloadSound() {
  if (!ReloadUnderWay()) {
    CancelInvoke("ReloadSound");
    return;
  }
  PlayClipOnce(otherfx.get(), reloadSnd);
}
void WeaponBehavior::ReloadOnce() {
  if (!ReloadUnderWay()) {
    CancelInvoke("ReloadOnce");
    return;
  }
  PlayClipOnce(otherfx.get(), meleeSnd);
}
void WeaponBehavior::ReloadLast() { PlayClipOnce(otherfx.get(), reloadLastSnd); }

// ---------------------------------------------------------------- the empty click

void WeaponBehavior::EmptyClick(bool lowered) {
  if (!FireHeld(*this) || lowered || !cantFireState) return;
  if (bulletsLeft >= 1 || ammo >= 1 || !doReload || meleeIfNoAmmo) return;
  if (!WeaponAnimPast(0.65f)) return;

  PlayOnce(otherfx.get(), noammoSnd);
  shooting = false;
  cantFireState = false;  // one click per press
  if (kind() == Kind::FragGrenade) return;

  CancelInvoke("DeactiveWatchAddButtonObj");
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud) return;
  bool pointed = false;
  if (engine::PlayerPrefs::GetInt("First_EarnAmmo") == 0) {
    Show(hud->Hand_EarnBullets.get(), true);
    Show(hud->UnderstandingEarnBullets.get(), true);
    engine::PlayerPrefs::SetInt("First_EarnAmmo", 1);
    pointed = true;
  } else if (engine::PlayerPrefs::GetInt("First_ChangeWeapon") == 0 &&
             !(hud->UnderstandingEarnBullets && hud->UnderstandingEarnBullets->activeSelf())) {
    Show(hud->Hand_ChangeGun.get(), true);
    Show(hud->UnderstandingChangeGun.get(), true);
    engine::PlayerPrefs::SetInt("First_ChangeWeapon", 1);
    pointed = true;
  }
  if (pointed) {
    CancelInvoke("DeativeUnderstanding");
    Invoke("DeativeUnderstanding", 5);
  }
  Show(hud->EarnHealthButtonObj.get(), false);
  Show(hud->EarnGrenadeButtonObj.get(), false);
  if (hud->EarnBullets_ButtonShow) Show(hud->WatchAddButtonObj.get(), true);
  Invoke("DeactiveWatchAddButtonObj", 10);
}

void WeaponBehavior::DeativeUnderstanding() {
  if (ButtonController::Instance) ButtonController::Instance->CloseButtonForUnderstandingAmmoLessLogic();
}

void WeaponBehavior::DeactiveWatchAddButtonObj() {
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud) return;
  hud->CloseButtonForUnderstandingAmmoLessLogic();
  Show(hud->WatchAddButtonObj.get(), false);
}

}  // namespace game
