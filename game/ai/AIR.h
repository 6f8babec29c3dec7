#pragma once
// A simpler NPC brain: spawns on the walkable mesh, patrols a waypoint group or stands watch,
// sees and hears the player and other NPCs, attacks with its NPCAttack weapon, and, when
// friendly, follows the player or holds position on the player's command. All of it runs in
// timed sequences started when the component is enabled; there is no frame call of its own.
// CommandNPC is virtual so tests can watch the call.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animation;
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class CharacterDamage;
class FPSRigidBodyWalker;
class NPCAttack;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;

class AIR : public engine::Behaviour {
 public:
  using Clip = engine::Ref<engine::AudioClip>;
  using Clips = std::vector<Clip>;

  bool spawned = false;  // made by a spawner: no spawn sequence of its own
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> playerTransform;
  engine::Ref<engine::GameObject> NPCMgrObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<FPSRigidBodyWalker> FPSWalker;
  engine::Ref<NPCAttack> NPCAttackComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the player's weapon as last heard
  engine::Ref<CharacterDamage> TargetCharacterDamageComponent;
  engine::Ref<CharacterDamage> CharacterDamageComponent;
  engine::Ref<NPCSpawner> NPCSpawnerComponent;
  engine::Ref<NPCRegistry> NPCRegistryComponent;
  engine::Ref<AIR> TargetAIComponent;  // the target's brain; none when the target is the player
  engine::Ref<engine::NavMeshAgent> agent;
  std::vector<engine::Ref<engine::Collider>> colliders;
  bool collisionState = false;  // the colliders ignore the player's capsule
  engine::Ref<engine::Animation> AnimationComponent;
  engine::Ref<engine::Animator> AnimatorComponent;
  float animSpeed = 0;
  bool recycleNpcObjOnDeath = false;
  engine::Ref<engine::Transform> objectWithAnims;  // the model; the NPC itself when not set
  float randomSpawnChance = 1;
  float runSpeed = 6;
  float walkSpeed = 1;
  float walkAnimSpeed = 1;
  float runAnimSpeed = 1;
  float speedAmt = 1;  // the speed of the next travel
  float lastRunTime = 0;
  float idleYaw = 0;
  float movingYaw = 0;
  float yawAmt = 0;
  int factionNum = 1;  // 1 friendly, 2 hostile to the player and 1, 3 hostile to everyone
  bool ignoreFriendlyFire = false;
  bool playerAttacked = false;
  float attackedTime = -16;
  engine::Ref<engine::Transform> myTransform;
  engine::Vector3 upVec{0, 1, 0};
  bool huntPlayer = false;
  bool patrolOnce = false;
  bool walkOnPatrol = true;
  engine::Ref<engine::Transform> curWayPoint;
  engine::Ref<WaypointGroup> waypointGroup;
  int firstWaypoint = 1;  // 1-based
  bool standWatch = false;
  bool followPlayer = false;
  bool followOnUse = false;  // the use button makes it follow or stay
  bool leadPlayer = false;
  bool orderedMove = false;
  bool playerFollow = false;
  bool animInit = false;
  bool animInitialized = false;
  float commandedTime = 0;
  float talkedTime = 0;
  bool countBackwards = false;
  float pickNextDestDist = 2.5f;
  engine::Vector3 startPosition{0, 0, 0};
  float spawnTime = 0;
  float vocalVol = 0.7f;
  Clip stayFx1;
  Clip stayFx2;
  Clip followFx1;
  Clip followFx2;
  Clip moveToFx1;
  Clip moveToFx2;
  Clip jokeFx;
  Clip jokeFx2;
  int jokeActivate = 33;
  float jokePlaying = 0;
  int jokeCount = 0;
  Clips tauntSnds;
  bool cancelAttackTaunt = false;
  float lastTauntTime = 0;
  float tauntDelay = 2;
  float tauntChance = 0.5f;
  float tauntVol = 0.7f;
  Clips alertSnds;
  float alertVol = 0.7f;
  bool alertTaunt = false;
  engine::Ref<engine::AudioSource> vocalFx;
  engine::Ref<engine::AudioSource> footstepsFx;
  Clips footSteps;
  float footStepVol = 0.5f;
  float walkStepTime = 1;
  float runStepTime = 1;
  float stepInterval = 0;  // -1 while standing
  float stepTime = 0;
  float shootRange = 15;
  float attackRange = 30;
  float listenRange = 30;
  float shotDuration = 0;
  float shootAnimSpeed = 1;
  float attackRangeAmt = 30;
  float sneakRangeMod = 0.4f;
  float shootAngle = 3;
  float delayShootTime = 0.35f;
  float randShotDelay = 0.75f;
  float eyeHeight = 0.4f;
  bool drawDebugGizmos = false;
  engine::Ref<engine::Transform> target;
  bool targetVisible = false;
  float lastVisibleTime = 0;
  engine::Vector3 targetPos{0, 0, 0};
  float targetRadius = 0;
  float attackTime = -16;  // attacking until then (shot time + 2 s)
  bool attackFinished = true;  // no shot sequence runs; travel orders wait for it
  bool turning = false;
  bool cancelRotate = false;
  bool followed = false;
  float targetDistance = 0;
  engine::Vector3 targetDirection{0, 0, 0};
  std::vector<engine::RaycastHit> hits;
  bool sightBlocked = false;
  bool playerIsBehind = false;
  float targetEyeHeight = 0;
  bool pursueTarget = false;  // the target is the player's lean object
  engine::Vector3 lastVisibleTargetPosition{0, 0, 0};
  float timeout = 0;
  bool heardPlayer = false;
  bool heardTarget = false;
  bool damaged = false;
  bool damagedState = false;
  float lastDamageTime = 0;
  engine::LayerMask searchMask;
  engine::RaycastHit attackHit;

  void Start() override;
  void OnEnable() override;

  // The player's use command (follow / stay).
  virtual void CommandNPC();
  // The registry's move order: run to a point and stand there.
  void GoToPosition(engine::Vector3 position, bool runToPos);
  void ChangeFaction(int factionChange);

  void TravelToPoint(engine::Vector3 position);
  void SetSpeed(float speed);
  void SearchTarget();

  // Timed sequences, also started by name.
  engine::Sequence SpawnNPC();
  engine::Sequence Patrol();
  engine::Sequence StandWatch();
  engine::Sequence AttackTarget();
  engine::Sequence Shoot();
  engine::Sequence RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking);
  engine::Sequence PlayFootSteps();
  engine::Sequence UpdateModelYaw();

 private:
  // The part of the patrol and stand-watch passes they share; waits for an attack it starts.
  engine::Sequence CommonTick();
  void SightTest();
  void StopMoving();
  // Walks or runs after the player, or stops when close enough.
  void FollowPlayer();
  // The first movement after standing waits one frame instead of a pass.
  void AnimationStart();
  void SetAnimState(int state);
  void PlayVoice(const Clip& clip, float volumeScale);
  bool JokePlaying() const;

  engine::Transform* LeanTransform() const;
  void TargetThePlayer();
  bool TargetIsPlayer() const;
  bool TargetIsLean() const;
  bool TargetIsLiveNpc() const;

  engine::CoroutineHandle rotateRoutine_;
};

}  // namespace game
