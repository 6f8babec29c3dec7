// The fire input (pull and release, quick melee, trigger and bursts), the fire-mode toggle, the
// fire gate and the choice between a normal shot and a slow-motion bullet.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyHead.h"
#include "game/ai/HitAtBodyPart.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/OptimzeCodeForPlayer2.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/OilDrum.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/AnimatorTrigger.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

// Centre-ray hits on this layer never start a slow-motion bullet.
constexpr int kNoSlowMotionLayer = 24;
// A slow-motion bullet needs at least this much flight from its spawn point.
constexpr float kSlowMotionMinDistance = 10;

}  // namespace

// The fraction counts in passes of the layer 0 state, so 0.65 means past 65% of it. A looping
// state goes on counting above 1 and therefore stays past.
bool WeaponBehavior::WeaponAnimPast(float fraction) {
  // A weapon without an animated state has nothing to wait for.
  if (!AnimatorComponent || !AnimatorComponent->isInitialized() || !AnimatorComponent->isActiveAndEnabled()) return true;
  return AnimatorComponent->GetCurrentAnimatorStateInfo(0).normalizedTime > fraction;
}

bool WeaponBehavior::ReloadUnderWay() const { return IronsightsComponent && IronsightsComponent->reloading; }

// The weapon is ready only strictly after startTime plus readyTimeAmt. Fire, the burst step, the
// release and quick melee all ask here.
bool WeaponBehavior::DrawTimeOver() const { return engine::Time::time > startTime + readyTimeAmt; }

// Runs its body only while the fire button is up, or when there is no input component. It re-arms
// cantFireState, so Fire's refusal click sounds once per pull, and drops waterFireState, so a
// release weapon may fire again.
void WeaponBehavior::FireButtonBookkeeping() {
  if (InputComponent && InputComponent->fireHold) return;
  AutomaticFireReleased();
  cantFireState = true;
  waterFireState = false;
  const float now = engine::Time::time;
  // oldTime is a sample of the audio clock taken at most every 2 seconds. Fire compares the clock
  // with it: an equal value means the clock has not moved, and Fire then times shots on game time.
  if (now - oldTimeChecked >= 2) {
    oldTime = engine::AudioSettings::dspTime;
    oldTimeChecked = now;
  }
}

// fireModeState is a latch that a frame without the press sets again, so one press changes the
// mode once however many frames it lasts.
void WeaponBehavior::FireModeToggle() {
  if (!InputComponent || !InputComponent->fireModePress) {
    fireModeState = true;
    return;
  }
  if (!fireModeState || !canShoot || ReloadUnderWay() || !WeaponAnimPast(0.65f)) return;
  // This comes before the fireModeSelectable test, so a press also ends a running burst and a
  // waiting release on a weapon whose mode cannot change.
  burstState = false;
  burstShotsFired = 0;
  doReleaseFire = false;
  if (!fireModeSelectable) return;
  const bool pellets = projectileCount >= 2;
  // With burstAndAuto the cycle is semi, burst, auto, semi. Without it the weapon alternates
  // between semi and whichever of burst or auto burstFire names. burstFire may stay set during
  // semi, because FireInput looks at semiAuto first.
  if (semiAuto) {
    semiAuto = false;
    if (burstAndAuto && !burstFire) burstFire = true;
    muzzleFlashReduction = pellets ? 2.0f : 6.5f;
  } else if (burstFire && burstAndAuto) {
    burstFire = false;
    muzzleFlashReduction = pellets ? 2.0f : 3.5f;
  } else {
    semiAuto = true;
    muzzleFlashReduction = pellets ? 2.0f : 3.5f;
  }
  PlayOnce(otherfx.get(), noammoSnd);
  fireModeState = false;
}

// PullAndRelease goes first because it may raise doReleaseFire, and QuickMelee because it may
// raise meleeActive; both are read right below in the same frame.
void WeaponBehavior::FireInput() {
  PullAndRelease();
  QuickMelee();

  InputControl* input = InputComponent.get();
  const bool fireHeld = input && input->fireHold;
  // A release weapon ignores the button here and fires on doReleaseFire alone. waterFireState
  // holds it back after a refused shot until the button has been let go.
  const bool firing = fireOnRelease ? (doReleaseFire && !waterFireState) : (fireHeld && !meleeActive);
  const bool heavyGun = kind() == Kind::HMG2 && HMG2Barrel;
  if (!firing) {
    // The barrel's animator and sound get 0.3 seconds of grace. Firing again within that time
    // cancels the pending call, so short gaps do not switch them off.
    if (heavyGun) Invoke("DeactiveHMG2", 0.3f);
    semiState = false;
    burstHold = false;
  } else {
    if (heavyGun) {
      if (auto* a = HMG2Barrel->GetComponent<engine::Animator>()) a->SetEnabled(true);
      if (auto* s = HMG2Barrel->GetComponent<engine::AudioSource>()) s->SetEnabled(true);
      CancelInvoke("DeactiveHMG2");
    }
    // semiState must be set after Fire, since Fire refuses a semi-automatic shot while it is up.
    // The pull is spent even when Fire turns the shot down; only a frame without firing clears it.
    if (semiAuto) {
      Fire();
      semiState = true;
    } else if (burstFire) {
      // burstHold keeps a held trigger from starting a second burst. It is cleared once the
      // trigger is let go, while burstState keeps the present burst running.
      if (!burstState && !burstHold) {
        burstState = true;
        if (burstShotsFired < burstShots) burstHold = true;
      }
    } else {
      Fire();
    }
  }

  // This stands outside the trigger branch, so a started burst goes on after the button is
  // released. It ends at burstShots, or early on a reload, a weapon switch or when shooting is
  // barred.
  if (burstState && burstFire) {
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    if (!canShoot || ReloadUnderWay() || switching || !DrawTimeOver() || burstShotsFired >= burstShots) {
      burstState = false;
      burstShotsFired = 0;
    } else {
      // Called every frame of the burst; the timing checks inside Fire space the shots.
      Fire();
    }
  }
}

// Works a held weapon through three stages kept in flags: the pull starts, letting go starts the
// release, and after releaseTime doReleaseFire is raised for FireInput to turn into a shot. The
// walker is used unchecked, so it must be set for any fireOnRelease weapon.
void WeaponBehavior::PullAndRelease() {
  if (!fireOnRelease) return;
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  PlayerWeapons* armoury = PlayerWeaponsComponent.get();
  const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
  const bool displaying = armoury && armoury->displayingGrenade;
  // Leaving here freezes the stage flags but not the timers, which are compared as absolute times.
  // An interrupted pull resumes at its stage with the elapsed time counted.
  if (ammo <= 0 || meleeActive || rotating || displaying || walker.holdingObject || walker.hideWeapon || hideAnimState) {
    return;
  }
  const float now = engine::Time::time;
  InputControl* input = InputComponent.get();
  const bool fireHeld = input && input->fireHold;
  const bool offhand = armoury && armoury->offhandThrowActive;
  const bool isGrenadeWeapon = armoury && armoury->grenadeWeapon == weaponNumber;
  const bool grenadePull = isGrenadeWeapon && armoury->pullGrenadeState;

  // The button counts only outside an offhand throw, while a grenade request counts by itself.
  // Either way fireRate must have passed since the last shot and releaseTime since the last
  // release.
  const bool pulling = ((fireHeld && !offhand) || grenadePull) && now - shootStartTime > fireRate &&
                       now - releaseTimer > releaseTime;
  if (pulling) {
    // fireHoldMult is the charge: 0.5 seconds of a maxHoldTime of 1 gives 0.5. The last step may
    // go slightly over 1, and a maxHoldTime of 0 skips the division.
    if (fireHoldTimer < maxHoldTime) {
      fireHoldTimer += engine::Time::deltaTime;
      fireHoldMult = fireHoldTimer / maxHoldTime;
    }
    // Both flags must be down, so the pull animation and sound start once and not again until the
    // previous release has finished.
    if (!pullAnimState && !releaseAnimState) {
      Trigger(WeaponAnimatorComponent, "Pull");
      if (tpWeaponAnimType == 6) {
        Trigger(PlayerModelAnim, "BowPull");
        if (tpBowAnim && tpBowAnim->isInitialized() && !walker.prone) tpBowAnim->SetTrigger("BowPull");
      }
      if (CameraAnimatorComponent) {
        if (doCamPullAnim1) {
          CameraAnimatorComponent->speed = CamPullAnim1speed;
          CameraAnimatorComponent->SetTrigger("CamMeleeSwingRight");
        }
        if (doCamPullAnim2) {
          CameraAnimatorComponent->speed = CamPullAnim2speed;
          CameraAnimatorComponent->SetTrigger("CamSwitch");
        }
      }
      PlayOnce(otherfx.get(), pullSnd);
      pullTimer = now;
      pullAnimState = true;
      releaseAnimState = true;
      fireOnReleaseState = true;
      doReleaseFire = false;
    }
  } else if (fireOnReleaseState) {
    // Letting go early does not skip the pull. With a pullTime of 0.5, a button released after 0.1
    // seconds starts the release only once 0.5 have passed.
    if (now - pullTimer > pullTime && DrawTimeOver()) {
      pullAnimState = false;
      releaseTimer = now;
      if (!doReload) {
        Trigger(WeaponAnimatorComponent, "Fire");
        if (tpWeaponAnimType == 7) Trigger(PlayerModelAnim, "Throw");
        if (tpBowAnim && tpBowAnim->isInitialized()) tpBowAnim->SetTrigger("Release");
        if (CameraAnimatorComponent) {
          if (doCamReleaseAnim1) {
            CameraAnimatorComponent->speed = CamReleaseAnim1speed;
            CameraAnimatorComponent->SetTrigger("CamMeleeSwingRight");
          }
          if (doCamReleaseAnim2) {
            CameraAnimatorComponent->speed = CamReleaseAnim2speed;
            CameraAnimatorComponent->SetTrigger("CamSwitch");
          }
        }
      }
      fireOnReleaseState = false;
    }
  }
  // grenadePull was read before this, so a short tap still had its chance to start the pull above
  // before the request is withdrawn.
  if (grenadePull && !(input && input->grenadeHold)) armoury->pullGrenadeState = false;

  // The release has run its time. A reload under way swallows the shot, but the flag is lowered
  // regardless so that the next pull can begin.
  if (!fireOnReleaseState && now - releaseTimer > releaseTime && releaseAnimState) {
    if (!ReloadUnderWay()) doReleaseFire = true;
    if (otherfx) otherfx->Stop();
    releaseAnimState = false;
    if (offhand && isGrenadeWeapon) armoury->grenadeThrownState = true;
  }
}

// Starts a swing through Fire when the player asks for one, and ends it once meleeAttackTime has
// passed.
void WeaponBehavior::QuickMelee() {
  if (!offhandMeleeAttack) return;
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
  const float pitch = MouseLookComponent ? MouseLookComponent->inputY : 0.0f;
  if (walker.holdingObject || walker.hideWeapon || rotating || !(pitch > -70 || allowDownwardMelee)) return;

  const float now = engine::Time::time;
  InputControl* input = InputComponent.get();
  const bool meleePressed = input && input->meleePress;
  // Pulling the trigger counts as a swing only with both the magazine and the reserve empty, and
  // not on a weapon that is itself a melee weapon.
  const bool emptyGunSwing = meleeIfNoAmmo && !IsMeleeWeapon() && input && input->firePress && ammo <= 0 && bulletsLeft <= 0;
  const bool offhand = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
  // fireHoldMult must be 0 so that a charged pull is not broken by a swing. Crawling, a running
  // burst and an offhand throw bar it as well.
  if ((meleePressed || emptyGunSwing) && !meleeActive && now - shootStartTime > fireRate &&
      now - lastMeleeTime > meleeAttackTime && !offhand && fireHoldMult == 0 && DrawTimeOver() &&
      !(walker.moving && walker.prone) && !burstState) {
    // meleeActive has to be up before the call to Fire, which uses it to skip the ammunition,
    // semi-automatic and recovery checks.
    meleeActive = true;
    lastMeleeTime = now;
    meleeBlendState = true;
    // Zeroed shot times make Fire see a long pause, so the swing is not held up by the spacing of
    // the gun's last shots.
    lastFireTime = 0;
    nextFireTime = 0;
    // Stopping the coroutine leaves its flag standing, so reloading is lowered by hand; otherwise
    // ReloadUnderWay would go on reporting a reload.
    StopCoroutine("Reload");
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    if (otherfx) otherfx->clip = nullptr;
    Fire();
  }
  if (now - lastMeleeTime > meleeAttackTime) {
    meleeActive = false;
    if (!WholeClip()) meleeBlendState = false;
  }
}

// The gate for every shot and swing. Checks run from state to timing, and a call that passes them
// fires at most one shot, so callers may call it every frame.
void WeaponBehavior::Fire() {
  if (!FPSWalkerComponent || !FPSPlayerComponent || !mainCamTransform) return;  // not set up
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  const bool melee = meleeActive;
  const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
  const float now = engine::Time::time;

  if (!melee) {
    // A reloading weapon is judged by its magazine, any other by its reserve.
    if (doReload ? bulletsLeft < 1 : ammo < 1) return;
    if (semiAuto && semiState) return;
  }
  if (CameraControlComponent && CameraControlComponent->rotating) return;
  if (disableFiring && thirdPerson) return;

  // While the breath is held only a swing or a fireableUnderwater weapon gets through, and the
  // latter not while it is lowered for swimming.
  const bool canFireHere = !walker.holdingBreath || melee || (fireableUnderwater && !walker.lowerGunForSwim);
  if (!canFireHere) {
    if (cantFireState) {
      PlayOnce(otherfx.get(), noammoSnd);
      cantFireState = false;
      waterFireState = true;
    }
    return;
  }

  // A whole-clip reload cannot be interrupted by a shot. A round-by-round reload can, once
  // reloadTime has passed since reloadEndTime and the magazine holds twice bulletsToReload: with 1
  // round per step, 2 must be in.
  if (!melee && (doReload || ammo <= 0)) {
    if (WholeClip()) {
      if (ReloadUnderWay()) return;
    } else if (ReloadUnderWay()) {
      if (!(bulletsToReload * 2 <= bulletsLeft && now - reloadEndTime > reloadTime)) return;
    } else if (bulletsLeft < 1) {
      return;
    }
  }

  const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
  // A finished release and a swing pass even while canShoot is down or weapons are switching. The
  // recovery check below lets them through too, along with any third-person shot.
  if (!((canShoot && !switching) || doReleaseFire || melee)) return;
  if (!(recoveryTime + recoveryTimeAmt < now || thirdPerson || doReleaseFire || melee)) return;
  if (!DrawTimeOver()) return;

  // Quick weapons are timed on the audio clock so rapid fire keeps its beat on uneven frames.
  const double dsp = engine::AudioSettings::dspTime;
  // The audio clock is used only if it has moved since the last sample and the weapon fires faster
  // than every 0.3 seconds.
  if (dsp != oldTime && fireRate < 0.3f) {
    time = dsp;
    audioDisabled = false;
  } else {
    time = now;
    // The two clocks have different zeros, so times from one mean nothing on the other. They are
    // cleared once on the change to game time; clearing them every frame would wipe out the fire
    // rate.
    if (!audioDisabled) {
      lastFireTime = 0;
      nextFireTime = 0;
      audioDisabled = true;
    }
  }
  // Leaves 20% of tolerance for frame timing: after a shot set at 5.0 with a fireRate of 0.1,
  // calls before 5.08 are refused.
  if (time < lastFireTime + fireRate * 0.8) return;
  // Without this new start the old schedule would lie far behind, and a shot could pass on every
  // frame until it had caught up.
  if (time > lastFireTime + firingPauseMinimumTime) nextFireTime = time;  // a new string of shots
  // In slow motion the shots must also be fireRate apart in game time, since the schedule above
  // may be running on the audio clock.
  if (engine::Time::timeScale < 1 && now < shootStartTime + fireRate) return;

  // A shot may go schedulingTime early: due at 5.1 with 0.05 allowed, it passes just after 5.05,
  // provided the 80% check has passed too.
  if (time > nextFireTime - schedulingTime) Shoot();

  if (kind() == Kind::FragGrenade) {
    Trigger(WeaponAnimatorComponent, "Fire");
    // The shot has already spent its grenade: the count shows what is left.
    if (ButtonController* hud = ButtonController::Instance.get(); hud && hud->GernadeText) {
      hud->GernadeText->text = std::to_string(ammo);
    }
  }
}

// Carries out a shot that Fire has let through and relies on its checks: mainCamTransform and
// FPSWalkerComponent are used further down without a test.
void WeaponBehavior::Shoot() {
  const bool melee = meleeActive;
  const float now = engine::Time::time;
  const Kind weapon = kind();
  firePitch = engine::Random::Range(0.96f, 1.0f);

  if (melee) {
    if (firefx && meleeSnd) firefx->PlayOneShot(meleeSnd, fireVol);
    silentShots = true;
  } else {
    // Away from normal speed the shot is only sounded here, without an animation trigger. Inside
    // this branch the sound is not played; the weapon kinds differ in how they show the shot.
    if (engine::Time::timeScale != 1) {
      if (firefx && fireSnd) firefx->PlayOneShot(fireSnd, fireVol);
    } else if (weapon == Kind::RPG && Rocket) {
      Invoke("DeactiveRocket", 0);
      if (ammo > 0) Invoke("ActiveRocket", 0.85f);
    } else if (weapon == Kind::DualM1911) {
      // The side follows the parity of the magazine: 7 rounds left fires the left gun with Fire2,
      // 6 the right one with Fire.
      const bool left = bulletsLeft % 2 != 0;
      if (muzzleFlash) muzzleFlash->SetLocalPosition(left ? DualGun_MuzzleLeftPos : DualGun_MuzzleRightPos);
      if (shellEjectPos) shellEjectPos->SetLocalPosition(left ? DualGun_ShellLeftPos : DualGun_ShellRightPos);
      Trigger(WeaponAnimatorComponent, left ? "Fire2" : "Fire");
    } else {
      Trigger(WeaponAnimatorComponent, "Fire");
      if (HandMesh) Trigger(HandMeshAnimatorComponent, "Fire");
    }
    silentShots = initialSilentShots;
  }

  // The schedule advances from the time the shot was due, not from when it happened. Due at 5.0
  // and fired at 5.02, the next is due at 5.1, so lateness does not add up.
  lastFireTime = nextFireTime;
  nextFireTime += fireRate;

  // The value -16 puts the reload times well before the session began, so Fire's test for breaking
  // into a reload is not held up by an old time even at game time 0.
  if (!WholeClip()) {
    bulletsReloaded = 0;
    reloadStartTime = reloadEndTime = reloadLastStartTime = -16;
  }

  // Must run before StartSlowMotion, which reads the FireProjectile flag and the hit chosen here.
  // Only when no slow-motion bullet starts does the normal FireOneShot run.
  DecideSlowMotion();
  const bool slowMotion = playerWeapons && playerWeapons->FireProjectile && StartSlowMotion();
  if (!slowMotion) {
    StopCoroutine("FireOneShot");
    StartCoroutine("FireOneShot");
  }

  StopCoroutine("Reload");
  if (IronsightsComponent) IronsightsComponent->reloading = false;
  if (otherfx) otherfx->clip = nullptr;

  if (!IsMeleeWeapon() && !melee) {
    ++bulletsJustFired;
    if (playerWeapons && !playerWeapons->ActionSlowMotion) {
      StartCoroutine("MuzzFlash");
      if (spawnShell) StartCoroutine("SpawnShell");
    }
  }

  // shootStartTime is what the next pull, swing and slow-motion shot measure fireRate from.
  // Lowering doReleaseFire uses up the release, so one pull gives one shot.
  if (!FPSWalkerComponent->holdingObject) {
    shootStartTime = now;
    shooting = true;
    doReleaseFire = false;
  }
}

// The first set flag wins, so a weapon marked both Pistol and Rifle gives 1. With none set the
// class is 0.
int WeaponBehavior::BulletClass() const {
  if (Pistol) return 1;
  if (DualPistol) return 2;
  if (Rifle) return 3;
  if (SubMachineGun) return 4;
  if (MachineGun) return 5;
  return 0;
}

// Leaves its answer in FireProjectile and the chosen target in hit. The first ray can only rule
// slow motion out; the second, along the camera's forward direction, supplies the candidates.
void WeaponBehavior::DecideSlowMotion() {
  if (!playerWeapons) return;
  PlayerWeapons& armoury = *playerWeapons;
  // Each shot decides afresh: a flag left from an earlier shot must not send a bullet at an
  // earlier target.
  armoury.FireProjectile = false;
  if (NoSlowMoForThisWeapon) return;

  engine::Camera* camera = mainCamTransform->GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  ray2 = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  hit2 = {};
  if (!engine::Physics::Raycast(ray2, hit2, engine::Physics::Infinity, engine::Physics::AllLayers)) return;
  if (hit2.collider && hit2.collider->gameObject()->layer == kNoSlowMotionLayer) return;

  const engine::Transform* camTransform = camera->transform();
  engine::Physics::RaycastNonAlloc(camTransform->position(), camTransform->forward(), hits, engine::Physics::Infinity,
                                   armoury.ForActionCamCheckingRaycast);
  BulletTimeController* bulletTime = BulletTimeController::Instance.get();
  for (const engine::RaycastHit& entry : hits) {
    // The member keeps the entry at which the loop returns, and StartSlowMotion takes its target
    // from it.
    hit = entry;
    if (!entry.collider) continue;
    EnemyAI* soldier = entry.collider->GetComponent<EnemyAI>();
    // A body part has no EnemyAI of its own, so the soldier is looked up through its ParentObj.
    if (!soldier && entry.transform) {
      if (auto* part = entry.transform->GetComponent<HitAtBodyPart>(); part && part->ParentObj) {
        soldier = part->ParentObj->GetComponent<EnemyAI>();
      }
    }
    if (soldier) {
      // A soldier that fails these conditions does not end the search; a later entry may still
      // qualify.
      if (soldier->SlowMoo && bulletTime && bulletTime->Timer <= 0 &&
          bulletTime->HowManySlowMooIsActivated <= bulletTime->HowManySlowMooCanBeActiveInLevel) {
        armoury.FireProjectile = true;
        return;
      }
      armoury.FireProjectile = false;
    } else if (entry.collider->GetComponent<OilDrum>()) {
      // The timer and level limits are asked of soldiers only; a drum ends the search at once.
      armoury.FireProjectile = true;
      return;
    }
  }
}

// Each false comes before anything is changed, so Shoot can fall back to a normal shot. Once the
// player is frozen the answer is always true. The caller must have checked playerWeapons.
bool WeaponBehavior::StartSlowMotion() {
  PlayerWeapons& armoury = *playerWeapons;
  TempGameManager* level = TempGameManager::Instance.get();
  BulletTimeController* bulletTime = BulletTimeController::Instance.get();
  engine::Transform* spawn = armoury.bulletSpawnTransform.get();
  if (!hit.collider || !spawn || !armoury.bulletBlueprint || !bulletTime || !level) return false;

  EnemyAI* directSoldier = hit.collider->GetComponent<EnemyAI>();
  CharacterStats* directStats = hit.collider->GetComponent<CharacterStats>();
  HitAtBodyPart* part = hit.transform ? hit.transform->GetComponent<HitAtBodyPart>() : nullptr;
  engine::GameObject* parentObj = part ? part->ParentObj.get() : nullptr;
  CharacterStats* partStats = parentObj ? parentObj->GetComponent<CharacterStats>() : nullptr;
  // Variant A is a hit on the soldier's own collider, variant B one on a body part. Both need
  // health above 0. Variant B implies that parentObj is set, which the later lookup relies on.
  const bool variantA = directSoldier && directStats && directStats->health > 0;
  const bool variantB = !variantA && partStats && partStats->health > 0;
  if (!(variantA || variantB)) return false;
  // Measured from the bullet's spawn point, not the camera: 9.9 units is refused, exactly 10 is
  // accepted.
  if (glm::distance(hit.point, spawn->position()) < kSlowMotionMinDistance) return false;

  // The player freezes while the bullet flies.
  if (level->Control) {
    if (auto* first = level->Control->GetComponent<OptimizeCodeForPlayer>()) first->SetEnabled(false);
    if (auto* second = level->Control->GetComponent<OptimzeCodeForPlayer2>()) second->SetEnabled(false);
  }
  if (level->CamObj) {
    if (auto* camera = level->CamObj->GetComponent<engine::Camera>()) {
      camera->SetEnabled(false);
      camera->farClipPlane = 0.2f;
    }
  }
  level->DisableCanvases();
  if (playerObj) {
    if (auto* body = playerObj->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  }

  Num = BulletClass();

  engine::GameObject* struck = hit.transform ? hit.transform->gameObject() : hit.collider->gameObject();
  if (struck->GetComponent<EnemyAI>()) {
    RemoveFromDogSigth(struck);
  } else if (parentObj) {
    RemoveFromDogSigth(parentObj);
  } else if (struck->GetComponent<EnemyHead>()) {
    // The head sits three levels below the body part that names the soldier.
    engine::Transform* up = struck->transform();
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    if (up) {
      if (auto* bodyPart = up->GetComponent<HitAtBodyPart>(); bodyPart && bodyPart->ParentObj) {
        RemoveFromDogSigth(bodyPart->ParentObj.get());
      }
    }
  }

  EnemyAI* soldier = variantA ? hit.collider->transform()->GetComponent<EnemyAI>() : parentObj->GetComponent<EnemyAI>();
  // For these soldiers the gun interior is shown instead, and no bullet is created here.
  if (soldier && soldier->GunInteriorShow && GunInterior) {
    CodeWhichRunBefore_GUNINTERIOR();
    GunInterior->SetActive(true);
    return true;
  }

  BulletSlowMoo* bullet = engine::Instantiate(armoury.bulletBlueprint.get(), spawn->position(), spawn->rotation());
  // Still true without a bullet: the freeze is done, and false would make Shoot fire a normal shot
  // as well.
  if (!bullet) return true;
  bullet->ActiveBullet(Num);
  bullet->Launch(armoury.shootingForce, hit.collider->transform(), hit.point);
  // The second sequence also needs the struck transform, and only direct hits on a soldier marked
  // for it use it.
  if (variantA && soldier && soldier->SlowMooSequence2) {
    bulletTime->StartSequence2(bullet, hit.point, hit.transform.get());
  } else {
    bulletTime->StartSequence(bullet, hit.point);
  }
  return true;
}

}  // namespace game
