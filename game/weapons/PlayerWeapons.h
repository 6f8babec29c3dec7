#pragma once
// The player's armoury, on the first-person weapons object: the slot table (slot = position in
// `weaponOrder` = the weapon's `weaponNumber`), which weapons the player carries, the one in hand,
// the grenade ready, and the switching, grenade and crosshair state the weapon code reads.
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
class Animator;
class AudioSource;
class Button;
class Camera;
class Image;
}  // namespace engine

namespace game {

class BulletSlowMoo;
class BulletTimeController;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class PlayerWeapons : public engine::Behaviour {
 public:
  static engine::Ref<PlayerWeapons> Instance;
  static bool isSlowMoTrue;

  // One content-bundle arm model and where it goes.
  struct ArmModel {
    const char* asset;
    int slot;
    engine::Vector3 localPosition;
    float scale;
    int sleeveParentChild;  // the sleeve renderer is child 1 of this child of the model
  };
  static const std::vector<ArmModel>& ArmModels();
  // The slot a "WeaponSelectedIndex" / "SWeaponSelectedIndex" value names; -1 for other values.
  static int FirstWeaponSlot(int weaponSelectedIndex);
  static int SecondWeaponSlot(int sWeaponSelectedIndex);

  // Slow-motion bullet links, read by the weapon's fire.
  engine::Ref<BulletTimeController> bulletTimeController;
  engine::Ref<BulletSlowMoo> bulletBlueprint;
  engine::Ref<engine::Transform> bulletSpawnTransform;
  float shootingForce = 0;
  float minDistanceToPlayAnimation = 0;
  engine::Ref<engine::GameObject> SlowMotionBulletInstantiatePosition;
  bool FireProjectile = false;

  // Action slow motion.
  bool ActionSlowMotion = false;
  bool isSlowMo = false;
  bool CurvyPathEnd = false;
  bool CloseToHitTarget = false;
  engine::Ref<engine::Camera> NormalCamera;  // the player camera of the centre-of-view rays
  engine::LayerMask ForActionCamCheckingRaycast;

  // References, set by Init.
  engine::Ref<WeaponBehavior> weaponBehaviour;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> cameraObj;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;  // the weapon in hand
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<CameraControl> CameraControlComponent;
  engine::Ref<engine::Animator> WeaponObjAnimatorComponent;
  engine::Ref<engine::Animator> CurWeaponObjAnimatorComponent;
  engine::Ref<engine::Animator> CameraAnimatorComponent;

  // Slot table and carried weapons.
  int firstWeapon = 0;   // slot of the primary weapon; the stored selection overrides it
  int maxWeapons = 10;   // carry limit the pick-ups check
  int backupWeapon = 1;  // never dropped by the drop input, never counted
  int grenadeWeapon = 0;  // slot of the grenade now ready
  int totalWeapons = 0;
  int currentWeapon = 0;  // slot in hand
  int currentGrenade = 0;  // index into grenadeOrder
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;  // the slot table
  std::vector<engine::Ref<WeaponBehavior>> weaponBehaviors;
  std::vector<engine::Ref<engine::GameObject>> grenadeOrder;
  int secondWeapon = 0;  // slot of the pistol

  // Transforms, switching and sound.
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::Transform> mainCamTransform;
  engine::Color waterMuzzleFlashColor{1, 1, 1, 1};
  float switchTime = 0;
  float sprintSwitchTime = 0;
  bool switching = false;
  bool displayingGrenade = false;
  float grenDisplayTime = 0;
  bool sprintSwitching = false;
  bool proneMove = false;
  bool cameraToggleState = false;
  float cameraToggleTime = 0;
  bool dropWeapon = false;
  bool deadDropped = false;
  engine::Ref<engine::AudioClip> changesnd;
  bool audioPaused = false;
  std::vector<engine::Ref<engine::AudioSource>> aSources;  // the armoury object's own sources
  engine::Ref<engine::AudioSource> aSource;                // added to the player object
  engine::Ref<engine::Transform> sunLightObj;
  engine::Color shadeColor{1, 1, 1, 1};

  // Grenade state.
  int prevWepToGrenIndex = 0;
  bool pullGrenadeState = false;
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;
  engine::Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
  float shellParentTime = 0.5f;    // seconds an ejected shell stays on the weapon
  float shellDzParentTime = 0.1f;  // the same while aiming in the dead zone
  float shellBtParentTime = 0.2f;  // the same in bullet time
  int PreviousWeaponIndex = 0;
  engine::Ref<engine::GameObject> GernadeButton;
  bool semiAuto = false;
  bool CanPlayChangeSnd = true;

  // Crosshair state.
  bool ChangeCursorBehaviour = false;
  engine::Ref<engine::Image> Cursor;
  engine::Color col{1, 1, 1, 1};
  engine::Vector3 TempScale{0, 0, 0};
  engine::Vector3 DefaultValueOf_Cursor{0.3441668f, 0.3441668f, 0.3441668f};
  engine::Vector3 DetectedValueOf_Cursor{0.5441668f, 0.5441668f, 0.5441668f};
  float Cursor_Scaling_Speed = 20;
  engine::Ray rayForCursor;
  engine::Ray ray;
  engine::RaycastHit rayCastHitForCursor;
  engine::RaycastHit hit2;
  bool HitCursorEffect = false;
  engine::LayerMask _layerMask;
  bool RunningDefault = false;
  bool GernadeIsThrowing = false;
  bool ChangeWeaponAfterGrenade = false;

  virtual void Init();
  virtual void Tick();
  virtual void LateTick();
  void UpdateTotalWeapons();
  void ActiveSlowMotion();
  // True when the centre of the player's view rests on a soldier that is not the main objective.
  bool CheckingToEnableActionCamOrNot();

  // The timed switch every weapon change goes through.
  engine::Sequence SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
  void SelectWeaponAccordingToPoint(int index);
  // Throws the carried weapon of slot `weapon` into the world as its pick-up.
  void DropWeapon(int weapon);
  // Every weapon carried with a full reserve.
  void GiveAllWeaponsAndAmmo();

  // Fades the crosshair's hit marker out.
  void HitCursorEffect_ConditionCheck();

  // The HUD grenade button: switch to the frag grenade, throw it, switch back, re-arm the button.
  void GernadeThrow();
  void ThrowGernade();
  void WeaponChangeAfterGernadeThrow();
  void ActiveGernadeButton();
  void DeactiveGrenadeButtonObj();
  void SemiAutoAdjust();
  void TutorialDogAttackButton();
  // The rewarded refill.
  void Add3Gernade();
  // Brings the previous weapon back a second after a grenade was cycled in.
  engine::Sequence DisplayGrenadeSwitch();

 private:
  // True when SelectWeapon would leave the weapon in hand as it is.
  bool SwitchRefused(int index, bool isOffhandThrow) const;
  void CrosshairStep();
  // Steps the crosshair's scale towards `target` and tints it.
  void MoveCursorTowards(const engine::Vector3& target, const engine::Color& colour);
  // One hit of the view ray; true when it ends the visit (a live target).
  bool VisitCursorHit(const engine::RaycastHit& hit);
  engine::Image* HitMarker() const;
  void StartHitMarkerFade();
  engine::Sequence FadeHitMarker(float seconds);
  void RestoreAfterTeleport();
  void SelectionInput();
  void SelectGrenadeInput();
  void DropInput();
  // Starts a switch to the previous or next carried weapon; true when one qualified.
  bool CycleWeapon(bool previous);
  void NumberKeyInput();
  bool CycleQualifies(int slot) const;
  engine::Button* GrenadeButton() const;
  engine::CoroutineHandle hitMarkerFade_;

  // The weapon of slot `slot`; null when the table has no such slot or it holds no weapon.
  WeaponBehavior* SlotWeapon(int slot) const;
  engine::Animator* SlotAnimator(int slot) const;
  void PlaceArmModels();
  void ActionSlowMotionStep();
};

}  // namespace game
