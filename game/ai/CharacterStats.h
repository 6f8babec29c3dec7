#pragma once
// The state record of one character (soldier, ally, hostage, the player's target object) and the
// owner of its death. Damage is dealt by the killers (see KillContract.h).
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class Material;
class NavMeshAgent;
}  // namespace engine

namespace game {

class UnitControl;
class EnemyAI;
class POI_Deadbody;
class POI_Unconsious;
namespace AI {
class IKHandler;
class weaponmanager;
}  // namespace AI

class CharacterStats : public engine::Behaviour {
 public:
  struct SkeletonHandler {
    engine::Ref<engine::GameObject> SoldierModel;
    engine::Ref<engine::Material> SoldierMaterialForSlowMoo;
    engine::Ref<engine::GameObject> Anotomy;
    engine::Ref<engine::Animator> Rips1;
    engine::Ref<engine::Animator> Rips2;
    engine::Ref<engine::Animator> Lungs;
    engine::Ref<engine::Animator> Liver;
  };

  // Death-animation cycles, shared by every character for the life of the process.
  static int randomAnim;
  static int blastdeath;

  float health = 100;
  bool immortal = false;
  float viewAngleLimit = 50;
  int alertLevel = 0;
  bool dead = false;
  bool unconsious = false;
  int team = 0;
  bool crouch = false;
  bool run = false;
  bool meeleRun = false;
  bool alert = true;
  bool aim = false;
  bool shooting = false;
  bool hasCover = false;
  bool DogAttacking = false;
  bool airborne = false;
  bool CanDogKill = true;
  bool BulletHit = false;
  bool MeleeAttack = false;
  engine::Ref<UnitControl> plControl;
  engine::Ref<EnemyAI> enAI;
  bool reloading = false;
  engine::Ref<POI_Deadbody> enableOnDeath;
  engine::Ref<POI_Unconsious> enableOnUnconsious;
  engine::Ref<AI::weaponmanager> weaponManager;
  engine::Ref<AI::IKHandler> ikHandler;
  engine::Ref<engine::Collider> controllerCollider;
  engine::Ref<engine::AudioSource> DieSound;
  bool EnemyNotDied = true;
  bool MainObjective = false;
  engine::Ref<engine::GameObject> HUD;
  bool NoDeadSound = false;
  int DestroyTime = 10;
  bool SlowMooKill = false;
  engine::Ref<engine::GameObject> EnablePoint;
  bool DisableCollider = false;
  std::vector<engine::Ref<engine::Collider>> BodyColliders;
  bool KilledByHeadShoot = false;
  bool BlastDeath = false;
  bool SkeletonKill = false;
  SkeletonHandler skeletonHandler;
  engine::Ref<engine::GameObject> PlayerSpeak;
  engine::Ref<engine::AudioClip> CustomDieClip;
  engine::Ref<engine::GameObject> SlowAimProcessCollider;
  bool KillOnce = true;
  bool Enable_death_impact = false;
  bool DieSoundPlay = false;
  engine::Ref<engine::NavMeshAgent> agent;
  // Where the head and the weapon aim (the sighting and aiming code write it).
  engine::Vector3 lookPosition{0, 0, 0};

  void Init();
  void Tick();
  virtual void KillCharacter();
  void MoveToPosition(engine::Vector3 position);
  void StopMoving();
  void ChangeToAlert(engine::Vector3 poi);
  // Delayed call of one of the actions below (waypoint data names them).
  void CallFunctionWithString(const std::string& functionIdentifier, float delay);
  void Searching();
  void ChangeToNormal();
  void ChangeStance();
  void AlertPhase();
  void ChangeRunState();
  void EnableBodyColliderAfterSomeSec();
  void EnableBodyCollidersIfAny();
  void DisableBodyCollidersIfAny();
  void CloseEye();
  void SkeletonSlowMooEnable();
};

}  // namespace game
