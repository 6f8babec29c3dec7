#pragma once
// The brain of every soldier, enemy or allied: its state, its target, and one AI step per tick.
// It has no frame calls of its own besides the first-frame set-up; the scheduler ticks it.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterStats;
class UnitControl;
class EnemiesManager;
class CommonBehavior;
class ChaseBehavior;
class AttackBehavior;
class AlliesBehavior;
class EnemySightSphere;
class AirborneLogic;
namespace AI {
class IKHandler;
class weaponmanager;
}  // namespace AI

// One pose of the rifle model: local position, Euler angles and scale.
struct Pos {
  engine::Vector3 Positin{0, 0, 0};
  engine::Vector3 Rotatin{0, 0, 0};
  engine::Vector3 Scle{1, 1, 1};
};

struct MeleeWeaponPos {
  engine::Ref<engine::GameObject> Gun;
  Pos Default_GunPos;
  Pos MeleeRun_GunPos;
  Pos MeleeAttack_GunPos;
  Pos Reloading_GunPos;

  // Sets the three local values of Gun's transform; nothing without a Gun.
  void Apply(const Pos& pose) const;
};

class EnemyAI : public engine::Behaviour {
 public:
  enum class AIstates {
    patrol = 0,
    chase,
    alert,
    onAlertBehaviours,
    hastarget,
    deciding,
    specifiedcover,
    cover,
    attack,
    moveToPos,
    Airborne,
    jumpingFromTruck,
    meeleAttack,
    onlymeeleattack,
    dead,
  };

  struct EnemiesInstantiation {
    bool InstantiateEnemy = false;
    std::vector<engine::Ref<engine::GameObject>> PositionsOfInstantiation;
    float DelayBetweenInstantation = 0;
    engine::Ref<engine::GameObject> Truck;
  };

  // Statics shared by every soldier for the life of the process.
  static float sightDistance;
  static float ActiveRange;
  static bool AttackingSound;
  static float distance;
  static engine::Ref<engine::GameObject> PlayerSoldr;

  engine::Ref<engine::GameObject> GermanSoldier;
  engine::Ref<engine::GameObject> JapaneseSoldier;
  engine::Ref<engine::GameObject> GermanGun;
  engine::Ref<engine::GameObject> JapaneseGun;
  engine::Ref<engine::Animator> Enemy_Face_Animator;
  engine::Ref<engine::Animator> JapaneseEnemy_Face_Animator;
  bool SlowMoo = false;          // a player shot at it may become a slow-motion bullet
  bool SlowMooSequence2 = false; // its slow-motion camera path is built around the hit
  bool GunInteriorShow = false;  // its slow-motion shot starts with the gun-interior scene
  bool Crouch_whenSeesPlayer = false;
  bool RunUpdate = true;
  engine::Ref<CharacterStats> target;
  bool PistolEnemy = false;
  bool DeativePistolAtStart = false;
  bool goToPos = false;
  engine::Vector3 lastKnownPosition{0, 0, 0};
  engine::Vector3 pointOfInterest{0, 0, 0};
  float alertTimer = 0;
  int alertTimerIncrement = 0;
  float alertMultiplier = 0;
  bool onPatrol = false;
  bool canChase = false;
  std::vector<engine::Ref<EnemyAI>> AlliesNear;
  bool updateAllies = false;
  engine::Ref<engine::GameObject> WeaponPickup;
  AIstates aiStates = AIstates::patrol;
  bool PlayerSoldier = false;
  bool AlarmEnemies = false;
  bool TargetOtherthenPlayer = false;
  bool DetectFriendlyPlayer = false;
  engine::Ref<engine::GameObject> SlowMooPos;
  EnemiesInstantiation enemiesInstantiation;
  engine::Ref<engine::GameObject> PointOfInterest;
  bool PointOfInterest_Enemy_CanBeAlertedOrSeeEnemies = true;
  engine::Ref<UnitControl> plControl;
  engine::Ref<CharacterStats> charStats;
  engine::Ref<EnemiesManager> enManager;
  engine::Ref<CommonBehavior> commonBehaviors;
  engine::Ref<ChaseBehavior> chaseBehavior;
  engine::Ref<AttackBehavior> attackBehavior;
  engine::Ref<AlliesBehavior> alliesBehavior;
  engine::Ref<EnemySightSphere> sightSphere;
  engine::Ref<AI::IKHandler> ikHandler;
  engine::LayerMask excludeLayers;
  engine::Ref<AI::weaponmanager> Weaponmanager;
  bool incover = false;
  bool OnlyOnce = true;
  bool EnemyCanStealth = false;
  engine::Ref<engine::GameObject> Head;
  std::vector<engine::Ref<engine::GameObject>> AfterDeadCollider;
  bool Once = true;
  engine::Ref<engine::Animator> anim;
  engine::Ref<AirborneLogic> airborneLogic;
  MeleeWeaponPos meleeWeaponPos;
  MeleeWeaponPos meleeWeaponPos_Japanese;
  engine::Ref<engine::GameObject> JumpFromTruckLookPos;
  AIstates AfterJumpFromTruckStateName = AIstates::patrol;
  bool MeeleAttack_From_Start = false;
  bool MeeleAttack_When_Reload = false;
  float Distance = 0;
  bool JumpingFromTruckOnce = true;
  bool OnlyOnceMeleeAaaSound = true;
  bool OnlyOnceMeleeAttackStartSound = true;
  engine::Ref<engine::GameObject> Kar98_Knife;
  bool rotate_kar98 = true;
  engine::Quaternion start{1, 0, 0, 0};
  engine::Quaternion end{1, 0, 0, 0};
  bool ActiveDiyingEnemy = false;
  float Distance2 = 0;
  bool OnlyOnceChase = true;
  engine::Quaternion targetRot{1, 0, 0, 0};
  bool rotateToFaceTarget = false;
  engine::Vector3 raycastStartOffset{0, 1.6f, 0};
  engine::Vector3 targetOffset{0, 0.2f, 0};

  void Start() override;

  virtual void Tick();
  virtual void LessUpdate();

  // State operations; also reached as delayed calls by name.
  void AI_State_Normal();
  void AI_Running_To_Pos();
  virtual void AI_State_Chase();
  void AI_State_Search();
  void AI_State_HasTarget();
  void AI_State_DecideByStats();
  void AI_State_Attack();
  void AI_State_Cover();
  void AI_State_OnAlert_RunListOfBehaviours();
  void GoOnAlert(engine::Vector3 poi);
  // Calls the method named `behaviour` by name with delay 0; `delay` is not used.
  virtual void ChangeAIBehaviour(const std::string& behaviour, float delay);
  void AlertEnemy();
  void AlertMe();

  // Sighting.
  void TargetAvailable();
  bool sightRaycasts();

  // Turning about the vertical toward a point.
  void LookAtTarget(engine::Vector3 position);
  void LookAtTargetIK(engine::Vector3 position);
  void LookAtTargetFromCoverIK(engine::Vector3 position);

  // Animation events and delayed calls.
  void JumpingFromTruckAnimationComplete();
  void DeativeWeaponMesh();
  // Melee: the step back's end (a delayed call) and the melee clips' events.
  void TrueAgainMelee();
  void MeeleHitKar98FromAnimation();
  void MeeleHitFromAnimation();
  void MeeleHitFromAnimation2();
  void HittingMeleeMp40Face1();
  void HittingMeleeMp40Face2();
  void HittingMeleeFace2();

  bool IsEnemy() const { return !PlayerSoldier; }
  // Killed: by the scheduler's own death road or by a killer (the death has run).
  bool IsDead() const;
  // Puts this soldier in the scheduler's every-cycle list, once.
  void JoinEveryCycleList();

 private:
  void StateStep();
  void ChaseStep();
  void MeleeSwitch();
  void MeleeAttackStep();
  void OnlyMeleeAttackStep();
  engine::Transform* HideFaceParts();
  void HideFacePartsAndLOD();
  void FaceTheTarget();
  void FaceTargetRule();
  void TurnWithIK(engine::Vector3 position, bool atOnce);
  // Optional animators and models: the action is skipped when they are absent.
  void SetAnimBool(const std::string& name, bool value);
  void SetFaceBool(const std::string& name, bool value);
  void SetBodyAndAgentEnabled(bool on);
  void SetPistolMeshEnabled(bool on);
};

}  // namespace game
