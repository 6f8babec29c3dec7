#pragma once
// The dog companion: follows the player on the walkable mesh, runs at the soldier the player
// orders it to attack, bites it in one of two alternating bite sequences, kills it and comes back.
// The player's dispatcher calls Init once and Tick every frame (both virtual so tests can watch
// the order they come in).
#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace game {

class DogScript : public engine::Behaviour {
 public:
  static engine::Ref<DogScript> Instance;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> Target;  // the player, the back point or the ordered soldier
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> PlayerBack;
  bool AttackMode = false;
  float AgentrotSpeed = 5;
  float DefaultStoppingDistance = 0;
  bool TargetToPlayer = false;
  bool OnlyOnceSound = true;
  bool OnlyOnceSound2 = true;
  bool OnlyOnceAttackFunc = true;
  bool OnlyOnceDieAnimation = true;
  float DefaultSpeed = 0;
  float AttackRunSpeed = 4.5f;
  float distance = 0;
  float defauldAcceleration = 0;
  bool RunToIdleFirstTime = true;
  bool RunToIdleFirstTime2 = true;
  engine::Ref<engine::ParticleSystem> BloodEffect;
  engine::Ref<engine::Animator> Anim;
  bool EnemyBiteSound = true;
  int DogAttackNumber = 1;
  engine::NavMeshPath navMeshPath;
  bool OnlyOnceWTF = true;
  bool allowAgentEnable = true;

  void Awake() override;
  virtual void Init();
  virtual void Tick();

  bool CalculateNewPath();
  bool pathComplete();
  void InstantlyTurn(engine::Vector3 destination);
  float ReturnDistance();

  // Delayed calls by name.
  void RunToIdle();
  void DisableObj();
  void OnlyBloodEffect();
  void BloodEffectFunc();
  void EnemyDogBiteSound();
  void True_EnemyBiteSound();
  void ResetAttackMode();
  void AttackFunc();
  void KillEnemy();

  engine::Sequence RestoreEnemyMovement(engine::Ref<engine::Animator> animator,
                                        engine::Ref<engine::NavMeshAgent> enemyAgent, float delay);
  engine::Sequence UnparentDogAfterClip(std::string clipName);

 private:
  void Step();
  void RunAnimation();
  void AttackRun();
  void Bite(engine::GameObject* soldier);
  void ResumeAgent();
  void FreezeAgent();
  void ReturnToFollowing();

  // While the bite holds the agent off, the arrival test keeps the distance it had at the bite.
  bool frozen_ = false;
  float frozenDistance_ = 0;
  bool enemyRootMotionOff_ = false;  // this bite switched the soldier's root motion off
  bool standIn_ = false;
};

}  // namespace game
