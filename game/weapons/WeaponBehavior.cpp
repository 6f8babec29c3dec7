/*
 * Sets up a first-person weapon, updates it while the game runs and registers its members with the
 * engine's reflection. Init does the full setup: it finds the camera, player, audio and HUD parts,
 * records the mesh's rest pose and puts the weapon on the dispatcher's list. InitializeWeapon
 * refreshes part of those references and, during a weapon switch, readies the weapon. Tick then
 * decides whether the weapon is raised, handles reload and fire input and eases the aim angles,
 * while LateTick updates the HUD counters and rolls the mesh. The steps communicate through shared
 * fields such as shootStartTime, canShoot and sprintState, so their order within a tick matters.
 */
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/ButtonController.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CamAndWeapAnims.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/AmmoText.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponPivot.h"

namespace game {

// Refers to the weapon whose Init ran last; each Init overwrites it, even one that then stops
// because the camera rig is missing.
engine::Ref<WeaponBehavior> WeaponBehavior::Instance;

// Drops the reference when statics are reset, so that no weapon from before the reset stays
// reachable through Instance.
KESTREL_STATICS(WeaponBehavior) {
  WeaponBehavior::Instance = nullptr;
}

namespace {

// The first three audio sources of the weapon holder: shots, other sounds, second shot source.
constexpr size_t kAudioSourcesNeeded = 3;
// A layer index, not a mask. Init shifts it into bit 18 (value 262144) and clears that bit from
// bulletMask to get liquidMask.
constexpr int kLiquidLayer = 18;

// A null player counts as dead, so callers need no separate null check.
bool Alive(const FPSPlayer* player) { return player && player->hitPoints >= 1; }

}  // namespace

// Init is requested by name, so the string has to match the name registered at the end of the
// code. Until the 0.2 seconds have passed, the references Init fills may be null, which is why
// Tick begins with a guard.
void WeaponBehavior::Start() {
  // Weapons from the content bundle are initialised by the armoury once they are in place.
  if (!AddressableWeapon) Invoke("Init", 0.2f);
}

// Rebuilds the source list from weaponObj, so CacheCameraRig has to run first. Afterwards aSources
// has at least three entries and the fixed indices below are valid, but an entry can be null and
// users of these references must check.
void WeaponBehavior::CacheAudio() {
  aSources.clear();
  if (weaponObj) {
    for (engine::AudioSource* s : weaponObj->GetComponents<engine::AudioSource>()) aSources.emplace_back(s);
  }
  // A short list is padded with empty references instead of stopping the setup. With one source
  // found, shots still have firefx, while otherfx and autoFireAsource2 become null and their
  // sounds are skipped.
  if (aSources.size() < kAudioSourcesNeeded) {
    engine::Log::Warning("WeaponBehavior on \"" + GetName() + "\": the weapon holder needs " +
                       std::to_string(kAudioSourcesNeeded) + " audio sources, it has " +
                       std::to_string(aSources.size()));
    aSources.resize(kAudioSourcesNeeded);
  }
  firefx = aSources[0];
  if (firefx) firefx->clip = fireSnd;
  otherfx = aSources[1];
  // Shares source 0 with firefx, so a change of pitch or volume on one is heard on the other.
  // Source 1 is left to the other sounds, which is why the second shot source is number 2.
  autoFireAsource1 = aSources[0];
  autoFireAsource2 = aSources[2];
}

// Both references are cleared first, so a lookup that fails leaves null and not a text from an
// earlier player. It reads FPSPlayerComponent, so it has to follow CacheCameraRig.
void WeaponBehavior::CacheAmmoTexts() {
  AmmoText1 = nullptr;
  AmmoText2 = nullptr;
  if (!FPSPlayerComponent) return;
  if (FPSPlayerComponent->ammoUiObj) AmmoText1 = FPSPlayerComponent->ammoUiObj->GetComponent<AmmoText>();
  if (FPSPlayerComponent->ammoUiObjShadow) AmmoText2 = FPSPlayerComponent->ammoUiObjShadow->GetComponent<AmmoText>();
}

// Returns false when there is no level manager or no camera object, and callers then stop. True
// promises just myTransform and mainCamTransform: the camera control, player and weapon holder can
// still be missing, so later code checks them one by one.
bool WeaponBehavior::CacheCameraRig() {
  myTransform = transform();
  TempGameManager* level = TempGameManager::Instance.get();
  if (!level || !level->CamObj) {
    engine::Log::Error("WeaponBehavior on \"" + GetName() + "\": no level manager with a camera object");
    return false;
  }
  mainCamTransform = level->CamObj->transform();
  CameraControlComponent = level->CamObj->GetComponent<CameraControl>();
  // Without a CameraControl, playerObj and weaponObj keep the values they had, and the player
  // lookup below works from that older playerObj.
  if (CameraControlComponent) {
    playerObj = CameraControlComponent->playerObj;
    weaponObj = CameraControlComponent->weaponObj;
  }
  FPSPlayerComponent = playerObj ? playerObj->GetComponent<FPSPlayer>() : nullptr;
  return true;
}

// Either animator ends up null when its mesh is unset or carries no Animator, so code that sends
// triggers checks them first.
void WeaponBehavior::CacheMeshAnimators() {
  WeaponAnimatorComponent = weaponMesh ? weaponMesh->GetComponent<engine::Animator>() : nullptr;
  HandMeshAnimatorComponent = HandMesh ? HandMesh->GetComponent<engine::Animator>() : nullptr;
}

// The slider measures loaded plus reserve rounds, while the two labels show them apart. Init
// passes true to fix the slider's upper end; LateTick passes false to move its value. With 8
// loaded and 24 in reserve the maximum is 32, and after five shots the value is 27.
void WeaponBehavior::UpdateAmmoHud(bool setMaximum) {
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud) return;
  if (hud->AmmoObj) {
    if (engine::Slider* slider = hud->AmmoObj->GetComponentInChildren<engine::Slider>(true)) {
      if (setMaximum) slider->SetMaxValue(static_cast<float>(bulletsLeft + ammo));
      else slider->SetValue(static_cast<float>(bulletsLeft + ammo));
    }
  }
  if (hud->RemainingBullets) hud->RemainingBullets->text = std::to_string(ammo);
  if (hud->CurrentBullets) hud->CurrentBullets->text = std::to_string(bulletsLeft);
}

// Derives the weapon's kind from its object name and keeps the result. The name is compared on
// each call, so renaming the object makes the kind resolve again instead of returning an outdated
// one.
WeaponBehavior::Kind WeaponBehavior::kind() {
  const std::string& name = GetName();
  if (kindResolved_ && name == kindName_) return kind_;
  // The match is exact and case-sensitive: "RPG" is found, but "RPG 1" or "rpg" falls through to
  // Kind::Other. A renamed weapon object therefore needs its entry here changed as well.
  static const std::pair<const char*, Kind> kNames[] = {
      {"Frag Grenade", Kind::FragGrenade}, {"RPG", Kind::RPG},         {"DualM1911", Kind::DualM1911},
      {"HMG2", Kind::HMG2},                {"M1Grand", Kind::M1Grand}, {"TenchShootGun", Kind::TenchShootGun},
      {"Revolver", Kind::Revolver},        {"Revolver2", Kind::Revolver2}, {"GrenadeLauncher", Kind::GrenadeLauncher}};
  kind_ = Kind::Other;
  for (const auto& [text, k] : kNames)
    if (name == text) kind_ = k;
  kindName_ = name;
  kindResolved_ = true;
  return kind_;
}

// If the camera rig is missing, this stops early and the weapon is not put on the dispatcher's
// list. When it succeeds, mainCamTransform is set, which the next lines rely on without a check.
// References come first, then values derived from them, then the HUD and the registration.
void WeaponBehavior::Init() {
  Instance = this;
  if (playerWeapons) playerWeapons->FireProjectile = false;
  if (!CacheCameraRig()) return;
  engine::GameObject* camObj = mainCamTransform->gameObject();
  if (CameraControlComponent) PlayerCharacterComponent = CameraControlComponent->PlayerCharacterComponent;

  AnimatorComponent = GetComponent<engine::Animator>();
  CameraAnimatorComponent = camObj->GetComponent<engine::Animator>();
  CacheMeshAnimators();

  // The player object serves as the hub for its sibling components. Without a player these
  // references are not refreshed, and Tick returns at its guard because FPSPlayerComponent is
  // null.
  if (FPSPlayer* player = FPSPlayerComponent.get()) {
    FPSWalkerComponent = player->FPSWalkerComponent;
    IronsightsComponent = player->IronsightsComponent;
    PlayerWeaponsComponent = player->PlayerWeaponsComponent;
    InputComponent = player->InputComponent;
    MouseLookComponent = player->MouseLookComponent;
    WeaponEffectsComponent = player->WeaponEffectsComponent;
    WeaponPivotComponent = player->WeaponPivotComponent;
  }
  // Has to follow the block above, because IronsightsComponent is taken from the player there.
  if (IronsightsComponent) CamAndWeapAnimsComponent = IronsightsComponent->CamAndWeapAnimsComponent;

  // The pose is recorded as found, so the mesh must be at its rest position and full scale here.
  // Tick restores this scale after third person, and LateTick moves the mesh back to this position
  // while aiming.
  if (weaponMesh) {
    weaponMeshInitalPos = weaponMesh->transform()->localPosition();
    initialWeaponMeshScale = weaponMesh->transform()->localScale();
  }
  CacheAmmoTexts();
  CacheAudio();

  if (PlayerWeaponsComponent) {
    shadeColor = PlayerWeaponsComponent->shadeColor;
    sunLightObj = PlayerWeaponsComponent->sunLightObj;
  }

  // With a mesh, the renderer list is rebuilt from its children. Without one, a list that was
  // already filled in stays and is used below.
  if (weaponMesh) {
    meshRenderers.clear();
    for (engine::Renderer* r : weaponMesh->GetComponentsInChildren<engine::Renderer>()) meshRenderers.emplace_back(r);
  }
  for (const auto& r : meshRenderers) {
    // Leaving a renderer out here keeps its materials off materialList, so UpdateShading does not
    // tint them.
    if (!r || r == ignoreMeshShading) continue;
    for (engine::Material* m : r->materials()) materialList.emplace_back(m);
  }

  capsule = playerObj ? playerObj->GetComponent<engine::CapsuleCollider>() : nullptr;
  if (muzzleFlash) FPmuzzleRenderer = muzzleFlash->GetComponent<engine::Renderer>();
  if (muzzleLightObj) muzzleLightComponent = muzzleLightObj->GetComponent<engine::Light>();
  if (muzzleSmokeParticles) muzzleSmokeComponent = muzzleSmokeParticles->GetComponent<engine::Renderer>();
  if (muzzleFlash && !shotOrigin) muzzleFlash->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});

  // An unarmed entry skips this whole block, so its masks, angles and ammo counts keep the values
  // they already have. Tick skips reload, fire and angle handling for it in the same way.
  if (!unarmed) {
    // A melee weapon gets a full count whatever was stored, and needs no muzzle setup. A gun keeps
    // its stored count, limited to what the clip holds.
    if (IsMeleeWeapon()) {
      bulletsLeft = bulletsPerClip;
    } else {
      if (FPmuzzleRenderer) {
        FPmuzzleRenderer->SetEnabled(false);
        muzzleFlashColor = FPmuzzleRenderer->material()->GetColor("_TintColor");
      }
      if (TPmuzzleRenderer) TPmuzzleRenderer->SetEnabled(false);
      // std::clamp requires that the upper bound is not below the lower one, so a negative clip
      // size is raised to 0 first. With a clip of 30, a stored 45 becomes 30; with a clip of -1,
      // the result is 0.
      bulletsLeft = std::clamp(bulletsLeft, 0, std::max(bulletsPerClip, 0));
    }
    // The projectile count is tested before the fire mode. A semi-automatic weapon with 8
    // projectiles gets 2.0, one with a single projectile gets 3.5, and a single-projectile weapon
    // that is not semi-automatic gets 6.5.
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
    // Keeps the other layers of bulletMask and removes the liquid layer, so casts with this mask
    // pass through liquid surfaces.
    liquidMask = bulletMask.value & ~(1 << kLiquidLayer);
    // Places the last shot one second before time zero, so a fresh weapon does not look as if it
    // had just fired. At time 0.2 the elapsed time is already 1.2 seconds, past the 0.2 second
    // window that Tick uses to clear shooting.
    shootStartTime = -1;
    shotSpreadAmt = shotSpread;
    // Starting at the target leaves the smoothing in Tick nothing to catch up on, so the weapon
    // does not swing into place on its first frame.
    gunAngles = gunAnglesTarget;
    myTransform->SetLocalEulerAngles(gunAngles);
    // Becomes the base to which LateTick adds its other roll parts, so a mesh that is modelled at
    // an angle keeps that angle.
    if (weaponMesh) initialRollAngle = weaponMesh->transform()->localEulerAngles().z;
    initialSilentShots = silentShots;
    bulletsToReload = std::clamp(bulletsToReload, 0, std::max(bulletsPerClip, 0));
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
  }

  // Has to come after bulletsLeft is limited. With 45 stored, a clip of 30 and 60 in reserve, the
  // slider's maximum becomes 90 and not 105.
  UpdateAmmoHud(true);

  // Registered once: a second Init must not make the dispatcher tick the weapon twice a frame.
  if (OptimizeCodeForPlayer* dispatcher = OptimizeCodeForPlayer::instance.get()) {
    auto& list = dispatcher->weaponBehaviour;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
  }
}

// Refreshes the references and then leaves early in several cases: for an unarmed entry, for a
// weapon with nothing to use, and when no switch is in progress. What stands above those returns
// runs in any of these cases; what stands below is the actual drawing of the weapon.
void WeaponBehavior::InitializeWeapon() {
  if (!CacheCameraRig()) return;
  if (FPSPlayerComponent) {
    IronsightsComponent = FPSPlayerComponent->IronsightsComponent;
    FPSWalkerComponent = FPSPlayerComponent->FPSWalkerComponent;
  }
  CacheMeshAnimators();
  PlayerWeaponsComponent = weaponObj ? weaponObj->GetComponent<PlayerWeapons>() : nullptr;

  CacheAudio();
  // The player's own shots are played flat and centred, so their loudness and direction do not
  // depend on where the listener stands relative to the source.
  if (firefx) {
    firefx->spatialBlend = 0;
    firefx->panStereo = 0;
    firefx->velocityUpdateMode = engine::AudioVelocityUpdateMode::Auto;
  }
  // CacheAudio gives the shot clip to source 0 alone, so the second shot source has to receive it
  // here.
  if (autoFireAsource2) autoFireAsource2->clip = fireSnd;
  firingPauseMinimumTime = fireRate;

  CancelWeaponPull(false);
  capsule = playerObj ? playerObj->GetComponent<engine::CapsuleCollider>() : nullptr;
  muzzActive = true;
  CacheAmmoTexts();
  if (FPSPlayerComponent && FPSPlayerComponent->canvasObj) FPSPlayerComponent->canvasObj->SetActive(true);

  if (unarmed) return;
  // Without reloading, the reserve is the weapon's whole supply, so an empty reserve hides it.
  // nonReloadWeapon exempts a weapon from this. Tick repeats the test, which covers running out
  // while the weapon is in hand.
  if (!doReload && !nonReloadWeapon && ammo <= 0 && FPSWalkerComponent) FPSWalkerComponent->hideWeapon = true;
  // A weapon with a melee swing delay can be used without ammo, so it goes on to the ready
  // sequence.
  if (!doReload && ammo <= 0 && !(meleeSwingDelay > 0)) return;

  // Within the first seconds of a level the weapon in hand is ready at once.
  if (engine::Time::timeSinceLevelLoad <= 2 || !PlayerWeaponsComponent || !PlayerWeaponsComponent->switching) return;
  // A reload must not carry on across a switch. The flag is cleared by hand because a stopped
  // coroutine cannot clear it itself, and a leftover true would keep SprintAnimation and
  // RaiseAndLowerGate treating the weapon as reloading.
  StopAutomaticSound();
  StopCoroutine("Reload");
  if (IronsightsComponent) IronsightsComponent->reloading = false;
  startTime = engine::Time::time;
  gunAngles = gunAnglesTarget;
  myTransform->SetLocalEulerAngles(gunAngles);

  // The flag works once: it shortens or lengthens this one draw and is then cleared. With a
  // readyTime of 0.6 and a modifier of 0.5 the weapon is ready after 0.3 seconds, and the return
  // skips the ready sound and animation.
  if (isOffhandThrow) {
    isOffhandThrow = false;
    readyTimeAmt = readyTime * offhandThrowReadyMod;
    return;
  }
  readyTimeAmt = readyTime;
  PlayOnce(otherfx.get(), readySnd);
  // During an offhand throw the ready sound still plays, but the Ready triggers are held back on
  // both the weapon and the hands.
  if (!PlayerWeaponsComponent->offhandThrowActive) {
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetTrigger("Ready");
    if (HandMesh && HandMeshAnimatorComponent) HandMeshAnimatorComponent->SetTrigger("Ready");
  }
}

// The order is deliberate: the reload state and the raised or lowered state are settled first, and
// the reload key and fire input are handled afterwards, so input in a frame sees that frame's
// state. Sound pitch sits between the two parts because it also has to be updated while the game
// is paused.
void WeaponBehavior::Tick() {
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  FPSPlayer* player = FPSPlayerComponent.get();
  if (!walker || !player || !myTransform || !mainCamTransform) return;  // Init has not run or failed
  const float now = engine::Time::time;

  if (engine::Time::timeScale > 0 && engine::Time::deltaTime > 0) {
    if (weaponMesh) {
      horizontal = walker->inputX;
      vertical = walker->inputY;
      engine::Transform* parent = myTransform->parent();
      // The parent's direction is preferred because the weapon's own transform is turned by
      // gunAngles below, which would make the aim follow the pose animation.
      engine::Vector3 aim = parent ? parent->forward() : myTransform->forward();
      const float length = glm::length(aim);
      // A direction of almost no length cannot be normalised without dividing by about zero, so it
      // becomes a zero vector. Readers of weaponLookDirection may therefore get a vector of length
      // 0 instead of 1.
      aim = length > 1e-5f ? aim / length : engine::Vector3{0, 0, 0};
      weaponRay = engine::Ray(mainCamTransform->position(), aim);
      weaponLookDirection = aim;
    }

    if (CameraControlComponent && CameraControlComponent->thirdPersonActive) {
      // The mesh is shrunk instead of deactivated, so its object and children stay active.
      // thirdpersonState makes the scale change happen once on entering and once on leaving, not
      // in each frame.
      if (!thirdpersonState && weaponMesh) {
        weaponMesh->transform()->SetLocalScale({0.001f, 0.001f, 0.001f});
        thirdpersonState = true;
      }
      // Written in each frame of third person, so it replaces whatever InitializeWeapon chose. A
      // readyTime of 0.5 gives 0.1 seconds.
      readyTimeAmt = readyTime * 0.2f;
    } else if (thirdpersonState) {
      if (weaponMesh) weaponMesh->transform()->SetLocalScale(initialWeaponMeshScale);
      thirdpersonState = false;
    }

    // Set before RaiseAndLowerGate runs, so a weapon that has just run out is treated as hidden in
    // the same tick.
    if (!doReload && !nonReloadWeapon && ammo < 1) walker->hideWeapon = true;

    UpdateShading();

    for (AmmoText* text : {AmmoText1.get(), AmmoText2.get()}) {
      if (!text) continue;
      text->ammoGui = bulletsLeft;
      text->ammoGui2 = ammo;
      // For melee weapons and unarmed entries showMags is left as it was, not set to false.
      if (!IsMeleeWeapon() && !unarmed) text->showMags = doReload;
    }

    if (!unarmed) {
      if (Alive(player)) {
        // True from the start of the last-round reload until its time is over. With a start at 10
        // and a length of 1.5, it holds for times below 11.5.
        lastReload = now < reloadLastStartTime + reloadLastTime;
        SuperviseReload();
        bool lowered = false;
        // Fills in lowered, which EmptyClick needs, so it has to be called before it.
        RaiseAndLowerGate(lowered);
        FireButtonBookkeeping();
        EmptyClick(lowered);
        FireModeToggle();
        // A burst counts as over once the pause since the last shot exceeds the fire interval by
        // 0.2 seconds. With a fireRate of 0.1 the count returns to zero after 0.3 seconds without
        // a shot.
        if (now - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;
      }
      // Runs after the gate because it reads canShoot, and also for a dead player, where canShoot
      // keeps its last value.
      SprintAnimation();
    }
  }

  // Sounds slow down with the game: a firePitch of 1.1 at half speed plays at 0.55. This stands
  // before the return below so that pausing also brings the pitch down to 0.
  const float scale = engine::Time::timeScale;
  if (otherfx) otherfx->pitch = scale;
  if (firefx) firefx->pitch = firePitch * scale;
  const float shotPitch = firefx ? firefx->pitch : firePitch * scale;
  if (autoFireAsource1) autoFireAsource1->pitch = shotPitch;
  if (autoFireAsource2) autoFireAsource2->pitch = shotPitch;
  if (scale <= 0) return;

  const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
  // Picks the flash renderer that belongs to the current view. The first-person flash is switched
  // off here because a flash that was lit when the view changed would otherwise stay visible.
  if (thirdPerson) {
    muzzleRendererComponent = TPmuzzleRenderer;
    if (FPmuzzleRenderer) FPmuzzleRenderer->SetEnabled(false);
  } else {
    muzzleRendererComponent = FPmuzzleRenderer;
  }

  if (!unarmed) {
    if (player->hitPoints > 0) {
      MuzzleFlashFade();
      ReloadKey();
      FireInput();
      // The flag lasts 0.2 seconds from the start of a shot, whatever the weapon's fire rate is.
      if (now - shootStartTime > 0.2f) shooting = false;
    } else if (doReleaseFire && PlayerWeaponsComponent) {
      PlayerWeaponsComponent->offhandThrowActive = false;
    }

    // The smoothing works with smoothDeltaTime, so a frame in which no time has passed is left
    // out.
    if (engine::Time::smoothDeltaTime > 0) {
      engine::Vector3 target = gunAnglesTarget;
      if (WeaponPivotComponent) target.y += WeaponPivotComponent->animOffsetTarg.y;
      for (int axis = 0; axis < 3; ++axis) {
        // Takes the shorter way round the circle, so going from 350 to 10 degrees turns by 20 and
        // not by 340. gunAngleVel carries the speed of each axis from frame to frame and should
        // not be reset while the weapon is moving.
        gunAngles[axis] = engine::Mathf::SmoothDampAngle(gunAngles[axis], target[axis], gunAngleVel[axis], 0.14f,
                                                         engine::Mathf::Infinity, engine::Time::smoothDeltaTime);
      }
      myTransform->SetLocalEulerAngles(gunAngles);
    }
  }
}

void WeaponBehavior::UpdateShading() {
  // The colour eases back to white on every frame; a shaded weapon eases toward the shade.
  const float step = std::min(5 * engine::Time::smoothDeltaTime, 1.0f);
  // The red channel stands in for the whole colour. Once it is no higher than the shade's red, the
  // target is white again, so a shadeColor whose red is 1 would not darken the weapon at all.
  const bool toShade = shadeWeapon && shaded && smoothedColor.r > shadeColor.r;
  const engine::Color target = toShade ? shadeColor : engine::Color{1, 1, 1, 1};
  // With a frame time of 0.016 the step is 0.08, so a channel at 1.0 moving toward 0.4 goes to
  // 0.952. The cap of 1 on the step keeps a long frame from overshooting the target.
  smoothedColor += (target - smoothedColor) * step;
  for (const auto& m : materialList) {
    if (m) m->SetColor("_Color", smoothedColor);
  }
  // Clears a leftover flag, so that enabling shading later starts from the unshaded state.
  if (!shadeWeapon) shaded = false;
}

// Sends an animation trigger when the pose changes, not while it stays the same. It dereferences
// FPSWalkerComponent without a check, which Tick's guard makes possible.
void WeaponBehavior::SprintAnimation() {
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  // True while the player is getting up from prone and the camera has not yet reached standing
  // height; the weapon counts as raised during that time.
  const bool rising = walker.midPos < walker.standingCamHeight && walker.proneRisen;
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  const bool zoomShared = OptimizeCodeForPlayer::instance && OptimizeCodeForPlayer::instance->Zoom;
  const bool raised = canShoot || walker.hideWeapon || walker.crouched || rising || reloading || walker.cancelSprint;
  // sprintAnimState is true while the lowered pose is showing, so the two values differ when
  // nothing has to change. With raised true and the state true, the weapon is still shown lowered,
  // and the code goes on to raise it.
  if (raised != sprintAnimState) return;  // already showing the right pose
  sprintAnimState = !raised;
  // The new state is stored before this return, so a change made while Zoom is set plays no
  // animation and is not caught up on afterwards.
  if (zoomShared) return;
  if (AnimatorComponent) AnimatorComponent->SetTrigger(raised ? "SprintingReverse" : "Sprinting");
  if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = engine::Time::time;
}

// Decides in each tick whether the weapon is up, and leaves the answer in canShoot and
// sprintState. lowered reports the same decision to the caller. It relies on Tick having checked
// the walker and the player for null.
void WeaponBehavior::RaiseAndLowerGate(bool& lowered) {
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  Ironsights* sights = IronsightsComponent.get();
  const float now = engine::Time::time;
  // Called again in each tick while the weapon is up, so the time is stamped on the change from
  // lowered to raised alone. Without that test recoveryTime would keep moving forward and the
  // recovery after a sprint would not end.
  auto raise = [&] {
    if (!sprintState) {
      recoveryTime = now;
      sprintState = true;
    }
    canShoot = true;
  };
  auto lower = [&] {
    // Clearing this makes the next raise count as a change and stamp a new recoveryTime.
    sprintState = false;
    canShoot = false;
    lowered = true;
  };
  lowered = false;

  if (walker.hideWeapon) {
    CancelWeaponPull(false);
    hideAnimState = true;
    if (PlayerWeaponsComponent) {
      PlayerWeaponsComponent->pullGrenadeState = false;
      PlayerWeaponsComponent->grenadeThrownState = false;
      PlayerWeaponsComponent->offhandThrowActive = false;
    }
    // A hidden weapon is lowered just for a climb. Otherwise it keeps counting as raised, so
    // showing it again does not start a new sprint recovery.
    if (walker.lowerGunForClimb) {
      if (sights) sights->climbMove = IsMeleeWeapon() ? -1.4f : -0.4f;
      lower();
    } else {
      raise();
    }
    return;
  }

  // Plays the Ready animation once when the weapon comes back from being hidden. A frag grenade is
  // left out, and its hideAnimState stays set.
  if (hideAnimState && kind() != Kind::FragGrenade) {
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetTrigger("Ready");
    hideAnimState = false;
  }
  if (sights) sights->climbMove = 0;

  const bool reloading = sights && sights->reloading;
  const bool zoomedGun = FPSPlayerComponent->zoomed && !IsMeleeWeapon();
  const bool fireHeld = InputComponent && InputComponent->fireHold;
  // Any one of these keeps the weapon up, even when the player is sprinting or prone. A reload
  // does so unless sprintReload allows reloading on the run, and holding fire does so unless the
  // player is prone. What is left below is sprinting or being prone without any such reason.
  if ((!walker.sprintActive && !walker.prone) || (reloading && !walker.sprintReload) || walker.crouched ||
      zoomedGun || walker.cancelSprint || (!walker.grounded && walker.jumping) || walker.fallingDistance > 0.75f ||
      (fireHeld && !walker.prone)) {
    raise();
    sprintReloadState = false;
    return;
  }
  bool lowerNow;
  // Forward or backward input lowers the weapon when sprinting is forward only or the player is
  // moving. With forwardSprintOnly set and sideways input alone, a standing player keeps it up and
  // a prone one lowers it. A prone player who lies still can shoot.
  if (walker.inputY != 0) lowerNow = walker.forwardSprintOnly || walker.moving;
  else if (walker.moving && !walker.forwardSprintOnly) lowerNow = true;
  else lowerNow = walker.inputX != 0 && walker.prone;
  if (lowerNow) lower();
  else raise();
}

// The HUD is refreshed even while the game is paused; the mesh work is not. The roll is recomputed
// from its parts and applied as a difference from the mesh's present angle, so it does not build
// up from frame to frame.
void WeaponBehavior::LateTick() {
  UpdateAmmoHud(false);
  if (!(engine::Time::timeScale > 0 && engine::Time::deltaTime > 0 && engine::Time::smoothDeltaTime > 0)) return;
  if (!FPSPlayerComponent || !weaponMesh) return;
  const FPSPlayer& player = *FPSPlayerComponent;
  const float dt = engine::Time::smoothDeltaTime;

  float rollTarget = 0;
  // For the length of fireRate after a shot or swing the target stays 0, which lets the weapon
  // turn out of its block or backstab pose for the attack. After that the backstab roll takes
  // precedence over the block roll.
  if (engine::Time::time - shootStartTime >= fireRate) {
    if (zoomIsBlock && player.zoomed) rollTarget = player.canBackstab ? backstabRoll : blockRoll;
    else rollTarget = player.canBackstab ? backstabRoll : 0;
  }
  weapRollAmt = rollTarget;
  weapRollAmtSmoothed = engine::Mathf::SmoothDampAngle(weapRollAmtSmoothed, weapRollAmt, rollAngleVel, 0.1f,
                                                       engine::Mathf::Infinity, dt);
  const float inputX = FPSWalkerComponent ? FPSWalkerComponent->inputX : 0.0f;
  // Moves a fraction of the way to the input: 0.14 of the gap at a frame time of 0.02. The cap of
  // 1 prevents overshooting on long frames.
  strafeSmoothed += (inputX - strafeSmoothed) * std::min(7 * dt, 1.0f);

  const float side = IronsightsComponent ? IronsightsComponent->side : 0.0f;
  const float bobRoll = IronsightsComponent ? IronsightsComponent->weapAngleBobAmt.z : 0.0f;
  const float animRoll = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapAngleAnim.z : 0.0f;
  const float pivotRoll = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarg.z : 0.0f;
  // A missing component adds 0, so the sum works with any subset of them. With a side of 2 times a
  // rollSwayAmt of 1.5 and full strafe input times a strafeRoll of 2, and the rest at 0, the roll
  // is 3 - 2 = 1 degree.
  rollRot = initialRollAngle + weapRollAmtSmoothed + side * rollSwayAmt + pivotRoll - strafeSmoothed * strafeRoll -
            animRoll * bobRoll;

  engine::Transform* mesh = weaponMesh->transform();
  // Angles wrap at 360, so plain subtraction would give wrong turns: from 350 to 10 it yields
  // -340, while DeltaAngle yields 20.
  rollNeutralAngle = engine::Mathf::DeltaAngle(mesh->localEulerAngles().z, rollRot);

  // Rolling about the muzzle below can shift the mesh's position. While aiming this is drawn back
  // to the rest position, by at most 0.05 units per second; a weapon whose zoom is a block is left
  // out.
  if (player.zoomed && !zoomIsBlock) {
    mesh->SetLocalPosition(engine::MoveTowards(mesh->localPosition(), weaponMeshInitalPos, 0.05f * dt));
  }

  // Rolling around the muzzle keeps that point in place, so the barrel's end does not swing about
  // as the weapon tilts. With neither a muzzle flash nor a shot origin there is no point to turn
  // around, and the roll is not applied.
  engine::Transform* pivot = muzzleFlash ? muzzleFlash.get() : shotOrigin.get();
  if (!pivot) return;
  mesh->RotateAround(pivot->position(), mesh->forward(), rollNeutralAngle);
}

// A missing source or clip means silence, not an error, so callers can pass their references
// unchecked. The volume is set on the source itself and stays there after the call.
void WeaponBehavior::PlayOnce(engine::AudioSource* source, const engine::Ref<engine::AudioClip>& clip, float volume) {
  if (!source || !clip) return;
  source->volume = volume;
  source->PlayOneShot(clip);
}

// Ties string names to members. The strings do not follow a rename in C++, so code that uses a
// name, such as Invoke("Init") or StopCoroutine("Reload"), has to be changed together with the
// entry here.
KESTREL_COMPONENT(WeaponBehavior, Behaviour) {
  t.Field("ParentDuringMovement", &WeaponBehavior::ParentDuringMovement);
  t.Field("UnParentItDuringMovement", &WeaponBehavior::UnParentItDuringMovement);
  t.Field("NoSlowMoForThisWeapon", &WeaponBehavior::NoSlowMoForThisWeapon);
  t.Field("Pistol", &WeaponBehavior::Pistol);
  t.Field("DualPistol", &WeaponBehavior::DualPistol);
  t.Field("Rifle", &WeaponBehavior::Rifle);
  t.Field("SubMachineGun", &WeaponBehavior::SubMachineGun);
  t.Field("MachineGun", &WeaponBehavior::MachineGun);
  t.Field("playerWeapons", &WeaponBehavior::playerWeapons);
  t.Field("PlayerModelAnim", &WeaponBehavior::PlayerModelAnim);
  t.Field("tpPistolAnim", &WeaponBehavior::tpPistolAnim);
  t.Field("tpShotgunAnim", &WeaponBehavior::tpShotgunAnim);
  t.Field("tpBowAnim", &WeaponBehavior::tpBowAnim);
  // A value set here for playerObj or weaponObj is replaced by CacheCameraRig as soon as a
  // CameraControl is found.
  t.Field("playerObj", &WeaponBehavior::playerObj);
  t.Field("weaponObj", &WeaponBehavior::weaponObj);
  // CacheAmmoTexts does not read these two; it takes the objects of the same names from the
  // player.
  t.Field("ammoUiObj", &WeaponBehavior::ammoUiObj);
  t.Field("ammoUiObjShadow", &WeaponBehavior::ammoUiObjShadow);
  t.Field("AmmoText1", &WeaponBehavior::AmmoText1);
  t.Field("AmmoText2", &WeaponBehavior::AmmoText2);
  t.Field("myTransform", &WeaponBehavior::myTransform);
  t.Field("mainCamTransform", &WeaponBehavior::mainCamTransform);
  t.Field("FPSWalkerComponent", &WeaponBehavior::FPSWalkerComponent);
  t.Field("PlayerWeaponsComponent", &WeaponBehavior::PlayerWeaponsComponent);
  t.Field("IronsightsComponent", &WeaponBehavior::IronsightsComponent);
  t.Field("FPSPlayerComponent", &WeaponBehavior::FPSPlayerComponent);
  t.Field("InputComponent", &WeaponBehavior::InputComponent);
  t.Field("MouseLookComponent", &WeaponBehavior::MouseLookComponent);
  t.Field("WeaponEffectsComponent", &WeaponBehavior::WeaponEffectsComponent);
  t.Field("CameraControlComponent", &WeaponBehavior::CameraControlComponent);
  t.Field("WeaponPivotComponent", &WeaponBehavior::WeaponPivotComponent);
  t.Field("CamAndWeapAnimsComponent", &WeaponBehavior::CamAndWeapAnimsComponent);
  t.Field("PlayerCharacterComponent", &WeaponBehavior::PlayerCharacterComponent);
  t.Field("AnimatorComponent", &WeaponBehavior::AnimatorComponent);
  t.Field("WeaponAnimatorComponent", &WeaponBehavior::WeaponAnimatorComponent);
  t.Field("HandMeshAnimatorComponent", &WeaponBehavior::HandMeshAnimatorComponent);
  t.Field("CameraAnimatorComponent", &WeaponBehavior::CameraAnimatorComponent);
  t.Field("capsule", &WeaponBehavior::capsule);
  t.Field("weaponDropObj", &WeaponBehavior::weaponDropObj);
  t.Field("weaponMesh", &WeaponBehavior::weaponMesh);
  t.Field("HandMesh", &WeaponBehavior::HandMesh);
  t.Field("initialWeaponMeshScale", &WeaponBehavior::initialWeaponMeshScale);
  t.Field("thirdpersonState", &WeaponBehavior::thirdpersonState);
  t.Field("weaponMeshInitalPos", &WeaponBehavior::weaponMeshInitalPos);
  t.Field("haveWeapon", &WeaponBehavior::haveWeapon);
  t.Field("cycleSelect", &WeaponBehavior::cycleSelect);
  t.Field("droppable", &WeaponBehavior::droppable);
  t.Field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps);
  t.Field("weaponNumber", &WeaponBehavior::weaponNumber);
  // Holds the rounds in reserve. The loaded ones are in bulletsLeft, and the HUD adds the two
  // together.
  t.Field("ammo", &WeaponBehavior::ammo);
  t.Field("AmmoToRefil", &WeaponBehavior::AmmoToRefil);
  t.Field("bulletsLeft", &WeaponBehavior::bulletsLeft);
  t.Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
  t.Field("bulletsToReload", &WeaponBehavior::bulletsToReload);
  t.Field("maxAmmo", &WeaponBehavior::maxAmmo);
  t.Field("damage", &WeaponBehavior::damage);
  t.Field("damageAmt", &WeaponBehavior::damageAmt);
  t.Field("force", &WeaponBehavior::force);
  t.Field("range", &WeaponBehavior::range);
  t.Field("rangeAmt", &WeaponBehavior::rangeAmt);
  // Measured in seconds between shots, not in shots per second: 0.1 means ten shots a second, and
  // a larger value means a slower weapon.
  t.Field("fireRate", &WeaponBehavior::fireRate);
  t.Field("projectileCount", &WeaponBehavior::projectileCount);
  t.Field("hitCount", &WeaponBehavior::hitCount);
  t.Field("projectilePoolIndex", &WeaponBehavior::projectilePoolIndex);
  t.Field("projSpawnForward", &WeaponBehavior::projSpawnForward);
  t.Field("projectile", &WeaponBehavior::projectile);
  t.Field("projBody", &WeaponBehavior::projBody);
  t.Field("projectileForce", &WeaponBehavior::projectileForce);
  t.Field("pullProjectileForce", &WeaponBehavior::pullProjectileForce);
  t.Field("minimumProjForce", &WeaponBehavior::minimumProjForce);
  t.Field("projectileForceAmt", &WeaponBehavior::projectileForceAmt);
  t.Field("projRotUp", &WeaponBehavior::projRotUp);
  t.Field("projRotSide", &WeaponBehavior::projRotSide);
  t.Field("fireOnRelease", &WeaponBehavior::fireOnRelease);
  t.Field("fireOnReleaseState", &WeaponBehavior::fireOnReleaseState);
  t.Field("doReleaseFire", &WeaponBehavior::doReleaseFire);
  t.Field("doCamReleaseAnim1", &WeaponBehavior::doCamReleaseAnim1);
  t.Field("CamReleaseAnim1speed", &WeaponBehavior::CamReleaseAnim1speed);
  t.Field("doCamReleaseAnim2", &WeaponBehavior::doCamReleaseAnim2);
  t.Field("CamReleaseAnim2speed", &WeaponBehavior::CamReleaseAnim2speed);
  t.Field("doCamPullAnim1", &WeaponBehavior::doCamPullAnim1);
  t.Field("CamPullAnim1speed", &WeaponBehavior::CamPullAnim1speed);
  t.Field("doCamPullAnim2", &WeaponBehavior::doCamPullAnim2);
  t.Field("CamPullAnim2speed", &WeaponBehavior::CamPullAnim2speed);
  t.Field("useWeaponKick", &WeaponBehavior::useWeaponKick);
  t.Field("pullTime", &WeaponBehavior::pullTime);
  t.Field("pullTimer", &WeaponBehavior::pullTimer);
  t.Field("releaseTime", &WeaponBehavior::releaseTime);
  t.Field("releaseTimer", &WeaponBehavior::releaseTimer);
  t.Field("maxHoldTime", &WeaponBehavior::maxHoldTime);
  t.Field("fireHoldTimer", &WeaponBehavior::fireHoldTimer);
  t.Field("fireHoldMult", &WeaponBehavior::fireHoldMult);
  t.Field("pullBackAmt", &WeaponBehavior::pullBackAmt);
  t.Field("pullAnimState", &WeaponBehavior::pullAnimState);
  t.Field("releaseAnimState", &WeaponBehavior::releaseAnimState);
  t.Field("fuseTime", &WeaponBehavior::fuseTime);
  t.Field("fireModeSelectable", &WeaponBehavior::fireModeSelectable);
  t.Field("fireModeState", &WeaponBehavior::fireModeState);
  t.Field("semiAuto", &WeaponBehavior::semiAuto);
  t.Field("semiState", &WeaponBehavior::semiState);
  t.Field("automacticWeapon", &WeaponBehavior::automacticWeapon);
  t.Field("burstFire", &WeaponBehavior::burstFire);
  t.Field("burstAndAuto", &WeaponBehavior::burstAndAuto);
  t.Field("burstShots", &WeaponBehavior::burstShots);
  t.Field("burstState", &WeaponBehavior::burstState);
  t.Field("burstShotsFired", &WeaponBehavior::burstShotsFired);
  t.Field("burstHold", &WeaponBehavior::burstHold);
  t.Field("silentShots", &WeaponBehavior::silentShots);
  // Init overwrites this with the silentShots value of an armed weapon, so the starting count is
  // remembered.
  t.Field("initialSilentShots", &WeaponBehavior::initialSilentShots);
  t.Field("fireableUnderwater", &WeaponBehavior::fireableUnderwater);
  t.Field("waterFireState", &WeaponBehavior::waterFireState);
  t.Field("unarmed", &WeaponBehavior::unarmed);
  t.Field("doReload", &WeaponBehavior::doReload);
  t.Field("nonReloadWeapon", &WeaponBehavior::nonReloadWeapon);
  t.Field("swingSide", &WeaponBehavior::swingSide);
  t.Field("shootStartTime", &WeaponBehavior::shootStartTime);
  t.Field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
  t.Field("showZoomedCrosshair", &WeaponBehavior::showZoomedCrosshair);
  t.Field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay);
  t.Field("tpMeleeSwingDelay", &WeaponBehavior::tpMeleeSwingDelay);
  t.Field("offhandMeleeAttack", &WeaponBehavior::offhandMeleeAttack);
  t.Field("meleeAttackTime", &WeaponBehavior::meleeAttackTime);
  t.Field("offhandMeleeDelay", &WeaponBehavior::offhandMeleeDelay);
  t.Field("offhandMeleeRange", &WeaponBehavior::offhandMeleeRange);
  t.Field("offhandMeleeDamage", &WeaponBehavior::offhandMeleeDamage);
  t.Field("allowDownwardMelee", &WeaponBehavior::allowDownwardMelee);
  t.Field("meleeIfNoAmmo", &WeaponBehavior::meleeIfNoAmmo);
  t.Field("lastMeleeTime", &WeaponBehavior::lastMeleeTime);
  t.Field("meleeBlendState", &WeaponBehavior::meleeBlendState);
  t.Field("meleeActive", &WeaponBehavior::meleeActive);
  t.Field("verticalDZUpper", &WeaponBehavior::verticalDZUpper);
  t.Field("verticalDZLower", &WeaponBehavior::verticalDZLower);
  t.Field("horizontalDZ", &WeaponBehavior::horizontalDZ);
  t.Field("canZoom", &WeaponBehavior::canZoom);
  // Changes what zooming does in LateTick: blockRoll is applied while zoomed, and the mesh is not
  // drawn back to its rest position.
  t.Field("zoomIsBlock", &WeaponBehavior::zoomIsBlock);
  t.Field("canJumpZoom", &WeaponBehavior::canJumpZoom);
  t.Field("hitCancelsBlock", &WeaponBehavior::hitCancelsBlock);
  t.Field("slomoBackstab", &WeaponBehavior::slomoBackstab);
  t.Field("blockDefenseAmt", &WeaponBehavior::blockDefenseAmt);
  t.Field("blockCoverage", &WeaponBehavior::blockCoverage);
  t.Field("onlyBlockMelee", &WeaponBehavior::onlyBlockMelee);
  t.Field("shootFromBlock", &WeaponBehavior::shootFromBlock);
  t.Field("zoomFOV", &WeaponBehavior::zoomFOV);
  t.Field("zoomFOVTp", &WeaponBehavior::zoomFOVTp);
  t.Field("zoomFOVDz", &WeaponBehavior::zoomFOVDz);
  t.Field("zoomSensitivity", &WeaponBehavior::zoomSensitivity);
  t.Field("fpZoomForTp", &WeaponBehavior::fpZoomForTp);
  t.Field("dropWillDupe", &WeaponBehavior::dropWillDupe);
  t.Field("unzoomXPosition", &WeaponBehavior::unzoomXPosition);
  t.Field("unzoomYPosition", &WeaponBehavior::unzoomYPosition);
  t.Field("unzoomZPosition", &WeaponBehavior::unzoomZPosition);
  t.Field("zoomXPosition", &WeaponBehavior::zoomXPosition);
  t.Field("zoomYPosition", &WeaponBehavior::zoomYPosition);
  t.Field("zoomZPosition", &WeaponBehavior::zoomZPosition);
  t.Field("blockRoll", &WeaponBehavior::blockRoll);
  t.Field("backstabXPosition", &WeaponBehavior::backstabXPosition);
  t.Field("backstabYPosition", &WeaponBehavior::backstabYPosition);
  t.Field("backstabZPosition", &WeaponBehavior::backstabZPosition);
  t.Field("backstabRoll", &WeaponBehavior::backstabRoll);
  t.Field("weapRollAmt", &WeaponBehavior::weapRollAmt);
  t.Field("crouchWalkYPosition", &WeaponBehavior::crouchWalkYPosition);
  t.Field("crouchYPosition", &WeaponBehavior::crouchYPosition);
  t.Field("crouchXPosition", &WeaponBehavior::crouchXPosition);
  t.Field("walkYPosition", &WeaponBehavior::walkYPosition);
  t.Field("sprintXPosition", &WeaponBehavior::sprintXPosition);
  t.Field("sprintYPosition", &WeaponBehavior::sprintYPosition);
  t.Field("sprintZPosition", &WeaponBehavior::sprintZPosition);
  t.Field("swayAmountUnzoomed", &WeaponBehavior::swayAmountUnzoomed);
  t.Field("swayAmountZoomed", &WeaponBehavior::swayAmountZoomed);
  t.Field("idleSwayAmt", &WeaponBehavior::idleSwayAmt);
  t.Field("swimIdleSwayAmt", &WeaponBehavior::swimIdleSwayAmt);
  t.Field("zoomIdleSwayAmt", &WeaponBehavior::zoomIdleSwayAmt);
  t.Field("rollSwayAmt", &WeaponBehavior::rollSwayAmt);
  t.Field("strafeRoll", &WeaponBehavior::strafeRoll);
  t.Field("strafeSideUnzoom", &WeaponBehavior::strafeSideUnzoom);
  t.Field("strafeSideZoom", &WeaponBehavior::strafeSideZoom);
  t.Field("strafeSideSprint", &WeaponBehavior::strafeSideSprint);
  t.Field("tpSwingTimeL", &WeaponBehavior::tpSwingTimeL);
  t.Field("tpSwingTimeR", &WeaponBehavior::tpSwingTimeR);
  t.Field("tpWeaponAnimType", &WeaponBehavior::tpWeaponAnimType);
  // Speed kept by the roll smoothing between frames. It is working state, not a setting, as are
  // the smoothed values that follow.
  t.Field("rollAngleVel", &WeaponBehavior::rollAngleVel);
  t.Field("weapRollAmtSmoothed", &WeaponBehavior::weapRollAmtSmoothed);
  t.Field("strafeSmoothed", &WeaponBehavior::strafeSmoothed);
  t.Field("rollRot", &WeaponBehavior::rollRot);
  t.Field("rollNeutralAngle", &WeaponBehavior::rollNeutralAngle);
  t.Field("initialRollAngle", &WeaponBehavior::initialRollAngle);
  t.Field("walkBobAngles", &WeaponBehavior::walkBobAngles);
  t.Field("walkBobPosition", &WeaponBehavior::walkBobPosition);
  t.Field("sprintBobAngles", &WeaponBehavior::sprintBobAngles);
  t.Field("sprintBobPosition", &WeaponBehavior::sprintBobPosition);
  t.Field("zoomBobAngles", &WeaponBehavior::zoomBobAngles);
  t.Field("zoomBobPosition", &WeaponBehavior::zoomBobPosition);
  t.Field("crouchBobAngles", &WeaponBehavior::crouchBobAngles);
  t.Field("crouchBobPosition", &WeaponBehavior::crouchBobPosition);
  t.Field("proneBobAngles", &WeaponBehavior::proneBobAngles);
  t.Field("proneBobPosition", &WeaponBehavior::proneBobPosition);
  t.Field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim);
  t.Field("verticalWeapon", &WeaponBehavior::verticalWeapon);
  t.Field("hideAnimState", &WeaponBehavior::hideAnimState);
  t.Field("tpUseShotgunAnims", &WeaponBehavior::tpUseShotgunAnims);
  t.Field("tpOffhandMeleeIsBash", &WeaponBehavior::tpOffhandMeleeIsBash);
  t.Field("bulletMask", &WeaponBehavior::bulletMask);
  // Derived from bulletMask in Init for an armed weapon, so a value entered here is replaced.
  t.Field("liquidMask", &WeaponBehavior::liquidMask);
  t.Field("gunAngleVel", &WeaponBehavior::gunAngleVel);
  // This is the setting; gunAngles is the current pose that eases toward it and is overwritten
  // while the weapon runs.
  t.Field("gunAnglesTarget", &WeaponBehavior::gunAnglesTarget);
  t.Field("gunAngles", &WeaponBehavior::gunAngles);
  t.Field("canShoot", &WeaponBehavior::canShoot);
  t.Field("shooting", &WeaponBehavior::shooting);
  // These two flags have opposite senses: sprintAnimState is true while the weapon is shown
  // lowered, sprintState is true while the gate holds it raised.
  t.Field("sprintAnimState", &WeaponBehavior::sprintAnimState);
  t.Field("sprintState", &WeaponBehavior::sprintState);
  t.Field("recoveryTime", &WeaponBehavior::recoveryTime);
  t.Field("horizontal", &WeaponBehavior::horizontal);
  t.Field("vertical", &WeaponBehavior::vertical);
  t.Field("bulletsNeeded", &WeaponBehavior::bulletsNeeded);
  t.Field("bulletsReloaded", &WeaponBehavior::bulletsReloaded);
  t.Field("reloadTime", &WeaponBehavior::reloadTime);
  t.Field("reloadStartTime", &WeaponBehavior::reloadStartTime);
  t.Field("reloadState", &WeaponBehavior::reloadState);
  t.Field("sprintReloadState", &WeaponBehavior::sprintReloadState);
  t.Field("reloadEndTime", &WeaponBehavior::reloadEndTime);
  t.Field("readyTime", &WeaponBehavior::readyTime);
  t.Field("offhandThrowReadyMod", &WeaponBehavior::offhandThrowReadyMod);
  // The working value in use. It is computed from readyTime on a draw or in third person, so
  // readyTime is the one to tune.
  t.Field("readyTimeAmt", &WeaponBehavior::readyTimeAmt);
  t.Field("isOffhandThrow", &WeaponBehavior::isOffhandThrow);
  t.Field("recoveryTimeAmt", &WeaponBehavior::recoveryTimeAmt);
  t.Field("startTime", &WeaponBehavior::startTime);
  t.Field("reloadLastTime", &WeaponBehavior::reloadLastTime);
  t.Field("reloadLastStartTime", &WeaponBehavior::reloadLastStartTime);
  t.Field("lastReload", &WeaponBehavior::lastReload);
  t.Field("cantFireState", &WeaponBehavior::cantFireState);
  t.Field("shotOrigin", &WeaponBehavior::shotOrigin);
  t.Field("origin", &WeaponBehavior::origin);
  t.Field("direction", &WeaponBehavior::direction);
  t.Field("shotOriginDist", &WeaponBehavior::shotOriginDist);
  t.Field("weaponLookDirection", &WeaponBehavior::weaponLookDirection);
  t.Field("lookDirection", &WeaponBehavior::lookDirection);
  t.Field("muzzleFlash", &WeaponBehavior::muzzleFlash);
  // Init picks this from the projectile count and the fire mode, which replaces a value set here
  // on an armed weapon.
  t.Field("muzzleFlashReduction", &WeaponBehavior::muzzleFlashReduction);
  t.Field("muzzleFlashColor", &WeaponBehavior::muzzleFlashColor);
  t.Field("muzzleLightObj", &WeaponBehavior::muzzleLightObj);
  t.Field("muzzleLightDelay", &WeaponBehavior::muzzleLightDelay);
  t.Field("muzzleLightReduction", &WeaponBehavior::muzzleLightReduction);
  t.Field("FPmuzzleRenderer", &WeaponBehavior::FPmuzzleRenderer);
  t.Field("TPmuzzleRenderer", &WeaponBehavior::TPmuzzleRenderer);
  t.Field("muzzleRendererComponent", &WeaponBehavior::muzzleRendererComponent);
  t.Field("muzzleLightComponent", &WeaponBehavior::muzzleLightComponent);
  t.Field("muzzleSmokeComponent", &WeaponBehavior::muzzleSmokeComponent);
  t.Field("thirdPersonSmokePos", &WeaponBehavior::thirdPersonSmokePos);
  t.Field("fireActive", &WeaponBehavior::fireActive);
  t.Field("muzzActive", &WeaponBehavior::muzzActive);
  t.Field("disableFiring", &WeaponBehavior::disableFiring);
  t.Field("useBarrelSmoke", &WeaponBehavior::useBarrelSmoke);
  t.Field("barrelSmokeShots", &WeaponBehavior::barrelSmokeShots);
  t.Field("smokeForward", &WeaponBehavior::smokeForward);
  t.Field("barrelSmokeParticles", &WeaponBehavior::barrelSmokeParticles);
  t.Field("barrelSmokeOffset", &WeaponBehavior::barrelSmokeOffset);
  t.Field("bulletsJustFired", &WeaponBehavior::bulletsJustFired);
  t.Field("emitBarrelSmoke", &WeaponBehavior::emitBarrelSmoke);
  t.Field("barrelSmokeTime", &WeaponBehavior::barrelSmokeTime);
  t.Field("barrelSmokeDuration", &WeaponBehavior::barrelSmokeDuration);
  t.Field("barrelSmokeActive", &WeaponBehavior::barrelSmokeActive);
  t.Field("useMuzzleSmoke", &WeaponBehavior::useMuzzleSmoke);
  t.Field("muzzleSmokeParticles", &WeaponBehavior::muzzleSmokeParticles);
  t.Field("muzzleSmokeOffset", &WeaponBehavior::muzzleSmokeOffset);
  t.Field("muzzleSmokeColor", &WeaponBehavior::muzzleSmokeColor);
  t.Field("muzzleSmokeAlpha", &WeaponBehavior::muzzleSmokeAlpha);
  t.Field("useTracers", &WeaponBehavior::useTracers);
  t.Field("tracerOffset", &WeaponBehavior::tracerOffset);
  t.Field("tracerDist", &WeaponBehavior::tracerDist);
  t.Field("tracerSwimDist", &WeaponBehavior::tracerSwimDist);
  t.Field("tracerDistTp", &WeaponBehavior::tracerDistTp);
  t.Field("tracerOrigin", &WeaponBehavior::tracerOrigin);
  t.Field("shadeWeapon", &WeaponBehavior::shadeWeapon);
  t.Field("manualShadingMode", &WeaponBehavior::manualShadingMode);
  t.Field("shaded", &WeaponBehavior::shaded);
  t.Field("sunLightObj", &WeaponBehavior::sunLightObj);
  t.Field("litPos", &WeaponBehavior::litPos);
  t.Field("ignoreMeshShading", &WeaponBehavior::ignoreMeshShading);
  t.Field("meshRenderers", &WeaponBehavior::meshRenderers);
  t.Field("updateInterval", &WeaponBehavior::updateInterval);
  t.Field("lastUpdate", &WeaponBehavior::lastUpdate);
  // Taken over from PlayerWeapons in Init when that component exists, so weapons share one shade
  // colour.
  t.Field("shadeColor", &WeaponBehavior::shadeColor);
  t.Field("smoothedColor", &WeaponBehavior::smoothedColor);
  t.Field("initSpec", &WeaponBehavior::initSpec);
  t.Field("smoothedSpec", &WeaponBehavior::smoothedSpec);
  t.Field("shotSpread", &WeaponBehavior::shotSpread);
  t.Field("shotSpreadAmt", &WeaponBehavior::shotSpreadAmt);
  t.Field("kickRotation", &WeaponBehavior::kickRotation);
  t.Field("kickUp", &WeaponBehavior::kickUp);
  t.Field("kickSide", &WeaponBehavior::kickSide);
  t.Field("kickRoll", &WeaponBehavior::kickRoll);
  t.Field("kickRollState", &WeaponBehavior::kickRollState);
  t.Field("kickUpAmt", &WeaponBehavior::kickUpAmt);
  t.Field("kickSideAmt", &WeaponBehavior::kickSideAmt);
  t.Field("kickRollAmt", &WeaponBehavior::kickRollAmt);
  t.Field("kickBackAmtUnzoom", &WeaponBehavior::kickBackAmtUnzoom);
  t.Field("kickBackAmtZoom", &WeaponBehavior::kickBackAmtZoom);
  t.Field("useViewClimb", &WeaponBehavior::useViewClimb);
  t.Field("viewClimbUp", &WeaponBehavior::viewClimbUp);
  t.Field("viewClimbSide", &WeaponBehavior::viewClimbSide);
  t.Field("viewClimbRight", &WeaponBehavior::viewClimbRight);
  t.Field("useRecoilIncrease", &WeaponBehavior::useRecoilIncrease);
  t.Field("shotsBeforeRecoil", &WeaponBehavior::shotsBeforeRecoil);
  t.Field("viewKickIncrease", &WeaponBehavior::viewKickIncrease);
  t.Field("aimDirRecoilIncrease", &WeaponBehavior::aimDirRecoilIncrease);
  t.Field("randZkick", &WeaponBehavior::randZkick);
  t.Field("spawnShell", &WeaponBehavior::spawnShell);
  t.Field("shellRBPoolIndex", &WeaponBehavior::shellRBPoolIndex);
  t.Field("shell", &WeaponBehavior::shell);
  t.Field("shell2", &WeaponBehavior::shell2);
  t.Field("shellEjectDirection", &WeaponBehavior::shellEjectDirection);
  t.Field("shellEjectPosition", &WeaponBehavior::shellEjectPosition);
  t.Field("shellEjectPositionZoom", &WeaponBehavior::shellEjectPositionZoom);
  t.Field("shellEjectPositionTP", &WeaponBehavior::shellEjectPositionTP);
  t.Field("shellEjectPos", &WeaponBehavior::shellEjectPos);
  t.Field("shellScale", &WeaponBehavior::shellScale);
  t.Field("shellEjectDelay", &WeaponBehavior::shellEjectDelay);
  t.Field("shellForce", &WeaponBehavior::shellForce);
  t.Field("shellUp", &WeaponBehavior::shellUp);
  t.Field("shellSide", &WeaponBehavior::shellSide);
  t.Field("shellForward", &WeaponBehavior::shellForward);
  t.Field("shellRotateUp", &WeaponBehavior::shellRotateUp);
  t.Field("shellRotateSide", &WeaponBehavior::shellRotateSide);
  t.Field("shellDuration", &WeaponBehavior::shellDuration);
  // The order of the entries carries meaning, as CacheAudio hands out the sources by index.
  t.Field("aSources", &WeaponBehavior::aSources);
  t.Field("firefx", &WeaponBehavior::firefx);
  t.Field("otherfx", &WeaponBehavior::otherfx);
  t.Field("fireSnd", &WeaponBehavior::fireSnd);
  t.Field("meleeSnd", &WeaponBehavior::meleeSnd);
  t.Field("fireVol", &WeaponBehavior::fireVol);
  t.Field("reloadSnd", &WeaponBehavior::reloadSnd);
  t.Field("reloadLastSnd", &WeaponBehavior::reloadLastSnd);
  t.Field("noammoSnd", &WeaponBehavior::noammoSnd);
  t.Field("readySnd", &WeaponBehavior::readySnd);
  t.Field("pullSnd", &WeaponBehavior::pullSnd);
  t.Field("blockSound", &WeaponBehavior::blockSound);
  t.Field("nextFireTime", &WeaponBehavior::nextFireTime);
  t.Field("schedulingTime", &WeaponBehavior::schedulingTime);
  t.Field("lastFireTime", &WeaponBehavior::lastFireTime);
  // Reset to fireRate by InitializeWeapon, so a separate value set here does not survive drawing
  // the weapon.
  t.Field("firingPauseMinimumTime", &WeaponBehavior::firingPauseMinimumTime);
  t.Field("autoFireAsource1", &WeaponBehavior::autoFireAsource1);
  t.Field("autoFireAsource2", &WeaponBehavior::autoFireAsource2);
  t.Field("curAutofireAsource", &WeaponBehavior::curAutofireAsource);
  // The pitch at normal game speed; Tick multiplies it by the time scale before giving it to the
  // sources.
  t.Field("firePitch", &WeaponBehavior::firePitch);
  t.Field("time", &WeaponBehavior::time);
  t.Field("oldTime", &WeaponBehavior::oldTime);
  t.Field("oldTimeChecked", &WeaponBehavior::oldTimeChecked);
  t.Field("audioDisabled", &WeaponBehavior::audioDisabled);
  t.Field("fireStartClip", &WeaponBehavior::fireStartClip);
  t.Field("fireLoopClip", &WeaponBehavior::fireLoopClip);
  t.Field("fireEndClip", &WeaponBehavior::fireEndClip);
  t.Field("oneShotAudioSource", &WeaponBehavior::oneShotAudioSource);
  t.Field("loopAudioSource", &WeaponBehavior::loopAudioSource);
  t.Field("isAutoLooping", &WeaponBehavior::isAutoLooping);
  t.Field("hasStartedFire", &WeaponBehavior::hasStartedFire);
  t.Field("fireSndM1GrandFinalRoundSound", &WeaponBehavior::fireSndM1GrandFinalRoundSound);
  t.Field("useLight", &WeaponBehavior::useLight);
  t.Field("lightBaseObj", &WeaponBehavior::lightBaseObj);
  t.Field("flipLightFacing", &WeaponBehavior::flipLightFacing);
  t.Field("lightOnState", &WeaponBehavior::lightOnState);
  t.Field("useZoomSwitch", &WeaponBehavior::useZoomSwitch);
  t.Field("lightOn", &WeaponBehavior::lightOn);
  t.Field("lightConeMesh", &WeaponBehavior::lightConeMesh);
  t.Field("spot", &WeaponBehavior::spot);
  t.Field("point", &WeaponBehavior::point);
  t.Field("pointRange2Cam", &WeaponBehavior::pointRange2Cam);
  t.Field("pointRange1Cam", &WeaponBehavior::pointRange1Cam);
  t.Field("DualGun_MuzzleRightPos", &WeaponBehavior::DualGun_MuzzleRightPos);
  t.Field("DualGun_MuzzleLeftPos", &WeaponBehavior::DualGun_MuzzleLeftPos);
  t.Field("DualGun_ShellLeftPos", &WeaponBehavior::DualGun_ShellLeftPos);
  t.Field("DualGun_ShellRightPos", &WeaponBehavior::DualGun_ShellRightPos);
  t.Field("DualGun_LeftMuzzleLightPos", &WeaponBehavior::DualGun_LeftMuzzleLightPos);
  t.Field("DualGun_RightMuzzleRightPos", &WeaponBehavior::DualGun_RightMuzzleRightPos);
  t.Field("RevolverBullet", &WeaponBehavior::RevolverBullet);
  t.Field("HMG2Barrel", &WeaponBehavior::HMG2Barrel);
  t.Field("Rocket", &WeaponBehavior::Rocket);
  t.Field("ShootgunBullet", &WeaponBehavior::ShootgunBullet);
  t.Field("shellPos", &WeaponBehavior::shellPos);
  t.Field("clip", &WeaponBehavior::clip);
  // When true, Start leaves the weapon alone, and Init has to be called from elsewhere before Tick
  // can do its work.
  t.Field("AddressableWeapon", &WeaponBehavior::AddressableWeapon);
  t.Field("ZoomFirePosition", &WeaponBehavior::ZoomFirePosition);
  t.Field("WeaponZoomPos", &WeaponBehavior::WeaponZoomPos);
  t.Field("GunInterior", &WeaponBehavior::GunInterior);
  t.Field("GunInteriorCamera", &WeaponBehavior::GunInteriorCamera);
  t.Field("OnlyOnceStartTimeline", &WeaponBehavior::OnlyOnceStartTimeline);
  t.Field("Num", &WeaponBehavior::Num);
  t.Field("Grenade", &WeaponBehavior::Grenade);

  // Init has to stay registered under exactly this name, because Start asks for it by string.
  t.Method("Init", &WeaponBehavior::Init);
  t.Method("InitializeWeapon", &WeaponBehavior::InitializeWeapon);
  t.Method("Fire", &WeaponBehavior::Fire);
  // The same holds for Reload, which InitializeWeapon stops by this name when weapons are
  // switched.
  t.Method("Reload", &WeaponBehavior::Reload);
  t.Method("CheckForReload", &WeaponBehavior::CheckForReload);
  t.Method("CancelWeaponPull", &WeaponBehavior::CancelWeaponPull);
  t.Method("ReloadSound", &WeaponBehavior::ReloadSound);
  t.Method("ReloadOnce", &WeaponBehavior::ReloadOnce);
  t.Method("ReloadLast", &WeaponBehavior::ReloadLast);
  t.Method("DeativeUnderstanding", &WeaponBehavior::DeativeUnderstanding);
  t.Method("DeactiveWatchAddButtonObj", &WeaponBehavior::DeactiveWatchAddButtonObj);
  t.Method("FireOneShot", &WeaponBehavior::FireOneShot);
  t.Method("MuzzFlash", &WeaponBehavior::MuzzFlash);
  t.Method("BarrelSmoke", &WeaponBehavior::BarrelSmoke);
  t.Method("SpawnShell", &WeaponBehavior::SpawnShell);
  t.Method("PlayerAltAutoFireSources", &WeaponBehavior::PlayerAltAutoFireSources);
  t.Method("StartLoopAfterDelay", &WeaponBehavior::StartLoopAfterDelay);
  t.Method("StopAutomaticSound", &WeaponBehavior::StopAutomaticSound);
  t.Method("RemoveFromDogSigth", &WeaponBehavior::RemoveFromDogSigth);
  t.Method("ActiveRocket", &WeaponBehavior::ActiveRocket);
  t.Method("DeactiveRocket", &WeaponBehavior::DeactiveRocket);
  t.Method("DeactiveHMG2", &WeaponBehavior::DeactiveHMG2);
  t.Method("ActiveBulletShell", &WeaponBehavior::ActiveBulletShell);
  t.Method("DeactiveBulletShell", &WeaponBehavior::DeactiveBulletShell);
  t.Method("RevolverBulletActive", &WeaponBehavior::RevolverBulletActive);
  t.Method("GrenadeLauncherBulletActive", &WeaponBehavior::GrenadeLauncherBulletActive);
  t.Method("Revolver2BulletActive", &WeaponBehavior::Revolver2BulletActive);
  t.Method("ejectclip", &WeaponBehavior::ejectclip);
  t.Method("CodeWhichRunBefore_GUNINTERIOR", &WeaponBehavior::CodeWhichRunBefore_GUNINTERIOR);
  t.Method("GunInterior_When_SlowMooStart", &WeaponBehavior::GunInterior_When_SlowMooStart);
  t.Method("CameraNearClippingPlane_Increase", &WeaponBehavior::CameraNearClippingPlane_Increase);
  t.Method("CameraNearClippingPlaneDegrease", &WeaponBehavior::CameraNearClippingPlaneDegrease);
  t.Method("SlowTime", &WeaponBehavior::SlowTime);
  t.Method("NormalTime", &WeaponBehavior::NormalTime);
  t.Method("GunInterior_After_SlowMooStart", &WeaponBehavior::GunInterior_After_SlowMooStart);
}

}  // namespace game
