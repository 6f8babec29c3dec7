// The end of every slow-motion sequence: sounds and the shooter given back at once, then after
// the hit camera's real-time hold the rails and the projectile go and the player's view returns.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/packages/flock/Flock.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/EnemiesManager.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/DialogueDucker.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/Gun.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/FireScript.h"
#include "game/vehicles/TankShellSlowMoo.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

namespace {

constexpr float kAbortHold = 0.1f;
constexpr float kSniperFarClip = 170;
constexpr float kSoldierFarClip = 120;
// Scaled seconds a flying bullet is given to resolve its hit before the end takes it away.
constexpr float kResolveAllowance = 5;

// Only the flock's mute flags change here, so each source keeps its play state. Empty entries in
// the list are skipped.
void Birds(bool muted) {
  if (CodeOptimizationManager* manager = CodeOptimizationManager::Instance.get()) {
    for (const auto& bird : manager->flockBirdSounds)
      if (bird) bird->muted = muted;
  }
}

// Gives the trigger back to one shooter, the first found in this order: a player with a rigidbody,
// then the Gun, then the tank's FireScript. A player without a rigidbody counts as absent and the
// search goes on to the Gun. With none of them present nothing happens.
void HandBackShooter() {
  FPSPlayer* player = FPSPlayer::Instance.get();
  engine::Rigidbody* body = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
  if (body) {
    player->crosshairEnabled = true;
    body->isKinematic = false;
    if (PlayerWeapons::Instance) PlayerWeapons::Instance->FireProjectile = false;
  } else if (Gun::Instance) {
    Gun::Instance->FireProjectile = false;
  } else if (FireScript::Instance) {
    FireScript::Instance->EnableTankAfterSlowMoo();
  }
}

// Builds the test that FinishSequence waits on. It turns true when the bullet is gone, when its
// HitOnce has dropped to false, or when scaled time reaches the deadline. The lambda keeps its own
// copy of the reference, so it does not depend on activeBullet staying set.
std::function<bool()> ResolvedOrLate(const engine::Ref<BulletSlowMoo>& bullet, float deadline) {
  return [bullet, deadline] { return !bullet || !bullet->HitOnce || engine::Time::time >= deadline; };
}

void RestoreHud() {
  if (TempGameManager::Instance) TempGameManager::Instance->EnableCanvases_ForSlowMooDogAttack();
}

}  // namespace

// Without a level manager nothing is restored. FinishSequence passes unzoom as true only when it
// ends a shot that still has a rail; its other two endings leave the zoom alone.
void BulletTimeController::RestorePlayer(bool unzoom) {
  TempGameManager* level = TempGameManager::Instance.get();
  if (!level) return;
  if (level->Control) {
    if (auto* first = level->Control->GetComponent<OptimizeCodeForPlayer>()) first->SetEnabled(true);
    if (auto* second = level->Control->GetComponent<OptimzeCodeForPlayer2>()) second->SetEnabled(true);
    if (unzoom && InputControl::Instance) InputControl::Instance->Unzoom();
  }
  if (level->CamObj) {
    if (auto* camera = level->CamObj->GetComponent<engine::Camera>()) camera->SetEnabled(true);
    if (auto* farCamera = level->CamObj->GetComponentInChildren<engine::Camera>(true)) {
      // SniperMode is tested first, so it wins if both preferences are 1. With neither set the far
      // clip distance is left as it was.
      if (engine::PlayerPrefs::GetInt("SniperMode") == 1)
        farCamera->farClipPlane = kSniperFarClip;
      else if (engine::PlayerPrefs::GetInt("SoldierMode") == 1)
        farCamera->farClipPlane = kSoldierFarClip;
    }
  }
}

// Runs as a coroutine. Everything before the first co_await happens at once, while the hit camera
// is still showing. Other code can change the shared state during the waits, so the branches below
// look at trackInstance, ObjTarget and activeBullet afresh instead of relying on values taken at
// the start.
engine::Sequence BulletTimeController::FinishSequence() {
  if (DialogueDucker::Instance) DialogueDucker::Instance->EnemyDeathSoundInSlowMoo();
  // The watchdog is cancelled by name before the hold, so it cannot fire in the middle of a normal
  // ending.
  CancelInvoke("DisableSlowMooIfTimeExtendOrSomeErrorOccur");
  Birds(false);
  HandBackShooter();
  if (EnemiesManager::Instance && EnemiesManager::Instance->EnemyFreezesOrNot) EnemiesManager::Instance->UnFreezeEnemies();

  // The wait is in real time because the time scale is still slowed: 2 scaled seconds at a scale
  // of 0.1 would last 20 real ones. With SlowMooTime false, as DisableIt leaves it, the hold is
  // just 0.1 s.
  co_await engine::WaitRealtime(SlowMooTime ? finishingCameraDuration : kAbortHold);
  // A bullet still on its way resolves its hit first, so the shot's kill is never lost.
  const engine::Ref<BulletSlowMoo> flying = activeBullet;
  // Taken after the hold, so the hold does not use up the allowance. If scaled time is 40 here the
  // deadline is 45, which at a scale of 0.1 is up to 50 real seconds away.
  const float deadline = engine::Time::time + kResolveAllowance;
  if (flying && flying->HitOnce) co_await engine::Until(ResolvedOrLate(flying, deadline));

  if (EnemiesManager::Instance) EnemiesManager::EnemyCanShoot = true;
  if (engine::DepthOfField* effect = Effect()) effect->SetEnabled(false);
  if (CodeOptimizationManager::Instance) CodeOptimizationManager::Instance->BulletObjs.clear();

  // The second style's camera rides on the bullet until its hit camera: keep it for the next shot.
  if (NormalVirtualCamera && activeBullet && NormalVirtualCamera->transform()->parent() == activeBullet->transform()) {
    // Has to come before the bullet is destroyed below, since a child object would go with its
    // parent.
    NormalVirtualCamera->transform()->SetParent(nullptr);
  }

  // Three endings: a rail still exists, a second-style shot with ObjTarget set, or neither. The
  // rail is tested first, so a shot with both takes the first ending and ObjTarget is not cleared
  // there.
  if (trackInstance) {
    ShowCameraBrain(false);
    engine::Time::timeScale = 1;
    DestroyRailcamSetup();
    if (ActiveObjForStartSlowMooPosition) ActiveObjForStartSlowMooPosition->SetActive(false);
    if (activeBullet)
      engine::Destroy(activeBullet->gameObject());
    else if (activeShell)
      engine::Destroy(activeShell->gameObject());
    ResetVariables();
    RestorePlayer(true);
    RestoreHud();
  } else if (ObjTarget) {
    ShowCameraBrain(false);
    engine::Time::timeScale = 1;
    DestroyRailcamSetup();
    if (activeBullet) engine::Destroy(activeBullet->gameObject());
    if (NormalVirtualCamera) NormalVirtualCamera->SetActive(false);
    ResetVariables();
    RestorePlayer(false);
    RestoreHud();
    ObjTarget = nullptr;
  } else {
    // Also reached with the hit camera's rail missing while the sequence is still on screen:
    // the player must never be left frozen in slow time.
    RestorePlayer(false);
    RestoreHud();
    ShowCameraBrain(false);
    engine::Time::timeScale = 1;
    DestroyRailcamSetup();
    if (activeBullet)
      engine::Destroy(activeBullet->gameObject());
    else if (SlowMooTime && activeShell)
      engine::Destroy(activeShell->gameObject());
    ResetVariables();
  }

  if (Footsteps::Instance) Footsteps::Instance->FootStepSound = true;
  // Nothing else gives the player his sounds back after a second-style shot.
  if (engine::AudioSource* sound = silencedPlayerSound_.get()) sound->SetEnabled(true);
  // Forgotten once restored, so a later ending does not switch on a source that its own shot never
  // silenced.
  silencedPlayerSound_ = nullptr;
  if (GunInterior_SlowMoo) {
    for (const auto& obj : DisableObjectsAndThenEnableAfterComplete)
      if (obj) obj->SetActive(true);
    GunInterior_SlowMoo = false;
    // Steps Counter back by one with wraparound. With three setups 0 becomes 2 and 2 becomes 1;
    // with an empty list last is 0, so a Counter of 0 stays 0 and does not become -1.
    const int last = bulletTackingSetup.empty() ? 0 : static_cast<int>(bulletTackingSetup.size()) - 1;
    Counter = Counter == 0 ? last : Counter - 1;
  }
  TankSlowMooStart = false;
  if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->ResumeVoiceOver();
  if (DialogueDucker::Instance) DialogueDucker::Instance->OnSlowMooStop();
}

void BulletTimeController::DestroySlowMoo() { StartFinishSequence(); }

// The abort path, called for instance by a cart whose view is blocked. SlowMooTime has to be
// cleared before the ending starts: it selects the short hold in FinishSequence, and it also stops
// the cart's LateUpdate from asking again.
void BulletTimeController::DisableIt() {
  ShowCameraBrain(false);
  if (TempGameManager::Instance) {
    if (engine::GameObject* cam = TempGameManager::Instance->CamObj.get()) {
      if (auto* camera = cam->GetComponent<engine::Camera>()) camera->SetEnabled(true);
    }
  }
  SlowMooTime = false;
  StartFinishSequence();
  HitAnEnemy = false;
}

}  // namespace game
