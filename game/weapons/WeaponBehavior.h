#pragma once
// One weapon the player can hold: its editor values (ammunition, damage, rate, fire modes, recoil,
// spread, melee, sounds, effects, view-model offsets) and the code that runs it: readiness, the
// fire gate, the shot, reloading and effects. The player dispatcher ticks it while its object is
// active; it gets no engine frame calls besides its first frame.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"

namespace engine {
class PlayableDirector;
class TrackAsset;
class Animator;
class AudioSource;
class Camera;
class CapsuleCollider;
class Light;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AmmoText;
class CamAndWeapAnims;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerCharacter;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponEffects;
class WeaponPivot;

class WeaponBehavior : public engine::Behaviour {
 public:
  static engine::Ref<WeaponBehavior> Instance;  // the weapon whose Init ran last

  // ---- class flags and editor links ----
  engine::Ref<engine::GameObject> ParentDuringMovement;
  bool UnParentItDuringMovement = false;
  bool NoSlowMoForThisWeapon = false;
  // Slow-motion bullet model: the first set flag gives class 1 to 5.
  bool Pistol = false;
  bool DualPistol = false;
  bool Rifle = false;
  bool SubMachineGun = false;
  bool MachineGun = false;
  engine::Ref<PlayerWeapons> playerWeapons;
  engine::Ref<engine::Animator> PlayerModelAnim;
  engine::Ref<engine::Animator> tpPistolAnim;
  engine::Ref<engine::Animator> tpShotgunAnim;
  engine::Ref<engine::Animator> tpBowAnim;

  // ---- cached references ----
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> ammoUiObj;
  engine::Ref<engine::GameObject> ammoUiObjShadow;
  engine::Ref<AmmoText> AmmoText1;
  engine::Ref<AmmoText> AmmoText2;
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Transform> mainCamTransform;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<WeaponEffects> WeaponEffectsComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<WeaponPivot> WeaponPivotComponent;
  engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
  engine::Ref<PlayerCharacter> PlayerCharacterComponent;
  engine::Ref<engine::Animator> AnimatorComponent;  // this weapon object's animator
  engine::Ref<engine::Animator> WeaponAnimatorComponent;
  engine::Ref<engine::Animator> HandMeshAnimatorComponent;
  engine::Ref<engine::Animator> CameraAnimatorComponent;
  engine::Ref<engine::CapsuleCollider> capsule;

  // ---- meshes ----
  engine::Ref<engine::GameObject> weaponDropObj;
  engine::Ref<engine::GameObject> weaponMesh;
  engine::Ref<engine::GameObject> HandMesh;
  engine::Vector3 initialWeaponMeshScale{1, 1, 1};
  bool thirdpersonState = false;
  engine::Vector3 weaponMeshInitalPos{0, 0, 0};

  // ---- slot and ammunition ----
  bool haveWeapon = false;
  bool cycleSelect = true;
  bool droppable = true;
  bool addsToTotalWeaps = true;
  int weaponNumber = 0;
  int ammo = 150;
  int AmmoToRefil = 0;
  int bulletsLeft = 0;
  int bulletsPerClip = 30;
  int bulletsToReload = 50;
  int maxAmmo = 999;

  // ---- damage, range and rate ----
  int damage = 10;
  float damageAmt = 0;
  int force = 200;
  float range = 100000;
  float rangeAmt = 0;
  float fireRate = 0.097f;
  int projectileCount = 1;
  int hitCount = 0;

  // ---- projectile ----
  int projectilePoolIndex = 0;  // 0: the weapon fires rays
  float projSpawnForward = 0.5f;
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::Rigidbody> projBody;
  float projectileForce = 0;
  bool pullProjectileForce = false;
  float minimumProjForce = 1.5f;
  float projectileForceAmt = 0;
  float projRotUp = 0;
  float projRotSide = 0;

  // ---- pull and release ----
  bool fireOnRelease = false;
  bool fireOnReleaseState = false;
  bool doReleaseFire = false;
  bool doCamReleaseAnim1 = false;
  float CamReleaseAnim1speed = 1;
  bool doCamReleaseAnim2 = false;
  float CamReleaseAnim2speed = 1;
  bool doCamPullAnim1 = false;
  float CamPullAnim1speed = 1;
  bool doCamPullAnim2 = false;
  float CamPullAnim2speed = 1;
  bool useWeaponKick = true;
  float pullTime = 0.5f;
  float pullTimer = 0.5f;
  float releaseTime = 0.5f;
  float releaseTimer = 0.5f;
  float maxHoldTime = 3;
  float fireHoldTimer = 0;
  float fireHoldMult = 0;  // hold fraction 0 to 1
  float pullBackAmt = 0;
  bool pullAnimState = false;
  bool releaseAnimState = false;
  float fuseTime = 2;  // grenade fuse at no hold

  // ---- fire modes and state ----
  bool fireModeSelectable = false;
  bool fireModeState = false;  // the mode key was released since the last toggle
  bool semiAuto = false;
  bool semiState = false;      // the trigger is held since the last semi-automatic shot
  bool automacticWeapon = false;
  bool burstFire = false;
  bool burstAndAuto = false;
  int burstShots = 3;
  bool burstState = false;
  int burstShotsFired = 0;
  bool burstHold = false;
  bool silentShots = false;
  bool initialSilentShots = false;
  bool fireableUnderwater = true;
  bool waterFireState = false;
  bool unarmed = false;
  bool doReload = true;  // the weapon has a clip
  bool nonReloadWeapon = false;
  bool swingSide = false;
  float shootStartTime = -16.0f;
  bool showAimingCrosshair = true;
  bool showZoomedCrosshair = false;

  // ---- melee ----
  float meleeSwingDelay = 0;  // non-zero marks a melee weapon
  float tpMeleeSwingDelay = 1;
  bool offhandMeleeAttack = false;
  float meleeAttackTime = 0.3f;
  float offhandMeleeDelay = 0.15f;
  float offhandMeleeRange = 1.5f;
  float offhandMeleeDamage = 100;
  bool allowDownwardMelee = true;
  bool meleeIfNoAmmo = false;
  float lastMeleeTime = 0;
  bool meleeBlendState = false;
  bool meleeActive = false;  // a quick melee is under way

  // ---- view model, zoom and blocking ----
  float verticalDZUpper = 31;
  float verticalDZLower = 12;
  float horizontalDZ = 48;
  bool canZoom = true;
  bool zoomIsBlock = false;
  bool canJumpZoom = false;  // may jump while aiming
  bool hitCancelsBlock = true;
  bool slomoBackstab = true;
  float blockDefenseAmt = 0.5f;
  float blockCoverage = 0.45f;
  bool onlyBlockMelee = false;
  bool shootFromBlock = false;
  float zoomFOV = 55;
  float zoomFOVTp = 0;
  float zoomFOVDz = 53;
  float zoomSensitivity = 0.3f;
  bool fpZoomForTp = false;
  bool dropWillDupe = false;
  float unzoomXPosition = -0.02f;
  float unzoomYPosition = 0.0127f;
  float unzoomZPosition = 0;
  float zoomXPosition = -0.07f;
  float zoomYPosition = 0.032f;
  float zoomZPosition = 0;
  float blockRoll = 30;
  float backstabXPosition = -0.07f;
  float backstabYPosition = 0.032f;
  float backstabZPosition = 0;
  float backstabRoll = 30;
  float weapRollAmt = 1;
  float crouchWalkYPosition = -0.01f;
  float crouchYPosition = -0.005f;
  float crouchXPosition = -0.005f;
  float walkYPosition = -0.008f;
  float sprintXPosition = 0.075f;
  float sprintYPosition = 0.0075f;
  float sprintZPosition = 0;
  float swayAmountUnzoomed = 1;
  float swayAmountZoomed = 1;
  float idleSwayAmt = 1;
  float swimIdleSwayAmt = 1;
  float zoomIdleSwayAmt = 1;
  float rollSwayAmt = 30;
  float strafeRoll = 0.5f;
  float strafeSideUnzoom = 0.5f;
  float strafeSideZoom = 0.2f;
  float strafeSideSprint = 0.2f;
  float tpSwingTimeL = 0.14f;
  float tpSwingTimeR = 0.25f;
  int tpWeaponAnimType = 0;
  float rollAngleVel = 0;
  float weapRollAmtSmoothed = 0;
  float strafeSmoothed = 0;
  float rollRot = 0;
  float rollNeutralAngle = 0;
  float initialRollAngle = 0;
  engine::Vector3 walkBobAngles{1, 1, 1};
  engine::Vector3 walkBobPosition{1, 1, 1};
  engine::Vector3 sprintBobAngles{1, 1, 1};
  engine::Vector3 sprintBobPosition{1, 1, 1};
  engine::Vector3 zoomBobAngles{1, 1, 1};
  engine::Vector3 zoomBobPosition{1, 1, 1};
  engine::Vector3 crouchBobAngles{1, 1, 1};
  engine::Vector3 crouchBobPosition{1, 1, 1};
  engine::Vector3 proneBobAngles{1, 1, 1};
  engine::Vector3 proneBobPosition{1, 1, 1};
  bool PistolSprintAnim = false;
  bool verticalWeapon = false;
  bool hideAnimState = false;  // lowered for hiding
  bool tpUseShotgunAnims = false;
  bool tpOffhandMeleeIsBash = false;

  // ---- ray masks ----
  engine::LayerMask bulletMask;  // what shots hit
  engine::LayerMask liquidMask;  // bulletMask without layer 18: the second ray through water

  // ---- readiness and timing ----
  engine::Vector3 gunAngleVel{0, 0, 0};
  engine::Vector3 gunAnglesTarget{0, 0, 0};
  engine::Vector3 gunAngles{0, 0, 0};
  bool canShoot = true;  // raised
  bool shooting = false;  // a shot less than 0.2 s ago
  bool sprintAnimState = false;
  bool sprintState = false;
  float recoveryTime = 0;
  float horizontal = 0;
  float vertical = 0;
  int bulletsNeeded = 0;
  int bulletsReloaded = 0;
  float reloadTime = 1.75f;
  float reloadStartTime = 0;
  bool reloadState = false;
  bool sprintReloadState = false;
  float reloadEndTime = 0;
  float readyTime = 0.6f;
  float offhandThrowReadyMod = 0.4f;
  float readyTimeAmt = 0;
  bool isOffhandThrow = false;
  float recoveryTimeAmt = 0;
  float startTime = 0;
  float reloadLastTime = 1.2f;
  float reloadLastStartTime = 0;
  bool lastReload = false;
  bool cantFireState = false;  // armed for one empty click

  // ---- shot geometry ----
  engine::Ref<engine::Transform> shotOrigin;
  engine::Vector3 origin{0, 0, 0};
  engine::Vector3 direction{0, 0, 0};  // spread direction of the current pellet
  float shotOriginDist = 0.5f;
  engine::Ray weaponRay;
  engine::Vector3 weaponLookDirection{0, 0, 0};  // from the camera along the weapon's aim
  engine::Vector3 lookDirection{0, 0, 0};        // third-person aim

  // ---- muzzle and smoke ----
  engine::Ref<engine::Transform> muzzleFlash;
  float muzzleFlashReduction = 6.5f;
  engine::Color muzzleFlashColor{1, 1, 1, 0};
  engine::Ref<engine::GameObject> muzzleLightObj;
  float muzzleLightDelay = 0.1f;
  float muzzleLightReduction = 100;
  engine::Ref<engine::Renderer> FPmuzzleRenderer;
  engine::Ref<engine::Renderer> TPmuzzleRenderer;
  engine::Ref<engine::Renderer> muzzleRendererComponent;
  engine::Ref<engine::Light> muzzleLightComponent;
  engine::Ref<engine::Renderer> muzzleSmokeComponent;
  engine::Ref<engine::Transform> thirdPersonSmokePos;
  bool fireActive = false;
  bool muzzActive = true;
  bool disableFiring = false;
  bool useBarrelSmoke = true;
  int barrelSmokeShots = 0;
  float smokeForward = 0.15f;
  engine::Ref<engine::ParticleSystem> barrelSmokeParticles;
  engine::Vector3 barrelSmokeOffset{0, 0, 0};
  int bulletsJustFired = 0;  // shots in the current string
  bool emitBarrelSmoke = false;
  float barrelSmokeTime = 0;
  float barrelSmokeDuration = 0.35f;
  bool barrelSmokeActive = false;
  bool useMuzzleSmoke = true;
  engine::Ref<engine::ParticleSystem> muzzleSmokeParticles;
  engine::Vector3 muzzleSmokeOffset{0, 0, 0};
  engine::Color muzzleSmokeColor{1, 1, 1, 1};
  float muzzleSmokeAlpha = 0.25f;
  bool useTracers = true;
  engine::Vector3 tracerOffset{0, 0, 0};
  float tracerDist = 0;
  float tracerSwimDist = 0;
  float tracerDistTp = 0;
  engine::Vector3 tracerOrigin{0, 0, 0};

  // ---- weapon shading ----
  bool shadeWeapon = false;
  bool manualShadingMode = false;
  bool shaded = false;
  engine::Ref<engine::Transform> sunLightObj;
  engine::Vector3 litPos{0, 0, 0};
  engine::Ref<engine::Renderer> ignoreMeshShading;
  std::vector<engine::Ref<engine::Renderer>> meshRenderers;
  std::vector<engine::Ref<engine::Material>> tempWeapMaterials;
  std::vector<engine::Ref<engine::Material>> materialList;
  float updateInterval = 0.25f;
  float lastUpdate = 0;
  engine::Color shadeColor{0, 0, 0, 0};
  engine::Color smoothedColor{1, 1, 1, 1};
  float initSpec = 0;
  float smoothedSpec = 0;

  // ---- spread and recoil ----
  float shotSpread = 0;
  float shotSpreadAmt = 0;
  engine::Quaternion kickRotation{1, 0, 0, 0};
  float kickUp = 7;
  float kickSide = 2;
  float kickRoll = 15;
  bool kickRollState = false;
  float kickUpAmt = 0;
  float kickSideAmt = 0;
  float kickRollAmt = 20;
  float kickBackAmtUnzoom = -0.025f;
  float kickBackAmtZoom = -0.0175f;
  bool useViewClimb = false;
  float viewClimbUp = 1;
  float viewClimbSide = 1;
  float viewClimbRight = 0.75f;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float viewKickIncrease = 1.75f;
  float aimDirRecoilIncrease = 2;
  float randZkick = 0;

  // ---- shells ----
  bool spawnShell = false;
  int shellRBPoolIndex = 0;
  engine::Ref<engine::GameObject> shell;
  engine::Ref<engine::GameObject> shell2;
  engine::Vector3 shellEjectDirection{0, 0, 0};
  engine::Ref<engine::Transform> shellEjectPosition;
  engine::Ref<engine::Transform> shellEjectPositionZoom;
  engine::Ref<engine::Transform> shellEjectPositionTP;
  engine::Ref<engine::Transform> shellEjectPos;
  engine::Vector3 shellScale{1, 1, 1};
  float shellEjectDelay = 0;
  float shellForce = 0.2f;
  float shellUp = 0.75f;
  float shellSide = 1;
  float shellForward = 0.1f;
  float shellRotateUp = 0.25f;
  float shellRotateSide = 0.25f;
  int shellDuration = 5;

  // ---- audio ----
  std::vector<engine::Ref<engine::AudioSource>> aSources;  // the weapon holder's sources
  engine::Ref<engine::AudioSource> firefx;
  engine::Ref<engine::AudioSource> otherfx;
  engine::Ref<engine::AudioClip> fireSnd;
  engine::Ref<engine::AudioClip> meleeSnd;
  float fireVol = 0.9f;
  engine::Ref<engine::AudioClip> reloadSnd;
  engine::Ref<engine::AudioClip> reloadLastSnd;
  engine::Ref<engine::AudioClip> noammoSnd;
  engine::Ref<engine::AudioClip> readySnd;
  engine::Ref<engine::AudioClip> pullSnd;
  engine::Ref<engine::AudioClip> blockSound;
  double nextFireTime = 0;
  double schedulingTime = 0.1;
  double lastFireTime = 0;
  double firingPauseMinimumTime = 0.05;
  engine::Ref<engine::AudioSource> autoFireAsource1;
  engine::Ref<engine::AudioSource> autoFireAsource2;
  bool curAutofireAsource = false;
  float firePitch = 0;
  double time = 0;     // clock value of the current shot
  double oldTime = 0;  // audio clock sampled while the trigger is up
  float oldTimeChecked = 0;
  bool audioDisabled = false;  // shots are timed on game time
  engine::Ref<engine::AudioClip> fireStartClip;
  engine::Ref<engine::AudioClip> fireLoopClip;
  engine::Ref<engine::AudioClip> fireEndClip;
  engine::Ref<engine::AudioSource> oneShotAudioSource;
  engine::Ref<engine::AudioSource> loopAudioSource;
  bool isAutoLooping = false;
  bool hasStartedFire = false;
  engine::Ref<engine::AudioClip> fireSndM1GrandFinalRoundSound;

  // ---- flashlight data (not driven by the weapon) ----
  bool useLight = false;
  engine::Ref<engine::GameObject> lightBaseObj;
  bool flipLightFacing = false;
  bool lightOnState = false;
  bool useZoomSwitch = false;
  bool lightOn = false;
  engine::Ref<engine::GameObject> lightConeMesh;
  engine::Ref<engine::Light> spot;
  engine::Ref<engine::Light> point;
  float pointRange2Cam = 8;
  float pointRange1Cam = 0.2f;

  // ---- model-specific parts ----
  engine::Vector3 DualGun_MuzzleRightPos{0, 0, 0};
  engine::Vector3 DualGun_MuzzleLeftPos{0, 0, 0};
  engine::Vector3 DualGun_ShellLeftPos{0, 0, 0};
  engine::Vector3 DualGun_ShellRightPos{0, 0, 0};
  engine::Vector3 DualGun_LeftMuzzleLightPos{0, 0, 0};
  engine::Vector3 DualGun_RightMuzzleRightPos{0, 0, 0};
  std::vector<engine::Ref<engine::GameObject>> RevolverBullet;
  engine::Ref<engine::GameObject> HMG2Barrel;
  engine::Ref<engine::GameObject> Rocket;
  engine::Ref<engine::GameObject> ShootgunBullet;
  engine::Ref<engine::GameObject> shellPos;
  engine::Ref<engine::GameObject> clip;
  bool AddressableWeapon = false;  // came from the content bundle
  engine::Ref<engine::GameObject> ZoomFirePosition;
  engine::Ref<engine::GameObject> WeaponZoomPos;
  engine::Ref<engine::GameObject> GunInterior;
  engine::Ref<engine::GameObject> GunInteriorCamera;
  bool OnlyOnceStartTimeline = true;
  engine::RaycastHit hit;  // the slow-motion candidate
  std::vector<engine::RaycastHit> hits;
  int Num = 0;  // bullet class 0 to 5
  engine::RaycastHit hit2;
  engine::Ray ray2;
  engine::Ref<engine::GameObject> Grenade;

  // ---- set-up and per-frame calls ----
  void Start() override;  // schedules Init unless the armoury initialises the weapon
  virtual void Init();
  void InitializeWeapon();  // the draw
  virtual void Tick();
  virtual void LateTick();

  // ---- firing ----
  void Fire();  // one fire attempt

  // ---- reloading and ammunition ----
  engine::Sequence Reload();
  // Starts a reload when one is allowed; true when it started.
  bool CheckForReload();
  // Ends a bow or grenade pull without firing.
  void CancelWeaponPull(bool neutralAnim);
  void ReloadSound();
  void ReloadOnce();
  void ReloadLast();
  void DeativeUnderstanding();
  void DeactiveWatchAddButtonObj();

  // ---- the shot ----
  engine::Sequence FireOneShot();
  // Where the level camera stands when a pellet leaves.
  struct ShotView {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 forward{0, 0, 1};
    engine::Camera* camera = nullptr;
    engine::Transform* transform = nullptr;
  };
  // FireOneShot's parts: the swing of a melee weapon (its wait before the cast) or the start of
  // a gun's shot, then per pellet the melee cast, the gun's ray, or the projectile's launch
  // (false when there is nothing to launch).
  float StartMeleeSwing(bool thirdPerson);
  void StartGunShot();
  void MeleeCast(const ShotView& view, bool thirdPerson);
  void GunCast(const ShotView& view, bool thirdPerson, engine::Vector3 eye, float tpSpawnDist);
  bool LaunchProjectile(const ShotView& view, bool thirdPerson, float tpSpawnDist);
  void HitObject(engine::RaycastHit hit, engine::Vector3 directionArg, bool isSecondCast);
  engine::Vector3 SprayDirection();
  void WeaponKick();

  // ---- effects the shot starts ----
  engine::Sequence MuzzFlash();
  engine::Sequence BarrelSmoke();
  engine::Sequence SpawnShell();
  engine::Sequence EmitTracers(engine::Vector3 dir);
  // The shot sound of one gun shot, on the audio clock at `playTime`.
  void PlayerAltAutoFireSources(double playTime);
  engine::Sequence StartLoopAfterDelay(float delay);
  void StopAutomaticSound();
  void RemoveFromDogSigth(engine::GameObject* obj);
  void CodeWhichRunBefore_GUNINTERIOR();
  void ActiveRocket();
  void DeactiveRocket();
  void DeactiveHMG2();
  void ActiveBulletShell();
  void DeactiveBulletShell();
  // The cartridges shown one by one while a scripted reload loads them.
  engine::Sequence RevolverBulletActive();
  engine::Sequence GrenadeLauncherBulletActive();
  engine::Sequence Revolver2BulletActive();
  // The rifle's spent clip flying out of the reload.
  engine::Sequence ejectclip(float waitTime);

  // ---- hooks of the gun-interior scene (called by its timeline or animation events) ----
  void GunInterior_When_SlowMooStart();
  void CameraNearClippingPlane_Increase();
  void CameraNearClippingPlaneDegrease();
  void SlowTime();
  void NormalTime();
  void GunInterior_After_SlowMooStart();

  // The weapons that behave apart from the rest, told by their object's name.
  enum class Kind {
    Other, FragGrenade, RPG, DualM1911, HMG2, M1Grand, TenchShootGun, Revolver, Revolver2, GrenadeLauncher };
  // Resolved from the name once, and again only when the name changes.
  Kind kind();

 protected:
  // Set-up: references found through the level manager's camera rig (false, with an error, when
  // the level has none), the weapon holder's audio sources, the player's ammunition texts.
  bool CacheCameraRig();
  void CacheMeshAnimators();
  void CacheAudio();
  void CacheAmmoTexts();
  // The HUD ammunition slider (its maximum at set-up, else its value) and texts.
  void UpdateAmmoHud(bool setMaximum);

  // Steps of Tick, in the order it runs them. `lowered` tells the empty click that the weapon
  // is down this frame.
  void UpdateShading();
  void RaiseAndLowerGate(bool& lowered);
  void FireButtonBookkeeping();
  void FireModeToggle();
  void SprintAnimation();
  void FireInput();
  void PullAndRelease();
  void QuickMelee();
  // The shot once the gate has let it through.
  void Shoot();
  int BulletClass() const;  // slow-motion bullet model, 0 to 5

  // Shared tests of the gates.
  bool ReloadUnderWay() const;  // the sights' reload flag
  bool DrawTimeOver() const;   // the draw time has passed
  // This object's animator is past `fraction` of its current state on layer 0 (true without a
  // playing controller: nothing to wait for).
  bool WeaponAnimPast(float fraction);
  // Reload supervision and the empty click of Tick (the reload code owns both).
  void SuperviseReload();
  void EmptyClick(bool lowered);
  void ReloadKey();
  // The whole-clip cartridge transfer, shared by the reload's end and its sprint shortcut.
  void TransferWholeClip();

  // The decision between a normal shot and a slow-motion bullet, and the slow-motion start
  // (false when the shot is to be an ordinary one after all).
  void DecideSlowMotion();
  bool StartSlowMotion();

  // Effects run from Tick: the muzzle flash fading out, and the automatic-fire loop ending
  // when the trigger is let go.
  void MuzzleFlashFade();
  void AutomaticFireReleased();

  // Shared steps of the effect sequences.
  bool IsThirdPerson() const;
  // The effect waits a frame while the muzzle is switched off in third person (and, unless
  // `evenWhileReloading`, the sights are not reloading).
  bool MuzzleParked(bool evenWhileReloading) const;
  // The camera position with the offsets an effect starts from: right x and up y when asked,
  // forward by `smokeForward`, along the weapon's aim by z.
  engine::Vector3 CameraOffsetPoint(const engine::Vector3& offset, bool useX, bool useY) const;
  // Emits the system's rate-over-time constant at once (rounded, halves to even).
  static void EmitRate(engine::ParticleSystem& system);
  engine::Sequence ShowCartridges(float step);
  // The gun-interior scene's timeline player and its track 6 (errors when the scene lacks them).
  engine::PlayableDirector& GunInteriorDirector();
  engine::TrackAsset& GunInteriorTrack6();

  // Plays `clip` once on `source` with the source's volume set first; a missing source or clip
  // is skipped.
  static void PlayOnce(engine::AudioSource* source, const engine::Ref<engine::AudioClip>& clip, float volume = 1);

  bool IsMeleeWeapon() const { return meleeSwingDelay != 0; }
  bool WholeClip() const { return bulletsToReload == bulletsPerClip; }

 private:
  Kind kind_ = Kind::Other;
  std::string kindName_;
  bool kindResolved_ = false;
};

}  // namespace game
