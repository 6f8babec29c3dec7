/*
 * Films a projectile's slow-motion flight, from the start of the shot to the switch to a hit
 * camera. A start function counts the shot, resets the state of the last one, and stores the
 * projectile and its target, building a first rail and cart at once or leaving that to the tick.
 * Tick then measures the distance left, swaps rails when delayed calls raise its flags, and picks
 * the hit camera near the target. The steps share activeBullet or activeShell, targetPosition,
 * Counter and the current rail and cart copies, so ResetVariables has to run before a start fills
 * them in. Exceptions caught on the way lead to FinishSequence.
 */
#include "game/sniper/BulletTimeController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/packages/flock/Flock.h"
#include "engine/packages/rail_camera/CameraBrain.h"
#include "engine/packages/rail_camera/SmoothPath.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DepthOfField.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/DialogueDucker.h"
#include "game/player/FPSPlayer.h"
#include "game/player/Footsteps.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/CameraCartController.h"
#include "game/sniper/RailcamPathController.h"
#include "game/sniper/TimeScaleController.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/TankShellSlowMoo.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

// Every start schedules DisableSlowMooIfTimeExtendOrSomeErrorOccur with this delay, so a sequence
// that never reaches its hit camera is still ended.
constexpr float kWatchdogDelay = 15;
constexpr float kSniperStartTimeScale = 0.2f;
constexpr float kSniperStartCartSpeed = 1.5f;
constexpr float kFirstRailCartSpeed = 3;
constexpr float kSecondRailTimeScale = 0.8f;
constexpr float kGunInteriorTimeScale = 0.45f;
// Replaces distanceToChangeCamera for a second-style shot only; the next ResetVariables puts the
// default back.
constexpr float kSecondStyleChangeDistance = 3.5f;
constexpr float kSniperHitCameraDistance = 2;
constexpr float kMaxRampForce = 400;
constexpr float kMaxRampTimeScale = 0.5f;
constexpr float kShellCartFactor = 1.3f;

// Both modes are read from the preferences on each call. Where the code tests both in one chain it
// asks for sniper mode first, so that mode wins if both are set.
bool SniperMode() { return engine::PlayerPrefs::GetInt("SniperMode") == 1; }
bool SoldierMode() { return engine::PlayerPrefs::GetInt("SoldierMode") == 1; }

// Scene objects that a level may leave unassigned go through here, so an empty reference is
// skipped instead of dereferenced.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Playing starts a source from its beginning, so the position is set once it plays.
void ShowAndPlay(engine::AudioSource& source, float from) {
  source.gameObject()->SetActive(true);
  source.Play();
  source.SetTime(from);
}

void SilenceBirds(bool muted) {
  if (CodeOptimizationManager* manager = CodeOptimizationManager::Instance.get()) {
    for (const auto& bird : manager->flockBirdSounds)
      if (bird) bird->muted = muted;
  }
}

// The loop source is stopped from outside the weapon, so the weapon's own looping and firing flags
// are cleared with it; otherwise they would still describe a loop that no longer sounds.
void StopWeaponLoops() {
  WeaponBehavior* weapon = WeaponBehavior::Instance.get();
  if (!weapon) return;
  if (weapon->autoFireAsource1) weapon->autoFireAsource1->Stop();
  if (weapon->autoFireAsource2) weapon->autoFireAsource2->Stop();
  if (weapon->loopAudioSource) {
    weapon->loopAudioSource->Stop();
    weapon->isAutoLooping = false;
    weapon->hasStartedFire = false;
  }
}

void FootstepSound(bool on) {
  if (Footsteps::Instance) Footsteps::Instance->FootStepSound = on;
}

// Throws instead of returning null, so a chain such as Parent(Parent(x)) stops at the first
// missing level and the start that called it can react.
engine::Transform* Parent(engine::Transform* t) {
  engine::Transform* up = engine::Ref<engine::Transform>(t)->parent();
  if (!up) throw engine::MissingReference("the object has no parent");
  return up;
}

}  // namespace

engine::Ref<BulletTimeController> BulletTimeController::Instance;

KESTREL_STATICS(BulletTimeController) {
  BulletTimeController::Instance = nullptr;
}

// A controller that wakes later replaces the earlier one as Instance.
void BulletTimeController::Awake() { Instance = this; }

// Saves the configured distanceToChangeCamera, which ResetVariables copies back for each shot, so
// this has to run before the first start. Running it during a second-style shot would save that
// shot's 3.5 as the default.
void BulletTimeController::Init() {
  timeScaleController = GetComponent<TimeScaleController>();
  RandomRangeForDieAnimation = 0;
  Timer = 0;
  HowManySlowMooIsActivated = 0;
  default_distanceToChangeCamera = distanceToChangeCamera;
}

// ---------------------------------------------------------------- failures

void BulletTimeController::Fail(const char* step, const std::exception* error) {
  engine::Log::Error(std::string("BulletTimeController: ") + step + " failed" + (error ? std::string(": ") + error->what() : ""));
  StartFinishSequence();
}

void BulletTimeController::StartFinishSequence() { StartCoroutine(FinishSequence()); }

// ---------------------------------------------------------------- starts

void BulletTimeController::StartPrologue(bool pauseVoiceOver, bool birdsBeforeWeapon) {
  // Work shared by the two bullet starts; the shell start repeats the parts it needs. The flags
  // keep each style's own choice about the voice-over and the order in which birds and weapon fall
  // silent.
  if (DialogueDucker::Instance) DialogueDucker::Instance->OnSlowMooStart();
  Invoke("DisableSlowMooIfTimeExtendOrSomeErrorOccur", kWatchdogDelay);
  if (pauseVoiceOver && PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->PauseVoiceOver();
  if (birdsBeforeWeapon) SilenceBirds(true);
  StopWeaponLoops();
  if (!birdsBeforeWeapon) SilenceBirds(true);
  // The shot is counted and the cool-down filled before any rail is looked for, so a start that
  // fails later has still used up one of the level's shots.
  HowManySlowMooIsActivated += 1;
  Timer = TimeToEnableNextSlowMoo;
  if (SniperMode()) {
    // Only sniper mode turns the effect on and only soldier mode turns it off; in any other mode
    // it stays as it was.
    if (engine::DepthOfField* effect = Effect()) {
      effect->focus = 0.78f;
      effect->aperture = 0.03f;
      effect->bloomSoftness = 0.5f;
      effect->SetEnabled(true);
    }
  } else if (SoldierMode()) {
    if (engine::DepthOfField* effect = Effect()) effect->SetEnabled(false);
  }
}

// Exceptions from the steps end in Fail, including the out-of-range error that at() throws when
// Counter does not fit one of the arrays.
void BulletTimeController::StartSequence(BulletSlowMoo* bullet, engine::Vector3 target) {
  try {
    StartPrologue(true, false);
    StartSequenceSteps(bullet, target);
  } catch (const std::exception& e) {
    Fail("the start", &e);
  }
}

// Four ways to begin. With GunInterior_SlowMoo set, sniper and soldier mode raise
// FirstChangeCamera and leave the rail to the first tick. Sniper mode without it films from a
// prepared start position first. In the remaining cases the flight rail is built here, on the
// bullet itself.
void BulletTimeController::StartSequenceSteps(BulletSlowMoo* bulletPtr, engine::Vector3 target) {
  BulletSlowMoo& bullet = *engine::Ref<BulletSlowMoo>(bulletPtr);
  engine::AudioSource& flying = *BulletStartingAndFlyingSound;
  if (SniperMode()) {
    if (ActiveObjForStartSlowMooPosition) {
      ActiveObjForStartSlowMooPosition->SetActive(true);
      SetActive(bullet.FireMuzzleEffect, false);
      SetActive(BulletTrail, false);
      SetActive(BulletTrail2, false);
    }
    timeScaleController->slowTimeScale = kSniperStartTimeScale;
    engine::Time::timeScale = kSniperStartTimeScale;
    SlowMooTime = true;
    FootstepSound(false);
    IfChangeCamera = true;
    EnemiesManager::EnemyCanShoot = false;
    // The reset comes before the lines that follow it because it switches MusicObj on, empties
    // activeBullet and targetPosition and lowers FirstChangeCamera. Placed later, it would undo
    // the start.
    ResetVariables();
    SetActive(MusicObj, false);
    if (GunInterior_SlowMoo) {
      ShowAndPlay(flying, 1);
      activeBullet = &bullet;
      targetPosition = target;
      FirstChangeCamera = true;  // the first tick builds the rail
      Invoke("CameraBrainActive", 0);
      return;
    }
    ShowAndPlay(flying, 0);
    // The counter moves before it is used, so from 0 with three setups this shot takes index 1.
    // The same index then reads SlowMooStartPos and SlowMooStartLookPos, and later
    // bulletTackingSetup in the tick, so these arrays need an entry for each index the counter can
    // reach.
    AdvanceCounter(bulletStartTackingSetup.size());
    const auto index = static_cast<std::size_t>(Counter);
    engine::Transform* anchor = SlowMooStartPos.at(index)->transform();
    const auto setup = SelectTrackingSetup(anchor, bulletStartTackingSetup.at(index), anchor->rotation());
    if (!setup) return;
    activeBullet = &bullet;
    targetPosition = target;
    CreateBulletPath(anchor, setup->avaliableTrack.get());
    CreateDolly(*setup);
    dollyInstance->InitDolly(trackInstance.get(), SlowMooStartLookPos.at(index)->transform(), kSniperStartCartSpeed);
    // The start position is shown for 0.2 first; then the raised flag makes the tick replace this
    // rail with one that rides on the bullet.
    Invoke("False_FirstChangeCamera", 0.2f);
    Invoke("CameraBrainActive", 0);
    return;
  }

  SlowMooTime = true;
  FootstepSound(false);
  IfChangeCamera = true;
  EnemiesManager::EnemyCanShoot = false;
  if (SoldierMode() && GunInterior_SlowMoo) {
    ShowAndPlay(flying, 1);
    ResetVariables();
    activeBullet = &bullet;
    targetPosition = target;
    FirstChangeCamera = true;
    Invoke("CameraBrainActive", 0);
    // The tick builds the rail after this line, so it uses the advanced index. The path below
    // builds its rail first and advances afterwards.
    AdvanceCounter(bulletTackingSetup.size());
    return;
  }
  flying.gameObject()->SetActive(true);
  flying.Play();
  ResetVariables();
  engine::Transform* from = bullet.transform();
  const auto setup =
      SelectTrackingSetup(from, bulletTackingSetup.at(static_cast<std::size_t>(Counter)), from->rotation());
  if (!setup) return;
  // CalculateDollySpeed reads activeBullet, targetPosition and trackInstance, so all three must be
  // set before the InitDolly call below; without a bullet or a rail it returns 0.
  activeBullet = &bullet;
  targetPosition = target;
  CreateBulletPath(from, setup->avaliableTrack.get());
  CreateDolly(*setup);
  dollyInstance->InitDolly(trackInstance.get(), from, CalculateDollySpeed());
  AdvanceCounter(bulletTackingSetup.size());
  SetActive(MusicObj, false);
  Invoke("CameraBrainActive", 0);
}

void BulletTimeController::StartSequence2(BulletSlowMoo* bullet, engine::Vector3 target, engine::Transform* obj) {
  try {
    StartPrologue(false, true);
    StartSequence2Steps(bullet, target, obj);
  } catch (const std::exception& e) {
    Fail("the second-style start", &e);
  }
}

void BulletTimeController::StartSequence2Steps(BulletSlowMoo* bulletPtr, engine::Vector3 target,
                                               engine::Transform* obj) {
  BulletSlowMoo& bullet = *engine::Ref<BulletSlowMoo>(bulletPtr);
  SlowMooTime = true;
  FootstepSound(false);
  if (FPSPlayer::Instance) {
    if (auto* voice = FPSPlayer::Instance->GetComponent<engine::AudioSource>()) {
      // The source is remembered only if it was playing a part, that is enabled, so giving it back
      // later cannot switch on one that was already off.
      if (voice->enabled()) silencedPlayerSound_ = voice;
      voice->SetEnabled(false);
    }
  }
  SetActive(SpeedLines, true);
  ResetVariables();
  EnemiesManager::EnemyCanShoot = false;
  ResetVariables();
  OnlyOnce = true;
  // This has to follow ResetVariables, which would put the default distance back.
  distanceToChangeCamera = kSecondStyleChangeDistance;
  bullet.shootingForce *= 2;
  ObjTarget = obj;

  EnemyAI& soldier = *engine::Ref<EnemyAI>(engine::Ref<engine::Transform>(obj)->GetComponent<EnemyAI>());
  // The camera looks at the third ancestor of the head, so the soldier's hierarchy needs at least
  // three levels above it. A shorter one makes Parent throw, and the start ends in Fail.
  engine::Transform* look = Parent(Parent(Parent(soldier.Head->transform())));

  engine::GameObject& riding = *NormalVirtualCamera;
  engine::AudioSource& whoosh = *engine::Ref<engine::AudioSource>(riding.GetComponent<engine::AudioSource>());
  whoosh.playOnAwake = true;
  whoosh.Play();
  engine::Ref<engine::VirtualCamera>(riding.GetComponent<engine::VirtualCamera>())->LookAt = look;

  EnemiesManager::EnemyCanShoot = false;
  SetActive(MusicObj, false);
  // Sends the tick to Sequence2ChangeCamera instead of ChangeCamera once the bullet is within the
  // 3.5 set above.
  IfChangeCamera = false;
  activeBullet = &bullet;
  targetPosition = target;
  SetActive(bullet.FireMuzzleEffect, false);

  // The shot's camera rides on the bullet.
  riding.SetActive(true);
  engine::Transform* rider = riding.transform();
  rider->SetPositionAndRotation({0, 0, 0}, engine::kIdentity);
  rider->SetParent(bullet.transform());
  // Local placement is relative to the parent, so it is set after SetParent; zero and identity
  // then put the camera exactly on the bullet's own origin and axes.
  rider->SetLocalPosition({0, 0, 0});
  rider->SetLocalRotation(engine::kIdentity);
  Invoke("CameraBrainActive", 0);
}

// A coroutine: all the set-up runs before the co_await, and the camera brain is shown after the
// end of that frame. Inside this class the bool member TankShellSlowMoo hides the class of the
// same name, which is why the type is written with its namespace.
engine::Sequence BulletTimeController::StartSequence(game::TankShellSlowMoo* shellPtr, engine::Vector3 target) {
  engine::Ref<game::TankShellSlowMoo> shellRef(shellPtr);
  // Unlike the tank gun's own steps, a failure here ends the sequence at once instead of
  // leaving the player's tank frozen until the watchdog.
  try {
    if (DialogueDucker::Instance) DialogueDucker::Instance->OnSlowMooStart();
    Invoke("DisableSlowMooIfTimeExtendOrSomeErrorOccur", kWatchdogDelay);
    if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->PauseVoiceOver();

    TankSlowMooStart = true;
    HowManySlowMooIsActivated += 1;
    Timer = TimeToEnableNextSlowMoo;
    engine::Time::timeScale = timeScaleController->slowTimeScale;
    SlowMooTime = true;
    IfChangeCamera = true;
    engine::AudioSource& flying = *BulletStartingAndFlyingSound;
    flying.gameObject()->SetActive(true);
    flying.Play();
    ResetVariables();

    engine::Transform* tank = TankController::instance->transform();
    const auto setup =
        SelectTrackingSetup(tank, bulletStartTackingSetup.at(static_cast<std::size_t>(Counter)), tank->rotation());
    // Set before CreateBulletPath, which checks activeShell to decide where the rail copy is
    // attached.
    activeShell = shellRef;
    targetPosition = target;
    // A blocked start rail does not stop a shell shot: the shell is already stored, and the flag
    // raised after 0.15 lets the tick build the flight rail from the shell.
    if (setup) {
      CreateBulletPath(tank, setup->avaliableTrack.get());
      CreateDolly(*setup);
      dollyInstance->InitDolly(trackInstance.get(), tank, CalculateDollySpeed());
    }
    if (!SniperMode()) AdvanceCounter(bulletTackingSetup.size());
    SetActive(MusicObj, false);
    Invoke("False_FirstChangeCamera", 0.15f);
  } catch (const std::exception& e) {
    Fail("the shell start", &e);
    co_return;
  }
  co_await engine::EndOfFrame();
  ShowCameraBrain(true);
}

// ---------------------------------------------------------------- the tick

void BulletTimeController::Tick() {
  try {
    TickSteps();
  } catch (const std::exception& e) {
    Fail("the tick", &e);
  }
}

void BulletTimeController::TickSteps() {
  // The cool-down stands still while a projectile is stored, so the wait between shots is counted
  // from the end of the flight, not from the shot.
  if (Timer > 0 && !activeBullet && !activeShell) Timer -= engine::Time::deltaTime;
  // Everything below reads the projectile's position, so the tick ends here when there is none.
  if (!FollowedTransform()) return;

  if (FirstChangeCamera) {
    if (game::TankShellSlowMoo* shell = activeShell.get()) {
      // The old copies go first, because building the new rail and cart overwrites the only
      // references kept to them here and would leave the old pair in the scene.
      DestroyRailcamSetup();
      engine::Transform* from = shell->transform();
      const auto setup =
          SelectTrackingSetup(from, bulletTackingSetup.at(static_cast<std::size_t>(Counter)), from->rotation());
      // The flag is lowered only after a rail has been built, so a blocked rail is tried again on
      // the next tick.
      if (!setup) return;
      FlightRail(from, *setup, true, 0, from);
      engine::Time::timeScale = timeScaleController->slowTimeScale;
      FirstChangeCamera = false;
      ShowCameraBrain(true);
    } else if (BulletSlowMoo* bullet = activeBullet.get()) {
      engine::Time::timeScale = timeScaleController->slowTimeScale;
      DestroyRailcamSetup();
      engine::Transform* from = bullet->transform();
      const auto setup =
          SelectTrackingSetup(from, bulletTackingSetup.at(static_cast<std::size_t>(Counter)), from->rotation());
      if (!setup) return;
      FlightRail(from, *setup, false, kFirstRailCartSpeed, from);
      FirstChangeCamera = false;
      if (GunInterior_SlowMoo && !SniperMode()) {
        SetActive(MusicObj, false);
        // Overrides the slowTimeScale applied at the top of this branch, so it must stay after it.
        // SpeedUpTime then sets the scale to 1.
        engine::Time::timeScale = kGunInteriorTimeScale;
        Invoke("SpeedUpTime", 0.6f);
      }
      Invoke("IncreaseSpeed", 0.3f);
      ShowCameraBrain(true);
    }
  }

  if (SecondChangeCamera) {
    BulletSlowMoo& bullet = *activeBullet;
    // The speed is raised before FlightRail because the cart's speed is worked out from it. With a
    // force of 40, a rail of 30 and 60 left to fly, the cart would get 20; after this line the
    // force is 120 and the cart gets 60.
    bullet.shootingForce *= 3;
    timeScaleController->slowTimeScale = kSecondRailTimeScale;
    engine::Time::timeScale = kSecondRailTimeScale;
    DestroyRailcamSetup();
    engine::Transform* from = bullet.transform();
    const auto setup =
        SelectTrackingSetup(from, bulletTackingSetup.at(static_cast<std::size_t>(Counter)), from->rotation());
    if (!setup) return;
    FlightRail(from, *setup, true, 0, from);
    SecondChangeCamera = false;
    ShowCameraBrain(true);
  }

  const float distance = CheckIfBulletIsNearTarget();
  // The sniper test comes first, so at a distance of 1.5 in sniper mode its own hit camera is
  // taken while ChangeCameraBeforeBulletHit is still true. Otherwise distanceToChangeCamera
  // decides, and IfChangeCamera picks the style. Both limits are inclusive.
  if (SniperMode() && distance <= kSniperHitCameraDistance && ChangeCameraBeforeBulletHit) {
    SniperChangeCamera();
  } else if (distance <= distanceToChangeCamera) {
    if (IfChangeCamera)
      ChangeCamera();
    else
      Sequence2ChangeCamera();
  }

  if (IncreaseSpeedGradually) {
    BulletSlowMoo& bullet = *activeBullet;
    // The limit is tested before the addition, so the last step can pass it: with an increment of
    // 5, a force of 398 becomes 403 and then stays. The time scale ramp behaves the same way
    // around 0.5, while the spin below has no limit.
    if (bullet.shootingForce <= kMaxRampForce) bullet.shootingForce += AmountofSpeedToAdd;
    TimeScaleController& time = *timeScaleController;
    if (time.slowTimeScale <= kMaxRampTimeScale) time.slowTimeScale += AmmountOfTimeScaleToAdd;
    bullet.rotationSpeed.y += 2 * AmountofSpeedToAdd;
  }
}

// The TankShellSlowMoo flag chooses the projectile, not whichever reference happens to be filled:
// with the flag set, a stored bullet is ignored.
engine::Transform* BulletTimeController::FollowedTransform() const {
  if (TankShellSlowMoo) return activeShell ? activeShell->transform() : nullptr;
  return activeBullet ? activeBullet->transform() : nullptr;
}

// ---------------------------------------------------------------- delayed calls by name

void BulletTimeController::CameraBrainActive() { ShowCameraBrain(true); }
// Raises the flag, whatever the name suggests; the tick lowers it again once the new rail stands.
// The next function does the same for the second change.
void BulletTimeController::False_FirstChangeCamera() { FirstChangeCamera = true; }
void BulletTimeController::False_SecondChangeCamera() { SecondChangeCamera = true; }
void BulletTimeController::IncreaseSpeed() { IncreaseSpeedGradually = true; }
// Writes only the engine's scale and leaves slowTimeScale alone, so SlowTimeforSequence2 can still
// return to the slow value.
void BulletTimeController::SpeedUpTime() { engine::Time::timeScale = 1; }
void BulletTimeController::SlowTimeforSequence2() { engine::Time::timeScale = timeScaleController->slowTimeScale; }
void BulletTimeController::EndLoopFlyingBulletEffectFunc() {
  if (BulletLoopEndFlyingSoundEffect) BulletLoopEndFlyingSoundEffect->Play();
}
void BulletTimeController::DisableSlowMooIfTimeExtendOrSomeErrorOccur() { StartFinishSequence(); }

// ---------------------------------------------------------------- rails

std::optional<TargetTrackingSetup> BulletTimeController::SelectTrackingSetup(engine::Transform* trans,
                                                                            const TargetTrackingSetup& setups,
                                                                            engine::Quaternion orientation) {
  // The list is emptied first and gets at most one entry, so the only index that can be picked is
  // 0. A BulletTrackingSetup passed in is stored as its base part, without its minimum and maximum
  // distance.
  clearTracks.clear();
  if (CheckIfPathIsClear(setups.avaliableTrack.get(), trans, orientation)) clearTracks.push_back(setups);
  if (clearTracks.empty()) return std::nullopt;
  const int pick = engine::Random::Range(0, static_cast<int>(clearTracks.size()));
  return clearTracks.at(static_cast<std::size_t>(pick));
}

bool BulletTimeController::CheckIfPathIsClear(RailcamPathController* path, engine::Transform* trans,
                                              engine::Quaternion orientation) {
  engine::Transform& from = *engine::Ref<engine::Transform>(trans);
  return engine::Ref<RailcamPathController>(path)->CheckIfPathISClear(
      &from, glm::distance(from.position(), targetPosition), orientation);
}

// Copies the template rail as a child of the holder, so the rail travels with it. For a shell the
// copy moves under the holder's second child with no offset, which means the tank and the shell
// must each have at least two children.
void BulletTimeController::CreateBulletPath(engine::Transform* bulletTransform, RailcamPathController* selectedPath) {
  engine::Transform& holder = *engine::Ref<engine::Transform>(bulletTransform);
  engine::SmoothPath& original = *engine::Ref<RailcamPathController>(selectedPath)->path;
  engine::GameObject* copy = engine::Instantiate(original.gameObject(), &holder);
  trackInstance = copy->GetComponent<engine::SmoothPath>();
  engine::Transform* rail = copy->transform();
  if (activeShell) {
    rail->SetParent(holder.GetChild(1));
    rail->SetLocalPosition({0, 0, 0});
    rail->SetLocalRotation(engine::kIdentity);
  } else {
    // The template's placement is its offset from the projectile.
    rail->SetLocalPosition(original.transform()->position());
    rail->SetLocalRotation(original.transform()->rotation());
  }
}

void BulletTimeController::CreateEnemyPath(engine::Transform* enemytransform, engine::Transform* bulletTransform,
                                           RailcamPathController* selectedPath) {
  engine::Transform& at = *engine::Ref<engine::Transform>(enemytransform);
  engine::Transform& yawSource = *engine::Ref<engine::Transform>(bulletTransform);
  engine::SmoothPath& original = *engine::Ref<RailcamPathController>(selectedPath)->path;
  // Only the yaw of the topmost ancestor is used, so the rail stays upright: a root turned by (10,
  // 90, 0) gives a rail turned 90 degrees about the vertical axis. The copy has no parent and so
  // does not follow the enemy.
  const float yaw = yawSource.root()->eulerAngles().y;
  engine::GameObject* copy =
      engine::Instantiate(original.gameObject(), at.position(), engine::AngleAxis(yaw, engine::Vec3::up));
  trackInstance = copy->GetComponent<engine::SmoothPath>();
}

// The cart gets its rail only through InitDolly, which is handed trackInstance, so the rail copy
// has to be made before that call.
void BulletTimeController::CreateDolly(const TargetTrackingSetup& setup) {
  engine::GameObject* copy = engine::Instantiate(setup.avaliableDolly->gameObject());
  dollyInstance = copy->GetComponent<CameraCartController>();
}

// Builds the rail before asking for the speed, since that depends on the new rail's length. With
// speedFromBullet set, the speed argument is ignored.
bool BulletTimeController::FlightRail(engine::Transform* from, const TargetTrackingSetup& setup, bool speedFromBullet,
                                      float speed, engine::Transform* lookAt) {
  CreateBulletPath(from, setup.avaliableTrack.get());
  CreateDolly(setup);
  dollyInstance->InitDolly(trackInstance.get(), lookAt, speedFromBullet ? CalculateDollySpeed() : speed);
  return true;
}

// Scales the projectile's speed by rail length over distance left, so that both arrive together. A
// bullet at 20 with 60 to go needs 3 seconds; on a rail of 30 the cart gets 20 * 30 / 60 = 10 and
// also needs 3. A shell's cart runs 1.3 times as fast, here 13, and reaches the end of its rail
// earlier.
float BulletTimeController::CalculateDollySpeed() {
  // A projectile already at its point keeps the cart's own speed (0) rather than an endless one.
  if (FPSPlayer::Instance) {
    if (!trackInstance || !activeBullet) return 0;
    const float distance = glm::distance(activeBullet->transform()->position(), targetPosition);
    return distance > 0 ? activeBullet->shootingForce * trackInstance->PathLength() / distance : 0;
  }
  if (!trackInstance || !activeShell) return 0;
  const float distance = glm::distance(activeShell->transform()->position(), targetPosition);
  return distance > 0 ? trackInstance->PathLength() * (activeShell->shootingForce * kShellCartFactor) / distance : 0;
}

// Removes the copies that this controller made, not the templates in the setups.
void BulletTimeController::DestroyRailcamSetup() {
  if (trackInstance) engine::Destroy(trackInstance->gameObject());
  if (dollyInstance) engine::Destroy(dollyInstance->gameObject());
}

// Needs a stored projectile of the kind the flag names, as it does not test for one; TickSteps
// makes sure of that through FollowedTransform before calling.
float BulletTimeController::CheckIfBulletIsNearTarget() {
  engine::Transform* projectile = TankShellSlowMoo ? activeShell->transform() : activeBullet->transform();
  return glm::distance(projectile->position(), targetPosition);
}

void BulletTimeController::AdvanceCounter(std::size_t length) {
  // Wraps at the end of the array: with length 3 the counter goes 0, 1, 2, 0. A length of 0 or 1
  // keeps it at 0. The addition is done unsigned so that it compares cleanly with the size.
  Counter = static_cast<std::size_t>(Counter) + 1 >= length ? 0 : Counter + 1;
}

// Forgets the rail and cart without destroying them; DestroyRailcamSetup is the call that removes
// the objects, and it needs these references still set.
void BulletTimeController::ResetVariables() {
  IncreaseSpeedGradually = false;
  FirstChangeCamera = false;
  SecondChangeCamera = false;
  isLastCameraActive = false;
  dollyInstance = nullptr;
  activeBullet = nullptr;
  trackInstance = nullptr;
  ChangeCameraBeforeBulletHit = true;
  distanceToChangeCamera = default_distanceToChangeCamera;
  clearTracks.clear();
  targetPosition = {0, 0, 0};
  SkeletonKill = false;
  // A subject found by an earlier sequence must not end the next one before its bullet arrives.
  HitAnEnemy = false;
  SetActive(MusicObj, true);
  SetActive(FireSoundEffect, false);
}

void BulletTimeController::ShowCameraBrain(bool on) {
  if (cameraBrain) cameraBrain->gameObject()->SetActive(on);
}

// Null when no camera brain is assigned, so callers test the result before using it.
engine::DepthOfField* BulletTimeController::Effect() const {
  return cameraBrain ? cameraBrain->GetComponent<engine::DepthOfField>() : nullptr;
}

// ---------------------------------------------------------------- description

KESTREL_RECORD(TargetTrackingSetup) {
  t.Field("avaliableTrack", &TargetTrackingSetup::avaliableTrack);
  t.Field("avaliableDolly", &TargetTrackingSetup::avaliableDolly);
}

KESTREL_RECORD(BulletTrackingSetup) {
  using Track = engine::Ref<RailcamPathController> BulletTrackingSetup::*;
  using Dolly = engine::Ref<CameraCartController> BulletTrackingSetup::*;
  // The address of an inherited member has the base class's pointer type. The cast turns it into a
  // pointer to a member of BulletTrackingSetup, the same type of owner as the two fields below.
  t.Field("avaliableTrack", static_cast<Track>(&BulletTrackingSetup::avaliableTrack));
  t.Field("avaliableDolly", static_cast<Dolly>(&BulletTrackingSetup::avaliableDolly));
  t.Field("minDistance", &BulletTrackingSetup::minDistance);
  t.Field("maxDistance", &BulletTrackingSetup::maxDistance);
}

KESTREL_COMPONENT(BulletTimeController, Behaviour) {
  using B = BulletTimeController;
  t.Field("TankShellSlowMoo", &B::TankShellSlowMoo);
  t.Field("cameraBrain", &B::cameraBrain);
  t.Field("bulletStartTackingSetup", &B::bulletStartTackingSetup);
  t.Field("bulletTackingSetup", &B::bulletTackingSetup);
  t.Field("enemyTrackingSetup", &B::enemyTrackingSetup);
  t.Field("skeletonTrackingSetup", &B::skeletonTrackingSetup);
  t.Field("distanceToChangeCamera", &B::distanceToChangeCamera);
  t.Field("default_distanceToChangeCamera", &B::default_distanceToChangeCamera);
  t.Field("finishingCameraDuration", &B::finishingCameraDuration);
  t.Field("timeScaleController", &B::timeScaleController);
  t.Field("trackInstance", &B::trackInstance);
  t.Field("dollyInstance", &B::dollyInstance);
  t.Field("activeBullet", &B::activeBullet);
  t.Field("activeShell", &B::activeShell);
  t.Field("targetPosition", &B::targetPosition);
  t.Field("clearTracks", &B::clearTracks);
  t.Field("isLastCameraActive", &B::isLastCameraActive);
  t.Field("SecondRailcam_Pos", &B::SecondRailcam_Pos);
  t.Field("BulletStartingAndFlyingSound", &B::BulletStartingAndFlyingSound);
  t.Field("BulletLoopEndFlyingSoundEffect", &B::BulletLoopEndFlyingSoundEffect);
  t.Field("BulletHitSound", &B::BulletHitSound);
  t.Field("BulletHitSkeletonSound", &B::BulletHitSkeletonSound);
  t.Field("BulletHitMetalSound", &B::BulletHitMetalSound);
  t.Field("FireSoundEffect", &B::FireSoundEffect);
  t.Field("MusicObj", &B::MusicObj);
  t.Field("NormalVirtualCamera", &B::NormalVirtualCamera);
  t.Field("SpeedLines", &B::SpeedLines);
  t.Field("Counter", &B::Counter);
  t.Field("IfChangeCamera", &B::IfChangeCamera);
  t.Field("FirstChangeCamera", &B::FirstChangeCamera);
  t.Field("SecondChangeCamera", &B::SecondChangeCamera);
  t.Field("ActiveObjForStartSlowMooPosition", &B::ActiveObjForStartSlowMooPosition);
  t.Field("BulletTrail", &B::BulletTrail);
  t.Field("BulletTrail2", &B::BulletTrail2);
  t.Field("IncreaseSpeedGradually", &B::IncreaseSpeedGradually);
  t.Field("AmountofSpeedToAdd", &B::AmountofSpeedToAdd);
  t.Field("AmmountOfTimeScaleToAdd", &B::AmmountOfTimeScaleToAdd);
  t.Field("ChangeCameraBeforeBulletHit", &B::ChangeCameraBeforeBulletHit);
  t.Field("SlowMooStartPos", &B::SlowMooStartPos);
  t.Field("SlowMooStartLookPos", &B::SlowMooStartLookPos);
  t.Field("TimeToEnableNextSlowMoo", &B::TimeToEnableNextSlowMoo);
  t.Field("Timer", &B::Timer);
  t.Field("HowManySlowMooCanBeActiveInLevel", &B::HowManySlowMooCanBeActiveInLevel);
  t.Field("HowManySlowMooIsActivated", &B::HowManySlowMooIsActivated);
  t.Field("GunInterior_SlowMoo", &B::GunInterior_SlowMoo);
  t.Field("TankSlowMooStart", &B::TankSlowMooStart);
  t.Field("DisableObjectsAndThenEnableAfterComplete", &B::DisableObjectsAndThenEnableAfterComplete);
  t.Field("ObjTarget", &B::ObjTarget);
  t.Field("OnlyOnce", &B::OnlyOnce);
  t.Field("RandomRangeForDieAnimation", &B::RandomRangeForDieAnimation);
  t.Field("EnableSniperShootAndEnemyThrowsFarAway", &B::EnableSniperShootAndEnemyThrowsFarAway);
  t.Field("SkeletonKill", &B::SkeletonKill);
  t.Field("hitTransform", &B::hitTransform);
  t.Field("HitAnEnemy", &B::HitAnEnemy);
  t.Field("SlowMooTime", &B::SlowMooTime);

  // Invoke looks methods up by these strings, so renaming one here means changing the matching
  // Invoke calls above too; the compiler will not notice a mismatch.
  t.Method("CameraBrainActive", &B::CameraBrainActive);
  t.Method("False_FirstChangeCamera", &B::False_FirstChangeCamera);
  t.Method("False_SecondChangeCamera", &B::False_SecondChangeCamera);
  t.Method("IncreaseSpeed", &B::IncreaseSpeed);
  t.Method("SpeedUpTime", &B::SpeedUpTime);
  t.Method("SlowTimeforSequence2", &B::SlowTimeforSequence2);
  t.Method("EndLoopFlyingBulletEffectFunc", &B::EndLoopFlyingBulletEffectFunc);
  t.Method("DisableSlowMooIfTimeExtendOrSomeErrorOccur", &B::DisableSlowMooIfTimeExtendOrSomeErrorOccur);
  t.Method("DestroySlowMoo", &B::DestroySlowMoo);
  t.Method("DisableIt", &B::DisableIt);
  t.Method("FinishSequence", &B::FinishSequence);
  t.Method("ChangeCamera", &B::ChangeCamera);
  t.Method("SniperChangeCamera", &B::SniperChangeCamera);
  t.Method("Sequence2ChangeCamera", &B::Sequence2ChangeCamera);
}

}  // namespace game
