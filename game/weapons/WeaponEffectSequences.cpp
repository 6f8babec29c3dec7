// The visible and audible side of a shot (muzzle flash and smoke, shells, tracers, the shot
// sounds), the model-specific parts shown around firing and reloading, and the hooks of the
// gun-interior slow-motion scene.
#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/ai/CollissionEnemyInstantiation.h"
#include "game/ai/KillContract.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/core/DialogueDucker.h"
#include "game/core/OrnObjectPool.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/ShellEjection.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponPivot.h"

namespace game {

namespace {

// Barrel smoke starts this long after the shot that set it off, and counts it toward its duration.
constexpr float kBarrelSmokeDelay = 0.45f;
// Right after the trigger goes down the barrel does not smoke yet.
constexpr float kBarrelSmokeFireGrace = 0.1f;
// The gun-interior timeline's track that its start and end hooks mute.
constexpr int kGunInteriorTrack = 6;
// Where NormalTime puts the director once the track is unmuted and the graph rebuilt; the scene
// itself starts from 0 in GunInterior_When_SlowMooStart.
constexpr double kGunInteriorNormalTime = 2.72;

}  // namespace

// ---------------------------------------------------------------- shared steps

bool WeaponBehavior::IsThirdPerson() const { return CameraControlComponent && CameraControlComponent->thirdPersonActive; }

// The effect sequences spin on this before they draw. In first person it is false at once, so
// nothing waits there. In third person an inactive muzzle holds them back; a reload releases the
// wait unless evenWhileReloading is set, which only BarrelSmoke does.
bool WeaponBehavior::MuzzleParked(bool evenWhileReloading) const {
  return !muzzActive && IsThirdPerson() && (evenWhileReloading || !ReloadUnderWay());
}

// Builds a world point from the camera. The x and y parts run along the camera's own axes and can
// be dropped, but offset.z runs along weaponLookDirection, not the camera's forward. With offset
// (0.2, -0.1, 0.5), smokeForward 0.3 and both flags false, the point lies 0.3 along the camera's
// forward plus 0.5 along the weapon's look.
engine::Vector3 WeaponBehavior::CameraOffsetPoint(const engine::Vector3& offset, bool useX, bool useY) const {
  const engine::Transform& cam = *mainCamTransform;
  engine::Vector3 p = cam.position();
  if (useX) p += cam.right() * offset.x;
  if (useY) p += cam.up() * offset.y;
  return p + cam.forward() * smokeForward + weaponLookDirection * offset.z;
}

// Reads the per-second rate as the size of one burst: a rate of 12 emits 12 particles per call,
// whatever the frame time. Calling it each frame therefore emits more at higher frame rates.
void WeaponBehavior::EmitRate(engine::ParticleSystem& system) {
  system.Emit(engine::Mathf::RoundToInt(system.emission.rateOverTime.constant));
}

// ---------------------------------------------------------------- muzzle flash and smoke

engine::Sequence WeaponBehavior::MuzzFlash() {
  // This also gates both kinds of smoke below: a weapon without a muzzle flash object gets none
  // from here.
  if (!muzzleFlash) co_return;
  while (MuzzleParked(false)) co_await engine::NextFrame();

  // View, zoom and breath are read after the wait, because the player may have changed them while
  // the muzzle was parked.
  const bool thirdPerson = IsThirdPerson();
  const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
  const bool holdingBreath = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;

  // Held breath suppresses the muzzle smoke, and further down it switches the flash to the water
  // colour.
  if (!holdingBreath && useMuzzleSmoke && muzzleSmokeParticles) {
    muzzleSmokeColor.a = muzzleSmokeAlpha;
    if (muzzleSmokeComponent) muzzleSmokeComponent->material()->SetColor("_TintColor", muzzleSmokeColor);
    engine::ParticleSystem& smoke = *muzzleSmokeParticles;
    // Zooming drops the sideways and vertical offsets, which puts the smoke straight ahead of the
    // camera instead of beside it.
    smoke.transform()->SetPosition(thirdPerson ? thirdPersonSmokePos->position()
                                               : CameraOffsetPoint(muzzleSmokeOffset, !zoomed, !zoomed));
    EmitRate(smoke);
  }

  // The flag keeps one barrel-smoke sequence per weapon running at a time. Setting it after the
  // start is fine, since BarrelSmoke waits out its delay before it can clear it.
  if (barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots && !barrelSmokeActive) {
    StartCoroutine("BarrelSmoke");
    barrelSmokeActive = true;
  }

  const engine::Color water = PlayerWeaponsComponent ? PlayerWeaponsComponent->waterMuzzleFlashColor : engine::Color{1, 1, 1, 1};
  muzzleFlashColor = holdingBreath ? engine::Color{water.r, water.g, water.b, 0} : engine::Color{1, 1, 1, 0};
  // The zero alpha from the line above is replaced here. This value is the starting point that
  // MuzzleFlashFade counts down from.
  muzzleFlashColor.a = engine::Random::Range(0.4f, 0.5f);
  engine::Renderer& flash = *muzzleRendererComponent;
  // The tint goes in before the renderer is enabled; the last fade left the material at alpha 0.
  flash.material()->SetColor("_TintColor", muzzleFlashColor);
  flash.SetEnabled(true);

  // A random roll makes successive flashes look different. First person sets the roll outright on
  // muzzleFlash, while third person adds it to whatever rotation the renderer's own transform
  // already has.
  const float spin = static_cast<float>(engine::Random::Range(0, 360));
  if (!thirdPerson) {
    muzzleFlash->SetLocalRotation(engine::AngleAxis(spin, {0, 0, 1}));
  } else {
    flash.transform()->Rotate({0, 0, spin});
  }
}

// Runs as a sequence that emits a burst every frame until its duration ends or the player does
// something that hides the barrel. MuzzFlash starts it and relies on barrelSmokeActive being
// cleared at the end.
engine::Sequence WeaponBehavior::BarrelSmoke() {
  while (MuzzleParked(true)) co_await engine::NextFrame();
  // Taken before the delay, so a duration of 1.5 leaves about 1.05 seconds of visible smoke, and a
  // duration of 0.45 or less shows none.
  const float started = engine::Time::time;
  co_await engine::Wait(kBarrelSmokeDelay);

  while (engine::Time::time - started < barrelSmokeDuration) {
    const float now = engine::Time::time;
    // These three states end the smoke for good, unlike the fire check below, which only skips
    // frames.
    const bool meleeRecovering = now - lastMeleeTime < meleeAttackTime;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    const bool offhandThrow = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
    if (meleeRecovering || sprinting || offhandThrow) break;

    const bool fireHeld = InputComponent && InputComponent->fireHold;
    // Holds the smoke back just after a shot while the trigger stays down. With shootStartTime
    // 10.00, a frame at 10.06 emits nothing and one at 10.12 does; the sequence itself keeps
    // running. A reload lifts the restriction.
    if (!(fireHeld && !ReloadUnderWay() && now - shootStartTime < kBarrelSmokeFireGrace)) {
      engine::ParticleSystem& smoke = *barrelSmokeParticles;
      if (IsThirdPerson()) {
        smoke.transform()->SetPosition(thirdPersonSmokePos->position());
      } else {
        const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
        const bool deadZone = WeaponPivotComponent && WeaponPivotComponent->deadzoneZooming;
        // Zoomed aim centres the smoke, except in dead-zone zooming, where the side and height
        // offsets still apply.
        const bool side = !zoomed || deadZone;
        smoke.transform()->SetPosition(CameraOffsetPoint(barrelSmokeOffset, side, side));
      }
      // At time scale 0 frames keep coming while game time stands still, so without this check the
      // bursts would pile up during a pause.
      if (engine::Time::timeScale > 0) EmitRate(smoke);
    }
    co_await engine::NextFrame();
  }
  // Both the timeout and the early break arrive here. If this were skipped, MuzzFlash would never
  // start barrel smoke again.
  barrelSmokeActive = false;
}

// ---------------------------------------------------------------- shells and tracers

engine::Sequence WeaponBehavior::SpawnShell() {
  while (MuzzleParked(false)) co_await engine::NextFrame();
  // The view and zoom below are read after this delay, so the shell leaves from the port that fits
  // the moment of ejection, not of the shot.
  if (shellEjectDelay > 0) co_await engine::Wait(shellEjectDelay);

  const bool thirdPerson = IsThirdPerson();
  const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
  const bool deadZone = WeaponPivotComponent && WeaponPivotComponent->deadzoneZooming;
  // Third person wins over zoom. The zoom position counts only if it is assigned and the aim is
  // not dead-zone zooming; otherwise the ordinary position is used.
  if (thirdPerson) shellEjectPos = shellEjectPositionTP;
  else if (shellEjectPositionZoom && zoomed && !deadZone) shellEjectPos = shellEjectPositionZoom;
  else shellEjectPos = shellEjectPosition;

  const engine::Transform& at = *shellEjectPos;
  // The shell comes from a pool and may have been used before, so everything below resets its
  // links, parent and motion instead of relying on a fresh object.
  shell = OrnObjectPool::instance->SpawnPooledObj(shellRBPoolIndex, at.position(), at.rotation());
  engine::GameObject& spent = *shell;
  ShellEjection& ejection = *engine::Ref<ShellEjection>(spent.GetComponent<ShellEjection>());
  auto& ticked = CodeOptimizationManager::Instance->shellEjectionObjs;
  // Compared by address, so a shell that comes back from the pool is not listed twice.
  if (std::none_of(ticked.begin(), ticked.end(), [&](const engine::Ref<ShellEjection>& e) { return e.get() == &ejection; }))
    ticked.emplace_back(&ejection);

  // Ends whatever sequences an earlier use left running, before the new values go in.
  ejection.StopAllCoroutines();
  ejection.playerObj = playerObj;
  ejection.dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
  ejection.PlayerRigidbodyComponent = playerObj ? playerObj->GetComponent<engine::Rigidbody>() : nullptr;
  ejection.WeaponBehaviorComponent = this;
  ejection.RigidbodyComponent = spent.GetComponent<engine::Rigidbody>();
  ejection.FPSPlayerComponent = FPSPlayerComponent;
  ejection.gunObj = gameObject();
  ejection.RBPoolIndex = shellRBPoolIndex;

  // The parent is changed while the shell is inactive. The new parent is that of
  // shellEjectPosition even when the shell spawned at the zoom or third-person position.
  spent.SetActive(false);
  spent.transform()->SetParent(nullptr);
  spent.transform()->SetParent(shellEjectPosition->parent());
  spent.SetActive(true);
  engine::Rigidbody& body = *ejection.RigidbodyComponent;
  // A reused body can still carry its last motion, which would add to the new impulse. The raised
  // angular limit lets the shell spin fast.
  body.velocity = {0, 0, 0};
  body.angularVelocity = {0, 0, 0};
  body.maxAngularVelocity = 1000;

  const float u1 = engine::Random::Range(0.0f, 1.0f);
  const float u2 = engine::Random::Range(0.0f, 1.0f);
  const float u3 = engine::Random::Range(0.0f, 1.0f);
  // Each axis gets its own random share: side 0.7 to 1.1, up 0.6 to 1.1, forward 0.4 to 0.6. With
  // all three draws at 0.5 the factors are 0.9, 0.85 and 0.5. The result is in local space and is
  // turned to world space below.
  shellEjectDirection = {shellSide * (0.7f + 0.4f * u1), shellUp * (0.6f + 0.5f * u2), shellForward * (0.4f + 0.2f * u3)};
  if (!thirdPerson) {
    body.AddForce(myTransform->TransformDirection(shellEjectDirection) * shellForce, engine::ForceMode::Impulse);
  } else {
    // In third person, shells with an x scale under 3 are thrown half as hard again: a shellForce
    // of 4 acts as 6.
    const float small = shellScale.x < 3 ? 1.5f : 1.0f;
    body.AddForce(shellEjectPos->TransformDirection(shellEjectDirection) * shellForce * small, engine::ForceMode::Impulse);
  }
  // Comes last, when the links, the parent and the impulse are already in place.
  ejection.InitializeShell();
}

engine::Sequence WeaponBehavior::EmitTracers(engine::Vector3 dir) {
  while (MuzzleParked(false)) co_await engine::NextFrame();
  // In first person, zooming drops only the sideways offset; the height offset stays, unlike for
  // the muzzle smoke. `dir` is added to the view direction, so it works as a deviation from the
  // aim.
  WeaponEffects& effects = *WeaponEffectsComponent;
  if (!IsThirdPerson()) {
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    tracerOrigin = CameraOffsetPoint(tracerOffset, !zoomed, true);
    effects.BulletTracers(weaponLookDirection + dir, tracerOrigin, tracerDist, tracerSwimDist, true);
  } else {
    // The swim distance of 0 makes underwater bubbles appear right at the smoke position instead
    // of behind it.
    effects.BulletTracers(lookDirection + dir, thirdPersonSmokePos->position(), tracerDistTp, 0, true);
  }
}

// ---------------------------------------------------------------- shot sounds

void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
  // Automatic weapons step through start clip, loop and end clip over successive calls, tracked by
  // hasStartedFire and isAutoLooping, and ignore playTime. Other weapons schedule one clip per
  // call.
  engine::AudioSource* oneShot = oneShotAudioSource.get();
  engine::AudioSource* loopSource = loopAudioSource.get();
  if (automacticWeapon) {
    // Tested before the start state, so a burst that begins with one round left plays only the end
    // clip. Clearing isAutoLooping and stopping the loop also keeps AutomaticFireReleased from
    // playing the end clip a second time.
    if (bulletsLeft == 1) {
      isAutoLooping = false;
      if (loopSource) loopSource->Stop();
      if (oneShot && fireEndClip) oneShot->PlayOneShot(fireEndClip);
    } else if (!hasStartedFire) {
      if (loopSource) loopSource->Stop();
      if (oneShot && fireStartClip) oneShot->PlayOneShot(fireStartClip);
      hasStartedFire = true;
      // The loop is due when the start clip has run out; with no start clip the delay is 0.
      StartCoroutine(StartLoopAfterDelay(fireStartClip ? fireStartClip->length : 0));
    } else if (!isAutoLooping) {
      // A further shot that arrives before the delayed start cuts the start clip short and begins
      // the loop now. StartLoopAfterDelay then finds it playing and leaves it alone.
      if (oneShot) oneShot->Stop();
      if (loopSource) {
        loopSource->clip = fireLoopClip;
        loopSource->loop = true;
        loopSource->Play();
      }
      isAutoLooping = true;
    }
    return;
  }

  if (firefx) firefx->clip = fireSndM1GrandFinalRoundSound && bulletsLeft == 1 ? fireSndM1GrandFinalRoundSound : fireSnd;
  if (autoFireAsource2) autoFireAsource2->clip = fireSnd;
  // Two sources take turns, so a shot does not cut off the tail of the one before it. The turn
  // passes on even when the chosen source is missing.
  engine::AudioSource* source = curAutofireAsource ? autoFireAsource1.get() : autoFireAsource2.get();
  if (source) {
    source->volume = fireVol;
    source->PlayScheduled(playTime);
  }
  curAutofireAsource = !curAutofireAsource;
}

engine::Sequence WeaponBehavior::StartLoopAfterDelay(float delay) {
  co_await engine::Wait(delay);
  engine::AudioSource* loopSource = loopAudioSource.get();
  // The state is checked again after the wait: releasing the trigger clears hasStartedFire, and a
  // later shot may already have started the loop.
  if (!hasStartedFire || !loopSource || loopSource->isPlaying()) co_return;
  loopSource->clip = fireLoopClip;
  loopSource->loop = true;
  loopSource->Play();
  isAutoLooping = true;
}

// Lowers the alpha a step per call and hides the renderer one call after it reaches 0. With alpha
// 0.45, a reduction of 2 and frames of 0.1 s it goes 0.25, 0.05, 0, and the fourth call disables
// the renderer.
void WeaponBehavior::MuzzleFlashFade() {
  if (!muzzleFlash || !muzzleRendererComponent || !muzzleRendererComponent->enabled()) return;
  if (muzzleFlashColor.a > 0) {
    muzzleFlashColor.a = std::max(muzzleFlashColor.a - muzzleFlashReduction * engine::Time::deltaTime, 0.0f);
    muzzleRendererComponent->material()->SetColor("_TintColor", muzzleFlashColor);
  } else {
    muzzleRendererComponent->SetEnabled(false);
  }
}

// The end clip answers a loop that was running. Letting go while only the start clip has played
// gives no end clip, and the cleared hasStartedFire makes a pending StartLoopAfterDelay give up.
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
    // isPlaying has to be read before Stop, or the end clip would never be heard.
    if (loopAudioSource->isPlaying() && oneShotAudioSource && fireEndClip) oneShotAudioSource->PlayOneShot(fireEndClip);
    loopAudioSource->Stop();
    isAutoLooping = false;
  }
  hasStartedFire = false;
}

// ---------------------------------------------------------------- model-specific parts

void WeaponBehavior::ActiveRocket() {
  if (Rocket) Rocket->SetActive(true);
}

void WeaponBehavior::DeactiveRocket() {
  if (Rocket) Rocket->SetActive(false);
}

// Switches off the barrel's animation and sound but leaves the object active, so the model stays
// in view.
void WeaponBehavior::DeactiveHMG2() {
  if (!HMG2Barrel) return;
  if (auto* animator = HMG2Barrel->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* source = HMG2Barrel->GetComponent<engine::AudioSource>()) source->SetEnabled(false);
}

void WeaponBehavior::ActiveBulletShell() {
  if (ShootgunBullet) ShootgunBullet->SetActive(true);
}

void WeaponBehavior::DeactiveBulletShell() {
  if (ShootgunBullet) ShootgunBullet->SetActive(false);
}

// Hides all the cartridges, then shows one per step, with one more step at the end. Six cartridges
// at 0.65 take 7 × 0.65 = 4.55 seconds, so the step has to match the length of the reload
// animation it accompanies.
engine::Sequence WeaponBehavior::ShowCartridges(float step) {
  for (const auto& cartridge : RevolverBullet) cartridge->SetActive(false);
  for (size_t i = 0; i < RevolverBullet.size(); ++i) {
    co_await engine::Wait(step);
    RevolverBullet.at(i)->SetActive(true);
  }
  co_await engine::Wait(step);
}

// The three variants differ only in their step, and all of them work on the RevolverBullet list,
// the grenade launcher's included.
engine::Sequence WeaponBehavior::RevolverBulletActive() { return ShowCartridges(1.0f); }
engine::Sequence WeaponBehavior::GrenadeLauncherBulletActive() { return ShowCartridges(0.9f); }
engine::Sequence WeaponBehavior::Revolver2BulletActive() { return ShowCartridges(0.65f); }

engine::Sequence WeaponBehavior::ejectclip(float waitTime) {
  co_await engine::Wait(waitTime);
  // Read after the wait, so the clip drops from where the weapon is by then.
  const engine::Transform& from = *shellPos->transform();
  engine::Ref<engine::GameObject> copy = engine::Instantiate(&*clip, from.position(), from.rotation());
  co_await engine::NextFrame();
  engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(copy->GetComponent<engine::Rigidbody>());
  // Push and spin are relative to the clip's own axes and are applied before the random yaw is set
  // below.
  body.AddRelativeForce({60, 160, 0});
  body.AddRelativeTorque({1000, 40, 1600});
  const float yaw = engine::Random::Range(-90.0f, 90.0f);
  // Replaces the spawn rotation with the weapon's local rotation plus a yaw of up to 90 degrees
  // either way.
  copy->transform()->SetLocalRotation(transform()->localRotation() * engine::Euler(0, yaw, 0));
}

// ---------------------------------------------------------------- the gun-interior scene

engine::PlayableDirector& WeaponBehavior::GunInteriorDirector() {
  // Looked up again on each call, so GunInterior must be assigned and carry a director whenever a
  // scene hook runs.
  return *engine::Ref<engine::PlayableDirector>(GunInterior->GetComponent<engine::PlayableDirector>());
}

engine::TrackAsset& WeaponBehavior::GunInteriorTrack6() {
  engine::TrackAsset* track = GunInteriorDirector().GetOutputTrack(kGunInteriorTrack);
  // No hook catches this, so a timeline without the track ends the calling hook at that point,
  // with its earlier steps already done.
  if (!track) throw std::runtime_error("the gun-interior timeline has no track 6");
  return *track;
}

void WeaponBehavior::CodeWhichRunBefore_GUNINTERIOR() {
  // The voice-over and the bird sounds are optional here, but the bullet-time controller below
  // must exist.
  if (PlayerCharacterSpeak::Instance) PlayerCharacterSpeak::Instance->PauseVoiceOver();
  if (CodeOptimizationManager* manager = CodeOptimizationManager::Instance.get()) {
    for (const auto& bird : manager->flockBirdSounds)
      if (bird) bird->muted = true;
  }
  BulletTimeController& bulletTime = *BulletTimeController::Instance;
  if (bulletTime.MusicObj) bulletTime.MusicObj->SetActive(false);
  for (const auto& obj : bulletTime.DisableObjectsAndThenEnableAfterComplete)
    if (obj) obj->SetActive(false);
  CollissionEnemyInstantiation::GunInteriorSlowMooIsOnPriority = false;
}

void WeaponBehavior::GunInterior_When_SlowMooStart() {
  // True means armed. The first call disarms it at its end and repeats do nothing until
  // GunInterior_After_SlowMooStart arms it again.
  if (!OnlyOnceStartTimeline) return;
  if (DialogueDucker::Instance) DialogueDucker::Instance->OnSlowMooStart();
  engine::PlayableDirector& director = GunInteriorDirector();
  engine::TrackAsset& track = GunInteriorTrack6();
  // Muting comes before RebuildGraph because a graph already built does not pick up the change;
  // the rewind then applies to the new graph.
  if (!track.muted) track.muted = true;
  director.RebuildGraph();
  director.SetTime(0);
  for (const auto& source : aSources)
    if (source && source->isPlaying()) source->Stop();
  for (engine::AudioSource* source : {firefx.get(), otherfx.get(), autoFireAsource1.get(), autoFireAsource2.get()})
    if (source) source->Stop();
  OnlyOnceStartTimeline = false;
}

// Pushes the near plane out to 0.05, which hides surfaces closer than that;
// CameraNearClippingPlaneDegrease brings it back to 0.01.
void WeaponBehavior::CameraNearClippingPlane_Increase() {
  engine::Ref<engine::Camera>(GunInteriorCamera->GetComponent<engine::Camera>())->nearClipPlane = 0.05f;
}

void WeaponBehavior::CameraNearClippingPlaneDegrease() {
  engine::Ref<engine::Camera>(GunInteriorCamera->GetComponent<engine::Camera>())->nearClipPlane = 0.01f;
}

// Global: game time runs at a tenth of real speed for everything that uses scaled time, until
// NormalTime sets it back.
void WeaponBehavior::SlowTime() { engine::Time::timeScale = 0.1f; }

void WeaponBehavior::NormalTime() {
  // Restored before the track lookup, which can throw, so a missing track cannot leave the game in
  // slow motion.
  engine::Time::timeScale = 1;
  GunInteriorTrack6().muted = false;
  engine::PlayableDirector& director = GunInteriorDirector();
  director.RebuildGraph();
  director.SetTime(kGunInteriorNormalTime);
}

void WeaponBehavior::GunInterior_After_SlowMooStart() {
  if (DialogueDucker::Instance) DialogueDucker::Instance->OnSlowMooStop();
  // Arms GunInterior_When_SlowMooStart for the next scene.
  OnlyOnceStartTimeline = true;
  GunInteriorTrack6().muted = true;
  GunInterior->SetActive(false);
  BulletTimeController& bulletTime = *BulletTimeController::Instance;
  // Set before StartSequence below, so the flag already holds when the sequence begins.
  bulletTime.GunInterior_SlowMoo = true;

  PlayerWeapons& armoury = *playerWeapons;
  const engine::Transform& spawn = *armoury.bulletSpawnTransform;
  BulletSlowMoo* bullet = engine::Instantiate(&*armoury.bulletBlueprint, spawn.position(), spawn.rotation());
  // The bullet gets its Num before it is launched, and is launched before the controller takes it
  // over.
  engine::Ref<BulletSlowMoo>(bullet)->ActiveBullet(Num);
  // The soldier may have lost the struck collider during the scene: the bullet still flies to the
  // stored point, so the slow-motion sequence runs and gives the player back.
  bullet->Launch(armoury.shootingForce, hit.collider ? hit.collider->transform() : nullptr, hit.point);
  bulletTime.StartSequence(bullet, hit.point);
}

// ---------------------------------------------------------------- the dog

void WeaponBehavior::RemoveFromDogSigth(engine::GameObject* obj) {
  // The game:: prefix is needed, since the bare name would find this member and hide the free
  // function. This path asks for KeepWhileBusy, while the WeaponEffects method of the same name
  // asks for Always.
  game::RemoveFromDogSigth(obj, DogRemoval::KeepWhileBusy);
}

}  // namespace game
