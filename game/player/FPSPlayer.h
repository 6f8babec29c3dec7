#pragma once
// The soldier-mode player's state: hit points, the hub of references to the other player
// components, the health, crosshair and hit-marker HUD, the zoom and use state, and the entries
// for damage, healing and death.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayDirectionCheck.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class AudioSource;
class Collider;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class Ironsights;
class InputControl;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;
class SmoothMouseLook;
class WeaponEffects;
class WeaponPivot;
class CameraControl;
class NPCRegistry;
class AIR;
class PainFade;
class LevelLoadFade;
class WeaponPickup2;

class FPSPlayer : public engine::Behaviour {
 public:
  static engine::Ref<FPSPlayer> Instance;

  // ---- component references ----
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the current weapon
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<WeaponEffects> WeaponEffectsComponent;
  engine::Ref<WeaponPivot> WeaponPivotComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<NPCRegistry> NPCRegistryComponent;
  engine::Ref<AIR> AIComponent;

  // ---- scene objects and HUD ----
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> canvasObj;
  engine::Ref<engine::GameObject> ammoUiObj;        // the weapons' two ammunition texts
  engine::Ref<engine::GameObject> ammoUiObjShadow;
  engine::Ref<engine::GameObject> painFadeObj;
  engine::Ref<engine::GameObject> painBombFade;
  engine::Ref<PainFade> painFadeComponent;
  engine::Ref<engine::GameObject> levelLoadFadeObj;
  engine::Ref<LevelLoadFade> levelLoadFadeRef;
  engine::Ref<engine::GameObject> healthUiObj;
  engine::Ref<engine::GameObject> healthUiObjShadow;
  engine::Ref<engine::GameObject> hungerUiObj;
  engine::Ref<engine::GameObject> hungerUiObjShadow;
  engine::Ref<engine::GameObject> thirstUiObj;
  engine::Ref<engine::GameObject> thirstUiObjShadow;
  engine::Ref<engine::GameObject> helpGuiObj;
  engine::Ref<engine::GameObject> helpGuiObjShadow;
  engine::Ref<engine::GameObject> waveUiObj;
  engine::Ref<engine::GameObject> waveUiObjShadow;
  engine::Ref<engine::GameObject> warmupUiObj;
  engine::Ref<engine::GameObject> warmupUiObjShadow;
  engine::Ref<engine::GameObject> crosshairUiObj;
  engine::Ref<engine::Image> crosshairUiImage;
  engine::Ref<engine::RectTransform> crosshairUiRect;
  engine::Ref<engine::GameObject> hitmarkerUiObj;
  engine::Ref<engine::Image> hitmarkerUiImage;
  engine::Ref<engine::RectTransform> hitmarkerUiRect;
  engine::Ref<engine::Text> HealthText;
  engine::Ref<engine::Text> HealthText2;
  engine::Ref<engine::Text> HungerText;
  engine::Ref<engine::Text> HungerText2;
  engine::Ref<engine::Text> ThirstText;
  engine::Ref<engine::Text> ThirstText2;
  engine::Ref<engine::Text> HungerUIText;
  engine::Ref<engine::Text> ThirstUIText;
  engine::Ref<engine::Behaviour> MainMenuComponent;  // the in-game menu, when the level has one
  engine::Ref<engine::GameObject> WeaponPickUpObj;
  engine::Ref<engine::GameObject> CamObj;
  engine::Ref<engine::GameObject> Explosion;  // explosion effect template
  engine::Ref<engine::GameObject> ReviveObj;
  engine::Ref<engine::GameObject> blockParticles;
  engine::Ref<engine::Transform> mainCamTransform;
  engine::Ref<engine::Transform> myTransform;

  // ---- state ----
  bool removeBlueprintRoot = true;
  float hitPoints = 100;
  float maximumHitPoints = 200;
  bool showHealth = true;
  bool invulnerable = false;
  float timeLastDamaged = 0;
  bool usePlayerHunger = false;
  bool usePlayerThirst = false;
  float hungerPoints = 0;
  float thirstPoints = 0;
  bool allowBulletTime = true;
  bool showHelpText = true;
  float gotHitTimer = -1;
  engine::Color PainColor{1, 1, 1, 1};
  engine::Color painFadeColor{0, 0, 0, 0};
  float painScreenKickAmt = 0.016f;
  float bulletTimeSpeed = 0.35f;
  bool bulletTimeActive = false;
  bool bullettimefxstate = false;
  float initialFixedTime = 0;
  bool zoomed = false;
  bool isZoomedBeforeReload = false;
  float zoomDelay = 0.4f;
  bool crosshairEnabled = true;
  bool blockState = false;
  float blockAngle = 0;
  bool restarting = false;
  bool canBackstab = false;
  float usePressTime = 0;
  float useReleaseTime = 0;
  bool pressButtonUpState = false;
  engine::Ref<engine::Collider> objToPickup;
  float reachDistance = 2.1f;
  bool pickUpBtnState = true;
  bool isReviving = true;  // the revive offer is still open
  bool hitMarkerState = false;

  std::vector<engine::Ref<engine::AudioSource>> aSources;
  engine::Ref<engine::AudioSource> otherfx;
  engine::Ref<engine::AudioSource> hitmarkfx;
  engine::Ref<engine::AudioClip> painLittle, painBig, painDrown, gasp, catchBreath, die, dieDrown, jumpfx,
      enterBulletTimeFx, exitBulletTimeFx, hitMarker;
  float blockParticlesPos = 0;
  float hitTime = -10;
  engine::Color reticleColor{1, 1, 1, 1};
  engine::Color initialReticleColor{0, 0, 0, 0};
  engine::Color hitmarkerColor{1, 1, 1, 1};
  engine::Color pickupReticleColor{1, 1, 1, 1};
  engine::Ref<engine::Sprite> aimingReticle;
  engine::Ref<engine::Sprite> hitmarkerReticle;
  int rayMask = 0;  // layers hit by the use and crosshair rays

  // ---- per-frame actions ----
  bool zoomBtnState = true;
  float zoomStopTime = 0;
  float zoomStart = -2;
  bool zoomStartState = false;
  float zoomEnd = 0;
  bool zoomEndState = false;
  bool dzAiming = false;  // aiming with the dead-zone sights (the weapon pivot writes it)
  bool crosshairVisibleState = true;
  bool useState = false;
  engine::RaycastHit hit;   // the use ray's (and the crosshair ray's) last hit
  engine::RaycastHit hit2;  // the command ray's last hit
  // The rays follow the weapon's look direction, which is zero until the weapon sets it.
  engine::RayDirectionCheck useRayCheck{"FPSPlayer use ray"};
  engine::RayDirectionCheck commandRayCheck{"FPSPlayer command ray"};
  engine::RayDirectionCheck crosshairRayCheck{"FPSPlayer crosshair ray"};
  engine::Vector3 camCrosshairPos{0.5f, 0.5f, 0};  // viewport position of the crosshair
  bool raycastCrosshair = false;  // place the crosshair where the weapon points
  float moveCommandedTime = 0;

  // Called by the player dispatchers; virtual so tests can watch the order they come in.
  virtual void Init();
  virtual void Tick();
  virtual void LateTick();

  // The single damage entry of the player. `attacker` is null for damage without a direction.
  void ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack);
  void HealPlayer(float healAmt, bool isHungryThirsty);
  void DieFunction();
  void Die();
  void RestartMap();
  void ExplostionEffect(engine::Vector3 Pos);
  void UpdateHitTime();
  engine::Sequence ActivateBulletTime(float duration);

  void UpdateHitmarker();
  // Weapon icons of the pick-up prompt: the plain panel and the already-owned panel.
  void QKActive();
  void AKActive();
  void RifleActive();
  void SigActive();
  void ArisakaActive();
  void Type100Active();
  void QKActiveMac();
  void AKActiveMac();
  void RifleActiveMac();
  void SigActiveMac();
  void ArisakaActiveMac();
  void Type100ActiveMac();
  void RunOrWalk();           // the HUD run button
  void PickupWeaponButton();  // the prompt's pick-up button
  void DisableText();         // hides the pick-up text (delayed call)

 private:
  void ShowHealth();  // the health texts show the hit points
  void PlayBlockEffects();
  void ZoomIn();
  void ZoomOut(bool restoreCrosshair);
  void UseRay(float now);
  void ShowWeaponPrompt(const WeaponPickup2& pickup);
};

}  // namespace game
