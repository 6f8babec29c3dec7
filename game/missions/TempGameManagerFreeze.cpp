// The HUD freezes of the level manager and their restores. Every step acts only on what exists,
// so the same members serve the soldier, sniper and tank scenes.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/core/OrnObjectPool.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/CameraShake.h"
#include "game/player/FPSPlayer.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/GunHanddle.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/TankButtonHandler.h"
#include "game/vehicles/TankTurret.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

namespace {

// What a listed HUD object is taken for; each member tries the kinds in its own order and the
// first that fits wins, so an object with a canvas group and a voice source is one or the other.
enum class Kind { Group, Input, Voice };

struct PassOptions {
  std::array<Kind, 3> order;
  bool tankStep = false;    // canvas groups also lose or regain their buttons in tank mode
  bool removeClip = false;  // the voice channel's clip is dropped, not just silenced
};

bool Fits(engine::GameObject& obj, Kind kind) {
  switch (kind) {
    case Kind::Group:
      return obj.GetComponent<engine::CanvasGroup>() != nullptr;
    case Kind::Input:
      return obj.GetComponent<InputControl>() != nullptr;
    case Kind::Voice:
      return obj.GetComponent<engine::AudioSource>() && obj.GetComponent<EnemyVoiceManager>();
  }
  return false;
}

std::optional<Kind> KindOf(engine::GameObject& obj, const PassOptions& options) {
  for (Kind kind : options.order) {
    if (Fits(obj, kind)) return kind;
  }
  return std::nullopt;
}

// The marker canvas of the HUD-marker package is switched as a whole.
bool IsMarkerCanvas(const engine::GameObject& obj) { return obj.GetName() == "Waymark Canvas"; }

void ResetTankCamCollision() {
  if (KrellCamera::Instance) KrellCamera::Instance->Inside_CheckCamCollision = false;
}

void SetGroupShown(engine::CanvasGroup& group, bool shown, bool tankStep) {
  if (tankStep && engine::PlayerPrefs::GetInt("TankMode") == 1) {
    ResetTankCamCollision();
    group.interactable = shown;
  }
  group.SetAlpha(shown ? 1.0f : 0.0f);
}

void ClearFire(InputControl& input) {
  input.fireHold = false;
  input.firePress = false;
}

void SetVoiceShown(engine::AudioSource& source, bool shown, bool removeClip) {
  if (shown) {
    source.pitch = 1;
    source.SetEnabled(true);
    return;
  }
  if (removeClip) source.clip = nullptr;
  source.pitch = 0;
  source.Stop();
  source.SetEnabled(false);
}

// Once the level has ended, its end screen covers everything: no restore brings the HUD back.
bool EndScreenUp() {
  GameOverAndCompleteHandler* handler = GameOverAndCompleteHandler::Instance.get();
  return handler && handler->EndScreenShown();
}

// One pass over the listed HUD objects; unset entries are skipped.
void Pass(const std::vector<engine::Ref<engine::GameObject>>& objects, const PassOptions& options, bool shown) {
  if (shown && EndScreenUp()) return;
  for (const auto& entry : objects) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    if (IsMarkerCanvas(*obj)) {
      if (auto* canvas = obj->GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
      obj->SetActive(shown);
      continue;
    }
    std::optional<Kind> kind = KindOf(*obj, options);
    if (!kind) {
      obj->SetActive(shown);
      continue;
    }
    switch (*kind) {
      case Kind::Group:
        SetGroupShown(*obj->GetComponent<engine::CanvasGroup>(), shown, options.tankStep);
        break;
      case Kind::Voice:
        SetVoiceShown(*obj->GetComponent<engine::AudioSource>(), shown, options.removeClip);
        break;
      case Kind::Input:
        ClearFire(*obj->GetComponent<InputControl>());
        break;
    }
  }
}

// The kind orders and extras of each member's pass.
constexpr PassOptions kFullHide{{Kind::Group, Kind::Voice, Kind::Input}, true, false};
constexpr PassOptions kFullShow{{Kind::Group, Kind::Input, Kind::Voice}, true, false};
constexpr PassOptions kQuietHide{{Kind::Group, Kind::Voice, Kind::Input}, false, true};
constexpr PassOptions kQuietShow{{Kind::Group, Kind::Input, Kind::Voice}, false, false};
constexpr PassOptions kDogHide{{Kind::Group, Kind::Input, Kind::Voice}, false, false};
constexpr PassOptions kDogShow{{Kind::Group, Kind::Voice, Kind::Input}, true, false};

void HideShells() {
  if (OrnObjectPool::instance) OrnObjectPool::instance->DisableBulletShell();
}

void SetRifleShown(bool shown) {
  GunHanddle* holder = GunHanddle::Instance.get();
  if (!holder || holder->GunIndex < 0 || static_cast<std::size_t>(holder->GunIndex) >= holder->Guns.size()) return;
  if (Gun* rifle = holder->Guns[static_cast<std::size_t>(holder->GunIndex)].get()) rifle->gameObject()->SetActive(shown);
}

void InputOff() {
  if (!InputControl::Instance) return;
  InputControl::Instance->ActiveInput = false;
  InputControl::Instance->Unzoom();
}

void InputOn() {
  if (InputControl::Instance) {
    InputControl::Instance->ActiveInput = true;
    InputControl::Instance->Unzoom();
  }
  if (FPSPlayer::Instance) FPSPlayer::Instance->crosshairEnabled = true;
}

void SetPlayerBodyKinematic(bool kinematic) {
  if (!FPSPlayer::Instance) return;
  if (auto* body = FPSPlayer::Instance->GetComponent<engine::Rigidbody>()) body->isKinematic = kinematic;
}

void SetShakeDisabled(bool disabled) {
  if (CameraShake::Instance) CameraShake::Instance->DisableCameraShake = disabled;
}

void SetFootsteps(bool on) {
  if (Footsteps::Instance) Footsteps::Instance->FootStepSound = on;
}

void HeadShotChildOff() {
  if (!SoundEffectsHelper::Instance) return;
  engine::GameObject* banner = SoundEffectsHelper::Instance->HeadShootObj.get();
  if (banner && banner->transform()->childCount() > 0) banner->transform()->GetChild(0)->gameObject()->SetActive(false);
}

// The restore takes the weapon in hand out again, so its view model and HUD come back as they were.
void ReselectWeapon() {
  if (!TempGameManager::Instance || !TempGameManager::Instance->CamObj) return;
  auto* rig = TempGameManager::Instance->CamObj->GetComponent<CameraControl>();
  if (!rig || !rig->weaponObj) return;
  if (auto* weapons = rig->weaponObj->GetComponent<PlayerWeapons>()) {
    weapons->SelectWeaponAccordingToPoint(weapons->currentWeapon);
  }
}

TankTurret* FollowedTurret(KrellCamera& camera) {
  return camera.tank ? camera.tank->gameObject()->GetComponent<TankTurret>() : nullptr;
}

void LeaveTankAim() {
  if (TankButtonHandler::Instance) TankButtonHandler::Instance->AimDeactiveNormalValues();
}

// A running tank-shell sequence owns the tank: the freeze leaves it alone and does not mark it,
// so the matching restore does not hand the tank back in the middle of that sequence.
void TankFreeze(TempGameManager& level) {
  KrellCamera* camera = level.Krell_CameraRef.get();
  if (!camera) return;
  if (BulletTimeController::Instance && BulletTimeController::Instance->TankSlowMooStart) return;
  LeaveTankAim();
  ResetTankCamCollision();
  if (FireScript::Instance) FireScript::Instance->DisableTankForSlowMoo();
  if (TankTurret* turret = FollowedTurret(*camera)) turret->TurretToZeroRotation = true;
  camera->SetEnabled(false);
  level.Run_Krell_CameraRefCode = true;
  ResetTankCamCollision();
}

void TankRestore(TempGameManager& level) {
  KrellCamera* camera = level.Krell_CameraRef.get();
  if (!camera || !level.Run_Krell_CameraRefCode) return;
  LeaveTankAim();
  ResetTankCamCollision();
  if (FireScript::Instance) FireScript::Instance->EnableTankAfterSlowMoo();
  if (TankTurret* turret = FollowedTurret(*camera)) turret->TurretToZeroRotation = false;
  camera->SetEnabled(true);
  level.Run_Krell_CameraRefCode = false;
  ResetTankCamCollision();
}

}  // namespace

void TempGameManager::DisableCanvases() {
  ++freezes_.hud;
  ++freezes_.fire;
  ++freezes_.move;
  HideShells();
  SetRifleShown(false);
  TankFreeze(*this);
  InputOff();
  SetShakeDisabled(true);
  Pass(CanvasesObjs, kFullHide, false);
  SetFootsteps(false);
  if (EnemiesManager::Instance) {
    EnemiesManager::EnemyCanShoot = false;
    if (enemiesManager) enemiesManager->FreezeEnemies();
  }
}

// Shake and controls come back at once, the HUD and enemy fire a second later, the enemies'
// movement half a second after that.
void TempGameManager::EnableCanvases() {
  TankRestore(*this);
  SetRifleShown(true);
  InputOn();
  SetShakeDisabled(false);
  ReselectWeapon();
  fullRestore_ = freezes_;
  Invoke("_EnableCanvas", 1.0f);
}

// A freeze that came after EnableCanvases (a second death, a slow-motion shot) is still held:
// its part stays frozen until that freeze's own restore.
void TempGameManager::_EnableCanvas() {
  if (freezes_.hud == fullRestore_.hud) {
    SetFootsteps(true);
    HeadShotChildOff();
    Pass(CanvasesObjs, kFullShow, true);
  }
  if (EnemiesManager::Instance) {
    if (freezes_.fire == fullRestore_.fire) EnemiesManager::EnemyCanShoot = true;
    Invoke("UnFreezeEnemy", 0.5f);
  }
}

void TempGameManager::UnFreezeEnemy() {
  if (freezes_.fire == fullRestore_.fire) EnemiesManager::EnemyCanShoot = true;
  if (enemiesManager && freezes_.move == fullRestore_.move) enemiesManager->UnFreezeEnemies();
}

void TempGameManager::EnemiesNotFreeze_DisableCanvases() {
  ++freezes_.hud;
  ++freezes_.fire;
  HideShells();
  SetRifleShown(false);
  if (InputControl::Instance) InputControl::Instance->ActiveInput = false;
  SetPlayerBodyKinematic(true);
  if (InputControl::Instance) InputControl::Instance->Unzoom();
  SetShakeDisabled(true);
  Pass(CanvasesObjs, kQuietHide, false);
  SetFootsteps(false);
  EnemiesManager::EnemyCanShoot = false;
}

void TempGameManager::EnemiesNotFreeze_EnableCanvases() {
  SetFootsteps(true);
  SetRifleShown(true);
  HeadShotChildOff();
  SetPlayerBodyKinematic(false);
  InputOn();
  ReselectWeapon();
  quietRestore_ = freezes_;
  Invoke("EnableCanvas_EnemiesNotFreeze", 1.0f);
}

void TempGameManager::EnableCanvas_EnemiesNotFreeze() {
  if (freezes_.hud == quietRestore_.hud) {
    Pass(CanvasesObjs, kQuietShow, true);
    SetShakeDisabled(false);
  }
  if (freezes_.fire == quietRestore_.fire) EnemiesManager::EnemyCanShoot = true;
}

void TempGameManager::DisableCanvases_ForSlowMooDogAttack() {
  ++freezes_.hud;
  HideShells();
  InputOff();
  SetRifleShown(false);
  SetShakeDisabled(true);
  Pass(CanvasesObjs, kDogHide, false);
  SetFootsteps(false);
}

void TempGameManager::EnableCanvases_ForSlowMooDogAttack() {
  InputOn();
  SetRifleShown(true);
  SetShakeDisabled(false);
  SetFootsteps(true);
  HeadShotChildOff();
  Pass(CanvasesObjs, kDogShow, true);
}

}  // namespace game
