/*
 * Runs the first-person player's health, damage, aiming, crosshair, use ray and death. Init
 * gathers the components and HUD widgets that the per-frame code then dereferences, so it has to
 * get past its early return before Tick or LateTick runs. Tick settles time scale and zoom first,
 * then the crosshair that depends on them, and casts the use ray last; LateTick then writes the
 * health texts and places the crosshair. ApplyDamage and HealPlayer change the hit points, and
 * death ends in a level fade. The zoom flags and the last ray hit are shared by nearly all of
 * these steps.
 */
#include "game/player/FPSPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ai/AIR.h"
#include "game/ai/Healing.h"
#include "game/ai/LocationDamage.h"
#include "game/ai/NPCRegistry.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/ButtonController.h"
#include "game/missions/HackSystem.h"
#include "game/missions/TutorialHandling.h"
#include "game/missions/bombPlanting.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/CameraShake.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HealthPickup.h"
#include "game/player/HudHelpers.h"
#include "game/player/InputControl.h"
#include "game/player/LevelLoadFade.h"
#include "game/player/MovePlayerAndCamera.h"
#include "game/player/PainFade.h"
#include "game/player/SmoothMouseLook.h"
#include "game/sniper/Gun.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponPickup2.h"
#include "game/weapons/WeaponPivot.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Points at the player whose Init ran last.
engine::Ref<FPSPlayer> FPSPlayer::Instance;

KESTREL_STATICS(FPSPlayer) { FPSPlayer::Instance = nullptr; }

namespace {

// The run's story: each hit the player takes (healing is not damage).
void ReportDamage(float amount, float left) {
  if (!engine::GameEvents::Listening()) return;  // drowning hurts often; unwatched, build nothing
  engine::GameEvent("damage",
                    "player took " + engine::ToString(amount) + " damage, " + engine::ToString(left) + " hit points left",
                    {{"amount", amount}, {"hitPoints", left}});
}

const Color kOpaqueBlack{0, 0, 0, 1};
// Shared by Die and RestartMap; the opening fade in Init has its own length of 1.5.
constexpr float kDeathFadeLength = 1.2f;

// Kick offsets never fall between -50 and 50, except 0.
int KickOffset(int v) {
  // For example 30 becomes 50 and -7 becomes -50, while 0 and 73 come back unchanged.
  if (v >= 1 && v <= 49) return 50;
  if (v <= -1 && v >= -49) return -50;
  return v;
}

}  // namespace

// Instance is set before the early return, so code that finds a player through it may meet one
// whose camera, walker and HUD references were not filled in here.
void FPSPlayer::Init() {
  Instance = this;

  if (removeBlueprintRoot) {
    if (engine::Transform* root = transform()->parent()) {
      // The children, this player among them, are let go first, since destroying the root would
      // otherwise destroy them with it.
      root->DetachChildren();
      engine::Destroy(root->gameObject());
    }
  }

  // The sniper rig has its own player, and only a level scene has the camera this player needs.
  if (Gun::Instance || !TempGameManager::Instance || !TempGameManager::Instance->CamObj) return;

  CamObj = TempGameManager::Instance->CamObj;
  mainCamTransform = CamObj->transform();
  myTransform = transform();
  IronsightsComponent = GetComponent<Ironsights>();
  InputComponent = GetComponent<InputControl>();
  FPSWalkerComponent = GetComponent<FPSRigidBodyWalker>();
  // The mouse look is searched for on the camera's parent, not on the camera, and stays as it was
  // when the camera has no parent.
  if (engine::Transform* pivot = mainCamTransform->parent()) {
    MouseLookComponent = pivot->gameObject()->GetComponent<SmoothMouseLook>();
  }
  CameraControlComponent = CamObj->GetComponent<CameraControl>();
  if (CameraControlComponent) weaponObj = CameraControlComponent->weaponObj;
  if (weaponObj) {
    WeaponEffectsComponent = weaponObj->GetComponent<WeaponEffects>();
    PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
  }

  // Pain flash: the fade keeps the authored colour of its image.
  if (painFadeObj) {
    // The object is on only while its parts are fetched. It ends up hidden, and ApplyDamage shows
    // it again at the first visible hit.
    painFadeObj->SetActive(true);
    painFadeComponent = painFadeObj->GetComponent<PainFade>();
    engine::Image* flash = painFadeObj->GetComponent<engine::Image>();
    if (painFadeComponent) painFadeComponent->painImageComponent = flash;
    if (flash) PainColor = flash->color;
    painFadeObj->SetActive(false);
  }

  ShowIfPresent(canvasObj, true);

  // The authored list serves only as a switch: if it has entries, it is rebuilt from the audio
  // sources on this object. There must be at least two of them, the first for general sounds and
  // the second for the hit marker, so their order on the object matters.
  if (!aSources.empty()) {
    aSources.clear();
    for (engine::AudioSource* s : gameObject()->GetComponents<engine::AudioSource>()) aSources.emplace_back(s);
    otherfx = aSources.at(0);
    hitmarkfx = aSources.at(1);
    otherfx->spatialBlend = 0;
    hitmarkfx->spatialBlend = 0;
  }

  engine::Time::timeScale = 1;
  // Tick multiplies this step by the time scale, so it has to be the step that belongs to normal
  // speed.
  initialFixedTime = engine::Time::fixedDeltaTime;
  usePressTime = 0;
  useReleaseTime = -8;

  engine::Physics::IgnoreLayerCollision(11, 12);
  engine::Physics::IgnoreLayerCollision(12, 12);
  // Layer 8 stops colliding with each of these five layers; the two lines above do the same for
  // layer 11 against 12 and for layer 12 against itself.
  for (int layer : {2, 13, 12, 11, 10}) engine::Physics::IgnoreLayerCollision(8, layer);

  if (levelLoadFadeObj) {
    levelLoadFadeRef = levelLoadFadeObj->GetComponent<LevelLoadFade>();
    if (levelLoadFadeRef) {
      // The fade gets its own object and image before it is started, so that it has both at hand
      // from its first step.
      levelLoadFadeRef->LevelLoadFadeobj = levelLoadFadeObj;
      levelLoadFadeRef->fadeImage = levelLoadFadeObj->GetComponent<engine::Image>();
      levelLoadFadeRef->FadeAndLoadLevel(kOpaqueBlack, 1.5f, true);
    }
  }

  ShowIfPresent(helpGuiObj, showHelpText);
  ShowIfPresent(helpGuiObjShadow, showHelpText);
  if (crosshairUiObj) {
    crosshairUiImage = crosshairUiObj->GetComponent<engine::Image>();
    crosshairUiRect = crosshairUiObj->GetComponent<engine::RectTransform>();
    if (crosshairUiImage) crosshairUiImage->sprite = aimingReticle;
  }
  if (hitmarkerUiObj) {
    hitmarkerUiImage = hitmarkerUiObj->GetComponent<engine::Image>();
    hitmarkerUiRect = hitmarkerUiObj->GetComponent<engine::RectTransform>();
    if (hitmarkerUiImage) {
      hitmarkerUiImage->sprite = hitmarkerReticle;
      hitmarkerUiImage->SetEnabled(false);
    }
  }
  pickupReticleColor.a = 0.95f;
  // The authored colour must be read before the else branch below overwrites the image, because
  // Tick takes the normal crosshair alpha from it.
  if (crosshairUiImage) initialReticleColor = crosshairUiImage->color;
  if (crosshairEnabled) {
    reticleColor.a = initialReticleColor.a;
    if (hitmarkerUiImage) hitmarkerUiImage->color = hitmarkerColor;
  } else {
    reticleColor.a = 0;
    if (crosshairUiImage) crosshairUiImage->color = reticleColor;
    if (hitmarkerUiImage) hitmarkerUiImage->color = reticleColor;
  }

  if (healthUiObj) HealthText = healthUiObj->GetComponent<engine::Text>();
  if (healthUiObjShadow) HealthText2 = healthUiObjShadow->GetComponent<engine::Text>();
  if (!showHealth) {
    ShowIfPresent(healthUiObj, false);
    ShowIfPresent(healthUiObjShadow, false);
  }
  if (hungerUiObj) HungerText = hungerUiObj->GetComponent<engine::Text>();
  if (hungerUiObjShadow) HungerText2 = hungerUiObjShadow->GetComponent<engine::Text>();
  if (thirstUiObj) ThirstText = thirstUiObj->GetComponent<engine::Text>();
  if (thirstUiObjShadow) ThirstText2 = thirstUiObjShadow->GetComponent<engine::Text>();
  for (auto* t : {HungerText.get(), HungerText2.get()})
    if (t) t->text = engine::ToString(hungerPoints);
  for (auto* t : {ThirstText.get(), ThirstText2.get()})
    if (t) t->text = engine::ToString(thirstPoints);
  ShowIfPresent(hungerUiObj, usePlayerHunger);
  ShowIfPresent(hungerUiObjShadow, usePlayerHunger);
  ShowIfPresent(thirstUiObj, usePlayerThirst);
  ShowIfPresent(thirstUiObjShadow, usePlayerThirst);

  // The wave and warm-up labels belong to game type 2 alone; with any other stored value all four
  // are hidden.
  const bool waves = engine::PlayerPrefs::GetInt("Game Type") == 2;
  ShowIfPresent(waveUiObj, waves);
  ShowIfPresent(waveUiObjShadow, waves);
  ShowIfPresent(warmupUiObj, waves);
  ShowIfPresent(warmupUiObjShadow, waves);

  // Sprint starts switched on, so the first press of RunOrWalk turns it off.
  if (InputComponent) InputComponent->sprintHold = true;
}

// ---- per-frame actions ----

namespace {

// Children 0..5 of a prompt panel are the six weapon icons; exactly one shows.
void ShowIcon(const engine::Ref<GameObject>& prompt, int panel, int icon) {
  // The panel is itself a child of the prompt and needs at least six children of its own.
  engine::Transform* icons = prompt->transform()->GetChild(panel);
  for (int i = 0; i < 6; ++i) icons->GetChild(i)->gameObject()->SetActive(i == icon);
}

// One row ties a weapon number to its label and to two icon methods: plain for a weapon the player
// lacks, owned for one already carried. The methods are kept as member pointers, so
// ShowWeaponPrompt can choose one and call it on the player.
struct PickupIcon {
  int weaponNumber;
  const char* name;
  void (FPSPlayer::*plain)();
  void (FPSPlayer::*owned)();
};

// Number 10, for instance, writes STG and calls RifleActive, or RifleActiveMac when the weapon is
// owned. A pickup whose number has no row here still gets the prompt, but with the icon and label
// that were there before.
const PickupIcon kPickupIcons[] = {
    {5, "K98", &FPSPlayer::QKActive, &FPSPlayer::QKActiveMac},
    {6, "MP 40", &FPSPlayer::AKActive, &FPSPlayer::AKActiveMac},
    {10, "STG", &FPSPlayer::RifleActive, &FPSPlayer::RifleActiveMac},
    {3, "LUGER", &FPSPlayer::SigActive, &FPSPlayer::SigActiveMac},
    {20, "ARISAKA", &FPSPlayer::ArisakaActive, &FPSPlayer::ArisakaActiveMac},
    {21, "TYPE 100", &FPSPlayer::Type100Active, &FPSPlayer::Type100ActiveMac},
};

// Leaves the text on screen; the caller has to arrange for DisableText, which UseRay does with a
// delay of 2.
void SetPickUpText(const std::string& text) {
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud || !hud->PickUpText) return;
  hud->PickUpText->SetActive(true);
  if (auto* label = hud->PickUpText->GetComponent<engine::Text>()) label->text = text;
}

// Nothing to plant at: the planting bar empties and hides.
void HidePlantingBar() {
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud || !hud->PlantingBombBar) return;
  if (auto* bar = hud->PlantingBombBar->GetComponent<engine::Image>()) bar->SetFillAmount(0);
  hud->PlantingBombBar->SetActive(false);
}

// Acts on the beam of the planting spot that UseRay stored last, and does nothing until one has
// been stored.
void SetBombBeamActive(bool active) {
  ButtonController* hud = ButtonController::Instance.get();
  if (hud && hud->BombBeemObj) hud->BombBeemObj->SetActive(active);
}

}  // namespace

// With true, as when the zoom input is pressed again, the crosshair, the camera setting and the
// button colour return to normal as well. With false, as on release or prone movement, only the
// zoom flags are cleared. isZoomedBeforeReload has to be cleared along with zoomed, or step 6 of
// Tick would copy it back and restore the zoom.
void FPSPlayer::ZoomOut(bool restoreCrosshair) {
  zoomed = false;
  isZoomedBeforeReload = false;
  if (OptimizeCodeForPlayer::instance) OptimizeCodeForPlayer::instance->Zoom = false;
  if (!restoreCrosshair) return;
  crosshairEnabled = true;
  if (auto* camera = CamObj->GetComponent<engine::Camera>()) camera->usePhysicalProperties = true;
  SetZoomButtonColour(Color{1, 1, 1, 1});
}

// The counterpart of ZoomOut(true). It ends any sprint and puts both the weapon and the view
// animation into their idle state before the flags are set. A current weapon must exist.
void FPSPlayer::ZoomIn() {
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  walker.sprintActive = false;
  walker.cancelSprint = true;
  WeaponBehavior& weapon = *PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
  if (weapon.AnimatorComponent) weapon.AnimatorComponent->SetTrigger("IdleForward");
  if (engine::Animator* bob = IronsightsComponent->CamAndWeapAnimator.get()) {
    bob->SetBool("Walking", false);
    bob->SetBool("Sprinting", false);
    bob->SetBool("Idle", true);
  }
  zoomed = true;
  isZoomedBeforeReload = true;
  if (OptimizeCodeForPlayer::instance) OptimizeCodeForPlayer::instance->Zoom = true;
  if (auto* camera = CamObj->GetComponent<engine::Camera>()) camera->usePhysicalProperties = false;
  crosshairEnabled = false;
  SetZoomButtonColour(Color{1, 0, 0, 1});
}

// The order of the steps matters. Steps 2 to 4 decide whether the player is zoomed, steps 6 and 7
// draw the crosshair from that, and step 10 must follow the use ray. The walker, input, sights,
// weapons, camera control and current weapon are dereferenced at the top, so all of them must be
// set.
void FPSPlayer::Tick() {
  const float now = engine::Time::time;
  const float dt = engine::Time::deltaTime;
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  InputControl& input = *InputComponent;
  Ironsights& sights = *IronsightsComponent;
  PlayerWeapons& armoury = *PlayerWeaponsComponent;
  WeaponBehavior& weapon = *armoury.CurrentWeaponBehaviorComponent;
  CameraControl& rig = *CameraControlComponent;

  // 1. Ease a slowed time scale back to 1 (or down to bullet-time speed), with the physics step.
  if (allowBulletTime) {
    float timeScale = engine::Time::timeScale;
    // Sounds slow down and speed up together with the game.
    if (otherfx) otherfx->pitch = timeScale;
    if (hitmarkfx) hitmarkfx->pitch = timeScale;
    // A time scale of 0 is left alone, so a paused game is not eased back into motion, and
    // RestartMap's value of 1 is likewise kept while restarting.
    if (timeScale > 0 && !restarting) {
      // Without the step length of start-up the physics would stop.
      if (initialFixedTime > 0) engine::Time::fixedDeltaTime = initialFixedTime * timeScale;
      if (bulletTimeActive) {
        // bullettimefxstate remembers that the entry sound has been played, so it sounds once per
        // slowdown, and the exit branch below likewise runs once.
        if (!bullettimefxstate) {
          if (otherfx && enterBulletTimeFx) otherfx->PlayOneShot(enterBulletTimeFx, 1.0f);
          bullettimefxstate = true;
        }
        // The scale changes by at most 3 per unit of delta time: with dt at 0.02 a step is 0.06,
        // so from 1 it goes to 0.94, then 0.88, and stops exactly at bulletTimeSpeed.
        timeScale = engine::Mathf::MoveTowards(timeScale, bulletTimeSpeed, 3 * dt);
      } else {
        if (bullettimefxstate) {
          if (otherfx && exitBulletTimeFx) otherfx->PlayOneShot(exitBulletTimeFx, 1.0f);
          walker.moveSpeedMult = 1;
          bullettimefxstate = false;
        }
        // Within 0.05 of normal the scale snaps to 1: 0.9 is still eased, 0.96 jumps. A scale
        // above 1 makes the difference negative and so snaps back at once.
        if (1 - std::fabs(timeScale) > 0.05f) {
          timeScale = engine::Mathf::MoveTowards(timeScale, 1, 3 * dt);
        } else {
          timeScale = 1;
        }
      }
      engine::Time::timeScale = timeScale;
    }
  }
  const float timeScale = engine::Time::timeScale;

  // 2. Zoom delay by the sights' zoom mode.
  switch (sights.zoomMode) {
    case Ironsights::zoomType::hold: zoomDelay = 0; break;
    case Ironsights::zoomType::toggle: zoomDelay = 999; break;
    case Ironsights::zoomType::both: zoomDelay = 0.4f; break;
  }

  // 3. Aiming down the sights.
  const bool viewZoomed = zoomed || (OptimizeCodeForPlayer::instance && OptimizeCodeForPlayer::instance->Zoom);
  // When one of these conditions fails, the code below acts as if the input had been released,
  // even if it is still held. Once a reload is over, an input that was held throughout therefore
  // counts as a fresh press.
  const bool canAim = weapon.canZoom && !blockState && !sights.reloading && !walker.hideWeapon;
  if (input.zoomHold && canAim) {
    // zoomStartState and zoomEndState turn the held input into single press and release events;
    // each branch runs once and re-arms the other.
    if (!zoomStartState) {
      zoomStart = now;
      zoomStartState = true;
      zoomEndState = false;
      if (zoomEnd - now < zoomDelay * timeScale) {
        if (viewZoomed) {
          ZoomOut(true);
        } else {
          ZoomIn();
        }
      }
    }
  } else {
    // After a blocked hit, blockState keeps canAim false until the zoom input is let go, which is
    // noticed here.
    if (!input.zoomHold) blockState = false;
    if (!zoomEndState) {
      zoomEnd = now;
      zoomEndState = true;
      zoomStartState = false;
      // With zoom mode both at normal speed, a press at 10.0 released at 10.2 lasted 0.2, which is
      // not above 0.4, so the zoom stays. Released at 10.6 it ends. The limit shrinks with the
      // time scale: at 0.5 it is 0.2.
      if (now - zoomStart > zoomDelay * timeScale) ZoomOut(false);
    }
  }

  // 4. Moving while prone ends the zoom.
  if (walker.proneMove) {
    // Both flags are set as if the input had been released. If it is still held, step 3 zooms in
    // again on the next frame and this step cancels it again, for as long as the prone movement
    // lasts.
    zoomStartState = false;
    zoomEndState = true;
    ZoomOut(false);
    // zoomBtnState lets the stop time be written once per zoom, since writing it every frame would
    // keep pushing back the wait in step 6.
    if (!zoomBtnState) {
      zoomStopTime = now;
      zoomBtnState = true;
    }
  } else if (zoomed) {
    zoomBtnState = false;
  } else if (!zoomBtnState) {
    zoomStopTime = now;
    zoomBtnState = true;
  }

  // 5.
  UpdateHitmarker();

  // 6. Crosshair visibility.
  if ((!sights.reloading && (!zoomed || (dzAiming && !weapon.zoomIsBlock) || weapon.showZoomedCrosshair)) ||
      rig.thirdPersonActive) {
    // Brings back a zoom that was interrupted while isZoomedBeforeReload stayed set. Code that
    // wants to end a zoom for good must therefore clear both flags, as clearing zoomed alone is
    // undone here.
    zoomed = isZoomedBeforeReload;
    // A reload counts as done once the clip holds the number of rounds to reload, or once its
    // duration has passed since it began.
    const bool reloadDone = weapon.bulletsPerClip == weapon.bulletsToReload ||
                            weapon.reloadLastStartTime + weapon.reloadLastTime < now;
    // The crosshair waits 0.2 after the zoom ended: with zoomStopTime at 12.0 it returns after
    // 12.2.
    if (reloadDone && now > zoomStopTime + 0.2f && !crosshairVisibleState) {
      if (crosshairUiImage) crosshairUiImage->SetEnabled(true);
      crosshairVisibleState = true;
    }
  } else if ((weapon.meleeSwingDelay == 0 || weapon.zoomIsBlock) && !weapon.unarmed && crosshairVisibleState) {
    if (crosshairUiImage) crosshairUiImage->SetEnabled(false);
    crosshairVisibleState = false;
  }

  // 7. Crosshair alpha.
  float alpha = 0;
  if (crosshairEnabled && weapon.showAimingCrosshair) {
    const WeaponPivot* pivot = WeaponPivotComponent.get();
    // With deadzone zooming the alpha depends on the view: third person and sway leading use the
    // authored alpha, a zoomed view uses 1, and otherwise it stays 0.
    if (pivot && pivot->deadzoneZooming) {
      if (rig.thirdPersonActive) {
        alpha = initialReticleColor.a;
      } else if (zoomed) {
        alpha = 1;
      } else if (pivot->swayLeadingMode) {
        alpha = initialReticleColor.a;
      }
    } else {
      alpha = pivot && pivot->deadzoneLooking ? 1 : initialReticleColor.a;
    }
  }
  reticleColor.a = alpha;
  if (crosshairUiImage) crosshairUiImage->color = reticleColor;

  // 8. Use button edges.
  if (!input.useHold) {
    if (useState) {
      useReleaseTime = now;
      useState = false;
    }
    pressButtonUpState = false;
  } else if (!useState) {
    usePressTime = now;
    // This frame's use ray has not been cast yet, so hit still holds what an earlier UseRay or
    // LateTick left in it.
    objToPickup = hit.collider;
    useState = true;
  }

  // 9. The use ray.
  const bool busy = sights.reloading || weapon.lastReload || armoury.switching || walker.holdingObject ||
                    (walker.canRun && walker.inputY != 0) || now <= walker.sprintStopTime + 0.4f;
  if (!busy) UseRay(now);

  // 10. Use actions fire on the first frame of a press.
  pickUpBtnState = !input.useHold;
}

// There are three outcomes. If nothing is struck, the prompts are cleared and a press may send
// followers to a spot. A Usable object is handled by the first matching component. Anything else
// clears the prompts, and on layer 13 a press may command an NPC.
void FPSPlayer::UseRay(float now) {
  FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  InputControl& input = *InputComponent;
  WeaponBehavior& weapon = *PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
  const bool thirdPerson = CameraControlComponent->thirdPersonActive;
  const Vector3 camPosition = mainCamTransform->position();

  bool struck = false;
  // The ray is cast in first person only, so in third person the code goes on as if nothing had
  // been struck, which still allows follower commands.
  if (!thirdPerson && useRayCheck.Usable(weapon.weaponLookDirection)) {
    struck = engine::Physics::Raycast(camPosition, weapon.weaponLookDirection, hit,
                                      reachDistance + walker.playerHeightMod, rayMask);
  } else {
    // A stale hit must not survive, because Tick's press step and PickupWeaponButton read it
    // later.
    hit = engine::RaycastHit{};  // no ray this frame, so nothing is aimed at
  }

  if (!struck) {
    ShowIfPresent(WeaponPickUpObj, false);
    HidePlantingBar();
    SetBombBeamActive(true);
    // Commanding the followers to a spot on the ground.
    if (now > moveCommandedTime + 0.5f) {
      const Vector3 commandDir = thirdPerson ? mainCamTransform->forward() : weapon.weaponLookDirection;
      if (commandRayCheck.Usable(commandDir) && engine::Physics::Raycast(camPosition, commandDir, hit2, 500, rayMask)) {
        // Only surfaces on layers 10 and 0 accept a move order; anything else in the way makes the
        // press do nothing.
        const int layer = hit2.collider->gameObject()->layer;
        // Followers exist only where an NPC has registered them.
        if ((layer == 10 || layer == 0) && pickUpBtnState && input.useHold && NPCRegistryComponent) {
          NPCRegistryComponent->MoveFolowingNpcs(hit2.point);
          moveCommandedTime = now;
          pickUpBtnState = false;
        }
      }
    }
    return;
  }

  engine::Collider* collider = hit.collider.get();
  GameObject* target = collider->gameObject();
  // The order of the checks decides when an object carries several of these components. Hacking,
  // planting and healing are called on each frame the ray rests on their object, while use marks
  // the objects to be picked up or activated at once.
  if (target->CompareTag("Usable")) {
    bool use = false;
    if (target->GetComponent<AmmoPickup>()) {
      SetPickUpText("Ammo Pickup");
      Invoke("DisableText", 2);
      use = true;
    } else if (target->GetComponent<HealthPickup>()) {
      SetPickUpText("Health Pickup");
      Invoke("DisableText", 2);
      use = true;
    } else if (HackSystem* terminal = target->GetComponent<HackSystem>()) {
      terminal->Hacking();
    } else if (bombPlanting* spot = target->GetComponent<bombPlanting>()) {
      // The beam is the spot's third child. It is stored before planting runs, so that
      // SetBombBeamActive can switch it once the player looks elsewhere.
      if (ButtonController::Instance) ButtonController::Instance->BombBeemObj = spot->transform()->GetChild(2)->gameObject();
      spot->PlantBombProcess();
    } else if (Healing* hostage = target->GetComponent<Healing>()) {
      hostage->HealingProcess();
    } else if (WeaponPickup2* pickup = target->GetComponent<WeaponPickup2>()) {
      ShowWeaponPrompt(*pickup);
    } else {
      use = true;
    }
    // Aiming is enough to get here, as the use button is not consulted. The player is passed along
    // with PickUpItem, and the pending press is then wiped so that it does not count for a second
    // object.
    if (use) {
      collider->SendMessageUpwards("PickUpItem", engine::Value(gameObject()));
      collider->SendMessageUpwards("ActivateObject");
      pickUpBtnState = false;
      walker.cancelSprint = true;
      usePressTime = -8;
      objToPickup = nullptr;
    }
    return;
  }

  ShowIfPresent(WeaponPickUpObj, false);
  HidePlantingBar();
  SetBombBeamActive(false);
  objToPickup = nullptr;
  // Layer 13 is the only one on which an NPC is looked for. The ray may strike a body part rather
  // than the NPC's own object, in which case LocationDamage leads to the AIR it belongs to.
  if (target->layer != 13) return;
  AIR* npc = target->GetComponent<AIR>();
  if (!npc) {
    if (LocationDamage* part = target->GetComponent<LocationDamage>()) npc = part->AIComponent.get();
    else return;
  }
  AIComponent = npc;
  // That link can be empty, hence the null check. Only an enabled NPC of faction 1 that follows on
  // use takes the command, once per press.
  if (npc && npc->factionNum == 1 && npc->followOnUse && npc->enabled() && pickUpBtnState && input.useHold) {
    npc->CommandNPC();
    pickUpBtnState = false;
    walker.cancelSprint = true;
  }
}

// Relies on the prompt's layout: child 0 is the panel for a weapon not owned, child 1 the label
// and child 3 the panel for an owned one. PlayerWeapons::Instance must exist.
void FPSPlayer::ShowWeaponPrompt(const WeaponPickup2& pickup) {
  const int number = pickup.weaponNumber;
  const auto& slots = PlayerWeapons::Instance->weaponOrder;
  // A number past the slot table is a weapon the player cannot own yet.
  bool owned = false;
  // With 15 slots, number 20 fails the range check and stays not owned; an empty slot gives the
  // same answer.
  if (number >= 0 && number < static_cast<int>(slots.size()) && slots[number]) {
    const WeaponBehavior* slot = slots[number]->GetComponent<WeaponBehavior>();
    owned = slot && slot->haveWeapon;
  }
  WeaponPickUpObj->transform()->GetChild(3)->gameObject()->SetActive(owned);
  WeaponPickUpObj->transform()->GetChild(0)->gameObject()->SetActive(!owned);
  for (const PickupIcon& icon : kPickupIcons) {
    if (icon.weaponNumber != number) continue;
    (this->*(owned ? icon.owned : icon.plain))();
    if (auto* label = WeaponPickUpObj->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()) {
      label->text = icon.name;
    }
  }
  // Shown last, so the prompt does not appear before its panel, icon and label have been chosen.
  WeaponPickUpObj->SetActive(true);
}

// A hit at 5.0 shows the marker until 5.3. hitMarkerState keeps the sound from repeating on every
// frame of that span, and UpdateHitTime clears it so that a second hit inside the span sounds
// again.
void FPSPlayer::UpdateHitmarker() {
  const float now = engine::Time::time;
  if (now < hitTime + 0.3f) {
    const WeaponBehavior* weapon = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get();
    // Melee weapons and melee strikes give no marker and no sound.
    const bool melee = weapon && (weapon->meleeSwingDelay != 0 || weapon->meleeActive);
    if (!hitMarkerState && !melee) {
      if (hitmarkerUiImage) hitmarkerUiImage->SetEnabled(true);
      if (hitmarkfx && hitMarker) hitmarkfx->PlayOneShot(hitMarker, 1.0f);
      hitMarkerState = true;
    }
  } else {
    hitMarkerState = false;
    if (hitmarkerUiImage) hitmarkerUiImage->SetEnabled(false);
  }
}

// Runs the crosshair placement after the health texts. The position is in viewport coordinates,
// where 0.5, 0.5 is the middle of the screen, and it stays there unless deadzone aiming or
// raycastCrosshair asks for the spot the weapon points at.
void FPSPlayer::LateTick() {
  ShowHealth();
  if (!MouseLookComponent->dzAiming && !raycastCrosshair) {
    camCrosshairPos = Vector3{0.5f, 0.5f, 0};
  } else if (WeaponBehavior* weapon = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get()) {
    const engine::Camera* camera = CamObj->GetComponent<engine::Camera>();
    if (!weapon->unarmed && crosshairRayCheck.Usable(weapon->weaponLookDirection) &&
        engine::Physics::Raycast(mainCamTransform->position(), weapon->weaponLookDirection, hit, 100, rayMask)) {
      camCrosshairPos = camera->WorldToViewportPoint(hit.point);
    } else if (weapon->unarmed) {
      camCrosshairPos = Vector3{0.5f, 0.5f, 0};
    } else {
      // Nothing lies in range, so a point 200 ahead of the weapon stands for where it aims.
      camCrosshairPos = camera->WorldToViewportPoint(
          weapon->origin + WeaponPivotComponent->childTransform->forward() * 200.0f);
    }
  }
  const engine::Vector2 anchor{camCrosshairPos.x, camCrosshairPos.y};
  for (engine::RectTransform* rect : {crosshairUiRect.get(), hitmarkerUiRect.get()}) {
    if (!rect) continue;
    // Setting both anchors to one point ties the widget to that spot, since anchors are fractions
    // of the parent just as viewport coordinates are fractions of the view.
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
  }
  hitmarkerColor.a = 0.7f;
  if (hitmarkerUiImage) hitmarkerUiImage->color = hitmarkerColor;
}

// In these twelve methods the first number is the panel, 0 for a weapon not owned and 3 for an
// owned one, and the second is the icon, which has the same position in both panels.
void FPSPlayer::QKActive() { ShowIcon(WeaponPickUpObj, 0, 0); }
void FPSPlayer::AKActive() { ShowIcon(WeaponPickUpObj, 0, 1); }
void FPSPlayer::RifleActive() { ShowIcon(WeaponPickUpObj, 0, 2); }
void FPSPlayer::SigActive() { ShowIcon(WeaponPickUpObj, 0, 3); }
void FPSPlayer::ArisakaActive() { ShowIcon(WeaponPickUpObj, 0, 4); }
void FPSPlayer::Type100Active() { ShowIcon(WeaponPickUpObj, 0, 5); }
void FPSPlayer::QKActiveMac() { ShowIcon(WeaponPickUpObj, 3, 0); }
void FPSPlayer::AKActiveMac() { ShowIcon(WeaponPickUpObj, 3, 1); }
void FPSPlayer::RifleActiveMac() { ShowIcon(WeaponPickUpObj, 3, 2); }
void FPSPlayer::SigActiveMac() { ShowIcon(WeaponPickUpObj, 3, 3); }
void FPSPlayer::ArisakaActiveMac() { ShowIcon(WeaponPickUpObj, 3, 4); }
void FPSPlayer::Type100ActiveMac() { ShowIcon(WeaponPickUpObj, 3, 5); }

// First completes the walk and run step of the tutorial if it is waiting, then toggles sprint
// whether or not there is a tutorial.
void FPSPlayer::RunOrWalk() {
  if (TutorialHandling* tutorial = TutorialHandling::Instance.get(); tutorial && tutorial->WalkRun) {
    tutorial->DeactiveAllButtons();
    // Cleared at once, so further presses only toggle sprint unless the tutorial sets the flag
    // again.
    tutorial->WalkRun = false;
    tutorial->DogAttackButton = true;
    tutorial->OnlyOnceTrue();
    MovePlayerAndCamera::Instance->MovePlayer1 = true;
    tutorial->TutorialObjs.at(12)->SetActive(false);
    GameObject* runHint = tutorial->TutorialObjs.at(11).get();
    if (auto* button = runHint->GetComponent<engine::Button>()) {
      button->colors.normalColor = Color{1, 1, 1, 0};
      button->interactable = false;
    }
    runHint->SetActive(false);
  }
  ButtonController* hud = ButtonController::Instance.get();
  // A missing HUD gives a null button, so the checks below also guard the reads of the HUD's
  // textures.
  engine::Image* runButton = hud ? hud->RunButtonObj.get() : nullptr;
  InputControl& input = *InputComponent;
  if (input.sprintHold) {
    // The sprite is the opposite of the new state: switching sprint off shows RunTexture,
    // switching it on shows WalkTexture.
    if (runButton) runButton->sprite = hud->RunTexture;
    input.sprintHold = false;
  } else {
    if (runButton) runButton->sprite = hud->WalkTexture;
    input.sprintHold = true;
  }
}

// Takes the weapon found by the latest ray, so it works only while hit still refers to the pickup;
// with no collider it does nothing.
void FPSPlayer::PickupWeaponButton() {
  try {
    if (!hit.collider) return;
    if (WeaponPickup2* pickup = hit.collider->GetComponent<WeaponPickup2>()) {
      pickup->PickUpItem();
      WeaponPickUpObj->SetActive(false);
    }
  } catch (const std::exception&) {
    // The prompt's button must never take the HUD down with it.
  }
}

void FPSPlayer::DisableText() {
  ButtonController* hud = ButtonController::Instance.get();
  if (hud && hud->PickUpText) hud->PickUpText->SetActive(false);
}

// Called by ApplyDamage after it has found a blocking weapon, so WeaponBehaviorComponent is
// dereferenced unchecked. The sound plays even when there are no particles.
void FPSPlayer::PlayBlockEffects() {
  WeaponBehavior& weapon = *WeaponBehaviorComponent;
  if (otherfx && weapon.blockSound) otherfx->PlayOneShot(weapon.blockSound, 1.0f);
  if (!blockParticles) return;
  const Vector3 camForward = mainCamTransform->forward();
  if (!CameraControlComponent->thirdPersonActive) {
    // In first person the distances held by the camera control are added, so the sparks appear
    // that much further ahead. In third person they start from the player instead, raised by 0.5.
    blockParticles->transform()->SetPosition(
        mainCamTransform->position() +
        camForward * (blockParticlesPos + CameraControlComponent->zoomDistance + CameraControlComponent->currentDistance));
  } else {
    blockParticles->transform()->SetPosition(myTransform->position() + camForward * blockParticlesPos +
                                             myTransform->up() * 0.5f);
  }
  for (engine::ParticleSystem* ps : blockParticles->GetComponentsInChildren<engine::ParticleSystem>()) {
    // The rate over time is used as the size of a single burst: a rate of 20 emits 20 particles at
    // once.
    ps->Emit(engine::Mathf::RoundToInt(ps->emission.rateOverTime.constant));
  }
}

// Works in a fixed order: block, subtract, health bar, pain flash, pain sound, view kick, block
// state, death check. A successful block lowers damage first, so the later steps work with the
// reduced amount.
void FPSPlayer::ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack) {
  // Someone already down takes no further hits, and the value is pulled back to 0. During a revive
  // the hit goes through, so the check at the end can offer the revive again or finish the player.
  if (hitPoints < 1 && !isReviving) {
    hitPoints = 0;
    return;
  }

  const float now = engine::Time::time;
  WeaponBehavior* weapon = WeaponBehaviorComponent.get();

  // Blocking needs a known attacker, so damage without one, such as that from HealPlayer, is not
  // blocked. It is also refused until the weapon's fire rate has passed since its last shot or
  // swing.
  if (attacker && weapon && weapon->zoomIsBlock && weapon->blockDefenseAmt > 0 && zoomed &&
      (!weapon->onlyBlockMelee || isMeleeAttack) && now > weapon->shootStartTime + weapon->fireRate) {
    const Vector3 direction = engine::Normalized(attacker->position() - myTransform->position());
    // Despite the name this is a cosine, not an angle: 1 is straight ahead, 0 is to the side and
    // -1 behind. A blockCoverage of 0.5 thus covers 60 degrees to each side.
    blockAngle = engine::Dot(direction, myTransform->forward());
    if (blockAngle > weapon->blockCoverage) {
      PlayBlockEffects();  // a fault here abandons the rest of the hit
      blockState = true;
      // A hit of 40 with a defence of 0.75 leaves 10.
      damage *= 1 - weapon->blockDefenseAmt;
    }
  }

  timeLastDamaged = now;
  // An invulnerable player loses nothing but still gets the flash, the sound and the kick.
  if (!invulnerable) hitPoints -= damage;
  if (damage > 0) ReportDamage(invulnerable ? 0 : damage, hitPoints);

  // Without the HUD holder there is no bar and no refill buttons to update.
  ButtonController* hud = ButtonController::Instance.get();
  engine::Slider* bar = hud && hud->HealthbarObj ? hud->HealthbarObj->GetComponent<engine::Slider>() : nullptr;
  if (bar) {
    bar->SetValue(engine::Mathf::Round(hitPoints));  // halves to even
    // The rounded bar value decides, so 40.4 points already count as low. At 0 the button shown
    // just above is hidden again.
    if (bar->value() <= 40) {
      ShowIfPresent(hud->WatchAddButtonObj, false);
      ShowIfPresent(hud->EarnGrenadeButtonObj, false);
      if (hud->EarnHealth_ButtonShow) ShowIfPresent(hud->EarnHealthButtonObj, true);
      if (bar->value() <= 0 && hud->EarnHealth_ButtonShow) ShowIfPresent(hud->EarnHealthButtonObj, false);
    }
  }

  if (!blockState && engine::PlayerPrefs::GetInt("Blood") != 0) {
    painFadeColor = PainColor;
    // Each flash is up to 0.1 more opaque than the authored colour, so repeated hits look slightly
    // different.
    painFadeColor.a = PainColor.a + engine::Random::Range(0.0f, 1.0f) * 0.1f;
    // The object must be active before the check below, as its component would otherwise not count
    // as active and the fade would not start.
    if (painFadeObj) painFadeObj->SetActive(true);
    if (painFadeComponent && painFadeComponent->isActiveAndEnabled()) {
      painFadeComponent->StartCoroutine(painFadeComponent->FadeIn(painFadeColor, 0.75f));
    }
  }

  // Pain sounds are spaced by a random 0.5 to 0.75, so rapid hits do not pile up. The timer moves
  // only when a sound was really played.
  if (gotHitTimer < now) {
    engine::AudioClip* pain = nullptr;
    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath) {
      pain = painDrown.get();
    } else if (!blockState && painBig && painLittle) {
      // The loud cry comes with fewer than 40 points left or a hit above 30, measured after any
      // block.
      pain = (hitPoints < 40 || damage > 30) ? painBig.get() : painLittle.get();
    }
    if (pain && otherfx) {
      otherfx->PlayOneShot(pain, 1.0f);
      gotHitTimer = now + engine::Random::Range(0.5f, 0.75f);
    }
  }

  if (CameraControlComponent && !CameraControlComponent->thirdPersonActive) {
    const Vector3 euler = mainCamTransform->localEulerAngles();
    const int pitchKick = KickOffset(engine::Random::Range(100, -100));
    const int yawKick = KickOffset(engine::Random::Range(100, -100));
    // The target is 50 or more degrees away on each axis, or 0, and the view turns only a small
    // part of the way towards it.
    const engine::Quaternion target = engine::Euler(euler.x - pitchKick, euler.y - yawKick, euler.z);
    // With painScreenKickAmt at 20, a hit of 10 gives 10 / 200 = 0.05, about 3 degrees towards a
    // target 60 degrees off. Zooming cuts that to a third, a block sets it to 0.025, and the clamp
    // stops heavy hits at 0.15.
    float kick = damage / (painScreenKickAmt * 10);
    if (zoomed && weapon && !weapon->zoomIsBlock) kick /= 3;
    if (blockState) kick = 0.025f;
    kick = std::clamp(kick, 0.0f, 0.15f);
    mainCamTransform->SetLocalRotation(engine::Slerp(mainCamTransform->localRotation(), target, kick));
  }

  // Applies to every hit taken with a blocking weapon, blocked or not. If hits cancel the block,
  // both zoom flags go, and blockState after a blocked hit keeps aiming off until the input is
  // released. Otherwise blockState is cleared so that blocking can carry on.
  if (weapon && weapon->zoomIsBlock) {
    if (weapon->hitCancelsBlock) {
      zoomed = false;
      isZoomedBeforeReload = false;
      if (OptimizeCodeForPlayer::instance) OptimizeCodeForPlayer::instance->Zoom = false;
    } else {
      blockState = false;
    }
  }

  if (hitPoints < 1) {
    if (ReviveObj) {
      ReviveObj->SetActive(true);
    } else if (isReviving) {
      // No revive offer in this scene: the player dies as if the offer had been declined.
      isReviving = false;
      DieFunction();
    }
  }
}

// Hit points are written from many places (hits, heals, the revive offer, rewarded heals): the
// health texts read them after every frame, as the bar would show them, never below 0.
void FPSPlayer::ShowHealth() {
  // 37.6 shows as 38 and -12 as 0; the upper bound keeps the conversion to int in range.
  const float points = std::clamp(engine::Mathf::Round(hitPoints), 0.0f, 1e6f);
  const std::string shown = std::to_string(static_cast<int>(points));
  for (engine::Text* text : {HealthText.get(), HealthText2.get()}) {
    // The text is written only when it changes, which spares the label needless updates.
    if (text && text->text != shown) text->text = shown;
  }
}

// A negative amount is a loss. For hunger and thirst it is subtracted quietly; otherwise it goes
// through ApplyDamage with its sounds and effects. The dead are not healed unless they are
// reviving.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
  if (hitPoints < 1 && !isReviving) return;
  if (hitPoints + healAmt > maximumHitPoints) {
    hitPoints = maximumHitPoints;
  } else if (healAmt < 0 && !isHungryThirsty) {
    ApplyDamage(-healAmt, nullptr, false);
  } else {
    hitPoints += healAmt;
  }
  // 100 is a hard ceiling, even when maximumHitPoints is set higher.
  if (hitPoints > 100) hitPoints = 100;
}

// Sent as a message rather than called directly, so Die must keep its name.
void FPSPlayer::DieFunction() { gameObject()->SendMessage("Die"); }

void FPSPlayer::Die() {
  if (CameraShake::Instance) CameraShake::Instance->DisableCameraShake = true;
  // Lets Tick ease the time scale back to normal instead of leaving the death in slow motion.
  bulletTimeActive = false;
  if (otherfx) {
    if (FPSWalkerComponent && FPSWalkerComponent->drowning) {
      if (dieDrown) otherfx->PlayOneShot(dieDrown, 1.0f);
    } else if (die && otherfx->clip) {
      otherfx->PlayOneShot(die, 1.0f);
    }
  }
  if (FPSWalkerComponent) {
    FPSWalkerComponent->inputX = 0;
    FPSWalkerComponent->inputY = 0;
    FPSWalkerComponent->cancelSprint = true;
  }
  // The fade object is switched on before its component is used, and any running fade is stopped
  // so that two do not work on the same image.
  levelLoadFadeObj->SetActive(true);
  levelLoadFadeRef->StopAllCoroutines();
  levelLoadFadeRef->FadeAndLoadLevel(kOpaqueBlack, kDeathFadeLength, false);
}

void FPSPlayer::RestartMap() {
  engine::Time::timeScale = 1;
  levelLoadFadeRef->StopAllCoroutines();
  levelLoadFadeRef->FadeAndLoadLevel(kOpaqueBlack, kDeathFadeLength, false);
  // Stops Tick from changing the time scale, which was just set to 1, while the level fades out.
  restarting = true;
  FPSWalkerComponent->inputX = 0;
  FPSWalkerComponent->inputY = 0;
  FPSWalkerComponent->cancelSprint = true;
  WeaponBehaviorComponent->shooting = false;
}

void FPSPlayer::ExplostionEffect(Vector3 Pos) {
  SoundEffectsHelper::Instance->RPGBlastEffect();
  if (Explosion) engine::Instantiate(Explosion.get(), Pos, engine::kIdentity);
}

void FPSPlayer::UpdateHitTime() {
  hitTime = engine::Time::time;
  hitMarkerState = false;
}

// Only holds the flag; Tick does the slowing, and only with allowBulletTime on. A call while the
// effect is running ends at once and does not prolong it. The time is checked every 0.1, so a
// duration of 0.25 ends at about 0.3.
engine::Sequence FPSPlayer::ActivateBulletTime(float duration) {
  if (bulletTimeActive) co_return;
  bulletTimeActive = true;
  const float start = engine::Time::time;
  while (true) {
    co_await engine::Wait(0.1f);
    if (engine::Time::time - start >= duration) {
      bulletTimeActive = false;
      co_return;
    }
  }
}

KESTREL_COMPONENT(FPSPlayer, Behaviour) {
  t.Field("IronsightsComponent", &FPSPlayer::IronsightsComponent);
  t.Field("InputComponent", &FPSPlayer::InputComponent);
  t.Field("FPSWalkerComponent", &FPSPlayer::FPSWalkerComponent);
  t.Field("PlayerWeaponsComponent", &FPSPlayer::PlayerWeaponsComponent);
  // Damage, blocking and RestartMap use this reference, while Tick and LateTick ask
  // PlayerWeaponsComponent for the current weapon. Init does not fill it, nor WeaponPivotComponent
  // or NPCRegistryComponent.
  t.Field("WeaponBehaviorComponent", &FPSPlayer::WeaponBehaviorComponent);
  t.Field("MouseLookComponent", &FPSPlayer::MouseLookComponent);
  t.Field("WeaponEffectsComponent", &FPSPlayer::WeaponEffectsComponent);
  t.Field("WeaponPivotComponent", &FPSPlayer::WeaponPivotComponent);
  t.Field("CameraControlComponent", &FPSPlayer::CameraControlComponent);
  t.Field("NPCRegistryComponent", &FPSPlayer::NPCRegistryComponent);
  t.Field("AIComponent", &FPSPlayer::AIComponent);
  t.Field("weaponObj", &FPSPlayer::weaponObj);
  t.Field("canvasObj", &FPSPlayer::canvasObj);
  t.Field("ammoUiObj", &FPSPlayer::ammoUiObj);
  t.Field("ammoUiObjShadow", &FPSPlayer::ammoUiObjShadow);
  t.Field("painFadeObj", &FPSPlayer::painFadeObj);
  t.Field("painBombFade", &FPSPlayer::painBombFade);
  t.Field("painFadeComponent", &FPSPlayer::painFadeComponent);
  t.Field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj);
  t.Field("levelLoadFadeRef", &FPSPlayer::levelLoadFadeRef);
  t.Field("healthUiObj", &FPSPlayer::healthUiObj);
  t.Field("healthUiObjShadow", &FPSPlayer::healthUiObjShadow);
  t.Field("hungerUiObj", &FPSPlayer::hungerUiObj);
  t.Field("hungerUiObjShadow", &FPSPlayer::hungerUiObjShadow);
  t.Field("thirstUiObj", &FPSPlayer::thirstUiObj);
  t.Field("thirstUiObjShadow", &FPSPlayer::thirstUiObjShadow);
  t.Field("helpGuiObj", &FPSPlayer::helpGuiObj);
  t.Field("helpGuiObjShadow", &FPSPlayer::helpGuiObjShadow);
  t.Field("waveUiObj", &FPSPlayer::waveUiObj);
  t.Field("waveUiObjShadow", &FPSPlayer::waveUiObjShadow);
  t.Field("warmupUiObj", &FPSPlayer::warmupUiObj);
  t.Field("warmupUiObjShadow", &FPSPlayer::warmupUiObjShadow);
  t.Field("crosshairUiObj", &FPSPlayer::crosshairUiObj);
  t.Field("crosshairUiImage", &FPSPlayer::crosshairUiImage);
  t.Field("crosshairUiRect", &FPSPlayer::crosshairUiRect);
  t.Field("hitmarkerUiObj", &FPSPlayer::hitmarkerUiObj);
  t.Field("hitmarkerUiImage", &FPSPlayer::hitmarkerUiImage);
  t.Field("hitmarkerUiRect", &FPSPlayer::hitmarkerUiRect);
  t.Field("HealthText", &FPSPlayer::HealthText);
  t.Field("HealthText2", &FPSPlayer::HealthText2);
  t.Field("HungerText", &FPSPlayer::HungerText);
  t.Field("HungerText2", &FPSPlayer::HungerText2);
  t.Field("ThirstText", &FPSPlayer::ThirstText);
  t.Field("ThirstText2", &FPSPlayer::ThirstText2);
  t.Field("HungerUIText", &FPSPlayer::HungerUIText);
  t.Field("ThirstUIText", &FPSPlayer::ThirstUIText);
  t.Field("MainMenuComponent", &FPSPlayer::MainMenuComponent);
  t.Field("WeaponPickUpObj", &FPSPlayer::WeaponPickUpObj);
  t.Field("CamObj", &FPSPlayer::CamObj);
  t.Field("Explosion", &FPSPlayer::Explosion);
  t.Field("ReviveObj", &FPSPlayer::ReviveObj);
  t.Field("blockParticles", &FPSPlayer::blockParticles);
  t.Field("mainCamTransform", &FPSPlayer::mainCamTransform);
  t.Field("myTransform", &FPSPlayer::myTransform);

  t.Field("removeBlueprintRoot", &FPSPlayer::removeBlueprintRoot);
  t.Field("hitPoints", &FPSPlayer::hitPoints);
  t.Field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
  t.Field("showHealth", &FPSPlayer::showHealth);
  t.Field("invulnerable", &FPSPlayer::invulnerable);
  t.Field("timeLastDamaged", &FPSPlayer::timeLastDamaged);
  t.Field("usePlayerHunger", &FPSPlayer::usePlayerHunger);
  t.Field("usePlayerThirst", &FPSPlayer::usePlayerThirst);
  t.Field("hungerPoints", &FPSPlayer::hungerPoints);
  t.Field("thirstPoints", &FPSPlayer::thirstPoints);
  t.Field("allowBulletTime", &FPSPlayer::allowBulletTime);
  t.Field("showHelpText", &FPSPlayer::showHelpText);
  t.Field("gotHitTimer", &FPSPlayer::gotHitTimer);
  t.Field("PainColor", &FPSPlayer::PainColor);
  t.Field("painFadeColor", &FPSPlayer::painFadeColor);
  // A divisor: the larger it is, the weaker the view kick.
  t.Field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt);
  // The time scale that a slowdown eases to, not a speed of movement.
  t.Field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed);
  t.Field("bulletTimeActive", &FPSPlayer::bulletTimeActive);
  t.Field("bullettimefxstate", &FPSPlayer::bullettimefxstate);
  t.Field("initialFixedTime", &FPSPlayer::initialFixedTime);
  t.Field("zoomed", &FPSPlayer::zoomed);
  t.Field("isZoomedBeforeReload", &FPSPlayer::isZoomedBeforeReload);
  // Rewritten by Tick from the sights' zoom mode, so a value set elsewhere does not last.
  t.Field("zoomDelay", &FPSPlayer::zoomDelay);
  t.Field("crosshairEnabled", &FPSPlayer::crosshairEnabled);
  t.Field("blockState", &FPSPlayer::blockState);
  t.Field("blockAngle", &FPSPlayer::blockAngle);
  t.Field("restarting", &FPSPlayer::restarting);
  t.Field("canBackstab", &FPSPlayer::canBackstab);
  t.Field("usePressTime", &FPSPlayer::usePressTime);
  t.Field("useReleaseTime", &FPSPlayer::useReleaseTime);
  t.Field("pressButtonUpState", &FPSPlayer::pressButtonUpState);
  t.Field("reachDistance", &FPSPlayer::reachDistance);
  t.Field("pickUpBtnState", &FPSPlayer::pickUpBtnState);
  t.Field("isReviving", &FPSPlayer::isReviving);
  t.Field("hitMarkerState", &FPSPlayer::hitMarkerState);
  t.Field("aSources", &FPSPlayer::aSources);
  t.Field("otherfx", &FPSPlayer::otherfx);
  t.Field("hitmarkfx", &FPSPlayer::hitmarkfx);
  t.Field("painLittle", &FPSPlayer::painLittle);
  t.Field("painBig", &FPSPlayer::painBig);
  t.Field("painDrown", &FPSPlayer::painDrown);
  t.Field("gasp", &FPSPlayer::gasp);
  t.Field("catchBreath", &FPSPlayer::catchBreath);
  t.Field("die", &FPSPlayer::die);
  t.Field("dieDrown", &FPSPlayer::dieDrown);
  t.Field("jumpfx", &FPSPlayer::jumpfx);
  t.Field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx);
  t.Field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx);
  t.Field("hitMarker", &FPSPlayer::hitMarker);
  t.Field("blockParticlesPos", &FPSPlayer::blockParticlesPos);
  t.Field("hitTime", &FPSPlayer::hitTime);
  // Its alpha is recomputed by every Tick; only the red, green and blue parts keep what is set
  // here.
  t.Field("reticleColor", &FPSPlayer::reticleColor);
  t.Field("initialReticleColor", &FPSPlayer::initialReticleColor);
  t.Field("hitmarkerColor", &FPSPlayer::hitmarkerColor);
  t.Field("pickupReticleColor", &FPSPlayer::pickupReticleColor);
  t.Field("aimingReticle", &FPSPlayer::aimingReticle);
  t.Field("hitmarkerReticle", &FPSPlayer::hitmarkerReticle);
  t.Field("rayMask", &FPSPlayer::rayMask);
  t.Field("zoomBtnState", &FPSPlayer::zoomBtnState);
  t.Field("zoomStopTime", &FPSPlayer::zoomStopTime);
  t.Field("zoomStart", &FPSPlayer::zoomStart);
  t.Field("zoomStartState", &FPSPlayer::zoomStartState);
  t.Field("zoomEnd", &FPSPlayer::zoomEnd);
  t.Field("zoomEndState", &FPSPlayer::zoomEndState);
  // Separate from the flag of the same name on MouseLookComponent: Tick reads this one, LateTick
  // the other.
  t.Field("dzAiming", &FPSPlayer::dzAiming);
  t.Field("crosshairVisibleState", &FPSPlayer::crosshairVisibleState);
  t.Field("useState", &FPSPlayer::useState);
  t.Field("camCrosshairPos", &FPSPlayer::camCrosshairPos);
  t.Field("raycastCrosshair", &FPSPlayer::raycastCrosshair);
  t.Field("moveCommandedTime", &FPSPlayer::moveCommandedTime);

  // UseRay and DieFunction refer to DisableText and Die by string, so a rename has to be made
  // there as well as in this table.
  t.Method("ApplyDamage", &FPSPlayer::ApplyDamage);
  t.Method("HealPlayer", &FPSPlayer::HealPlayer);
  t.Method("DieFunction", &FPSPlayer::DieFunction);
  t.Method("Die", &FPSPlayer::Die);
  t.Method("RestartMap", &FPSPlayer::RestartMap);
  t.Method("UpdateHitTime", &FPSPlayer::UpdateHitTime);
  t.Method("ActivateBulletTime", &FPSPlayer::ActivateBulletTime);
  t.Method("UpdateHitmarker", &FPSPlayer::UpdateHitmarker);
  t.Method("QKActive", &FPSPlayer::QKActive);
  t.Method("AKActive", &FPSPlayer::AKActive);
  t.Method("RifleActive", &FPSPlayer::RifleActive);
  t.Method("SigActive", &FPSPlayer::SigActive);
  t.Method("ArisakaActive", &FPSPlayer::ArisakaActive);
  t.Method("Type100Active", &FPSPlayer::Type100Active);
  t.Method("QKActiveMac", &FPSPlayer::QKActiveMac);
  t.Method("AKActiveMac", &FPSPlayer::AKActiveMac);
  t.Method("RifleActiveMac", &FPSPlayer::RifleActiveMac);
  t.Method("SigActiveMac", &FPSPlayer::SigActiveMac);
  t.Method("ArisakaActiveMac", &FPSPlayer::ArisakaActiveMac);
  t.Method("Type100ActiveMac", &FPSPlayer::Type100ActiveMac);
  t.Method("RunOrWalk", &FPSPlayer::RunOrWalk);
  t.Method("PickupWeaponButton", &FPSPlayer::PickupWeaponButton);
  t.Method("DisableText", &FPSPlayer::DisableText);
}

}  // namespace game
