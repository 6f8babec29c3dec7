/*
 * Steers the dog each frame: it switches the agent on, deals with the player's revive or death,
 * refreshes the destination, then either runs the attack or follows the player by distance.
 * AttackMode chooses between the two; DogSigth sets it together with Target, and it is cleared
 * when the bite ends. The OnlyOnce flags are latches that keep one-time work from repeating, since
 * Step runs every frame. While a bite holds the agent off, allowAgentEnable and frozen_ change
 * together: FreezeAgent sets them, and RestoreEnemyMovement or ResetAttackMode undoes them. Init
 * must run before Tick, because it decides whether this dog can be driven.
 */
#include "game/ai/DogScript.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AlliesBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemyAI.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/player/FPSPlayer.h"

namespace game {

engine::Ref<DogScript> DogScript::Instance;

KESTREL_STATICS(DogScript) {
  DogScript::Instance = nullptr;
}

namespace {

constexpr float kAttackSpeedFactor = 1.3f;
constexpr float kAttackStoppingDistance = 1.5f;
constexpr float kBarkRange = 7;
constexpr float kAlertRange = 50;
constexpr float kResumeSampleRange = 2;
constexpr float kRunToIdleGrace = 0.5f;
constexpr float kDeathClearDelay = 1.03f;
constexpr float kBiteSoundRearm = 2;

}  // namespace

void DogScript::Awake() {
  Instance = this;
  Target = Player;
  Anim = GetComponentInChildren<engine::Animator>();
  agent = GetComponent<engine::NavMeshAgent>();
  // A placeholder dog without an agent stays inert; its Tick simply ends each frame.
  if (engine::NavMeshAgent* a = agent.get()) {
    defauldAcceleration = a->acceleration;
    // Saved before AttackRun overwrites it on the agent; KillEnemy puts it back from here. The
    // agent starts switched off, and Step turns it on because allowAgentEnable starts true.
    DefaultStoppingDistance = a->stoppingDistance;
    a->SetEnabled(false);
  }
  DefaultSpeed = 6;
}

void DogScript::Init() {
  // A stand-in dog without its agent or animator (as in the sandbox and the range) has nothing to
  // drive: it stays still, said once, rather than failing every frame.
  standIn_ = !agent || !Anim;
  if (standIn_)
    engine::Log::Info("DogScript on \"" + gameObject()->GetName() + "\": no NavMeshAgent or Animator, it stays still");
  navMeshPath = engine::NavMeshPath{};
  transform()->SetParent(nullptr, true);
  // With blood on, the effect's object stays hidden until OnlyBloodEffect activates it.
  if (engine::PlayerPrefs::GetInt("Blood") != 0 && BloodEffect) BloodEffect->gameObject()->SetActive(false);
}

void DogScript::Tick() {
  if (standIn_ || !agent) return;  // the stand-in dog stays inert; a dead dog has lost its agent
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "Tick", [this] { Step(); });
}

void DogScript::ResumeAgent() {
  engine::NavMeshAgent& a = *agent;
  if (a.isOnNavMesh()) {
    a.SetIsStopped(false);
    return;
  }
  engine::NavMeshHit hit;
  // An agent off the mesh is first warped to a walkable point within 2 of the dog. With none in
  // reach it is left as it is, and the next call tries again.
  if (engine::NavMesh::SamplePosition(transform()->position(), hit, kResumeSampleRange, engine::NavMesh::AllAreas)) {
    a.Warp(hit.position);
    a.SetIsStopped(false);
  }
}

void DogScript::FreezeAgent() {
  engine::NavMeshAgent& a = *agent;
  // Measured first, while the agent still has its path and Bite has not yet moved the dog.
  // pathComplete uses this value for as long as frozen_ holds and the agent is off.
  frozenDistance_ = engine::Distance(a.destination(), a.transform()->position());
  frozen_ = true;
  // Without this, Step would switch the agent back on in the next frame, in the middle of the
  // bite.
  allowAgentEnable = false;
  if (a.isOnNavMesh()) a.SetIsStopped(true);
  a.ResetPath();
  a.updatePosition = false;
  a.updateRotation = false;
  a.SetEnabled(false);
}

void DogScript::Step() {
  engine::NavMeshAgent& a = *agent;
  // This un-stops the agent every frame, so a stop made further down lasts only until the next
  // Step.
  if (allowAgentEnable) {
    a.SetEnabled(true);
    ResumeAgent();
    a.updatePosition = true;
    a.updateRotation = true;
  }

  FPSPlayer& player = *FPSPlayer::Instance;
  // Out of health but still reviving: the revive offer is open. The dog waits where it is and
  // dies only with the player, so a revive finds it whole.
  if (!(player.hitPoints > 0) && player.isReviving) {
    if (a.enabled() && a.isOnNavMesh()) a.SetIsStopped(true);
    Anim->SetBool("Run", false);
    return;
  }
  // isReviving has to be true in normal play as well: once it is false the dog dies, whatever the
  // player's hit points are.
  if (!player.isReviving) {
    if (OnlyOnceDieAnimation) {
      OnlyOnceDieAnimation = false;
      Anim->Play("Death01");
      Invoke("DisableObj", kDeathClearDelay);
    }
    return;
  }

  if (Target && a.enabled()) {
    a.SetDestination(Target->transform()->position());
    engine::Ref<engine::CapsuleCollider> body = GetComponent<engine::CapsuleCollider>();
    // The dog's own capsule is on only while it chases a soldier. The chase speed is 6 * 1.3 =
    // 7.8.
    if (Target->GetComponent<EnemyAI>()) {
      body->SetEnabled(true);
      a.speed = DefaultSpeed * kAttackSpeedFactor;
    } else {
      body->SetEnabled(false);
      a.speed = DefaultSpeed;
    }
  }

  if (AttackMode) {
    AttackRun();
    return;
  }

  if (!CalculateNewPath()) {
    if (a.enabled() && a.isOnNavMesh()) a.SetIsStopped(true);
    return;
  }
  // The back point serves as the target for one path check; from the next frame the destination is
  // the player.
  if (Target == PlayerBack.get()) Target = Player;
  RunAnimation();
  if (pathComplete()) {
    TargetToPlayer = false;
    return;
  }
  distance = engine::Distance(transform()->position(), FPSPlayer::Instance->transform()->position());
  // Set by an attack run or a position reset. Until the dog arrives, the distance bands below are
  // skipped, so it runs all the way instead of halting at 4.
  if (TargetToPlayer) {
    RunToIdleFirstTime = true;
    return;
  }
  // Between the bands nothing is changed: at 4.5 or 9 the dog goes on as pathComplete left it,
  // which avoids flicker at the edges. At 4 or less, Run is switched off over what RunAnimation
  // chose.
  if (distance >= 10) {
    RunToIdleFirstTime = true;
    ResumeAgent();
  } else if (distance > 5 && distance < 8) {
    RunToIdleFirstTime = true;
    ResumeAgent();
    InstantlyTurn(a.destination());
  } else if (distance <= 4) {
    if (a.isOnNavMesh()) a.SetIsStopped(true);
    Anim->SetBool("Run", false);
  }
}

void DogScript::RunAnimation() {
  engine::NavMeshAgent& a = *agent;
  // Step 1 un-stops the agent every frame, so "stopped" here is an agent that no longer moves.
  const bool moving = a.enabled() && !a.isStopped() && engine::Magnitude(a.velocity()) > 0.1f;
  if (moving) {
    Anim->SetBool("Run", true);
    RunToIdleFirstTime = true;
    RunToIdleFirstTime2 = true;
    return;
  }
  // The first still frame starts a 0.5 timer and keeps Run on, and clearing RunToIdleFirstTime2
  // stops later frames from starting another. When RunToIdle clears the first flag, Run goes off.
  // Moving again re-arms both, so a brief halt doesn't break the run animation.
  if (RunToIdleFirstTime && RunToIdleFirstTime2) {
    Invoke("RunToIdle", kRunToIdleGrace);
    RunToIdleFirstTime2 = false;
    Anim->SetBool("Run", true);
  } else if (RunToIdleFirstTime) {
    Anim->SetBool("Run", true);
  } else {
    Anim->SetBool("Run", false);
  }
}

void DogScript::AttackRun() {
  engine::NavMeshAgent& a = *agent;
  if (a.enabled()) ResumeAgent();
  if (!pathComplete()) {
    TargetToPlayer = true;
    if (!Target) {
      ReturnToFollowing();
      return;
    }
    a.stoppingDistance = kAttackStoppingDistance;
    if (engine::Distance(transform()->position(), Target->transform()->position()) < kBarkRange) {
      if (OnlyOnceSound) {
        OnlyOnceSound = false;
        SoundEffectsHelper::Instance->DogBarkSoundEffect();
      }
      engine::Ref<EnemyAI> ai = Target->GetComponent<EnemyAI>();
      ai->target = GetComponent<CharacterStats>();
      engine::Ref<AlliesBehavior>(Target->GetComponent<AlliesBehavior>())->AlertEveryoneInsideRange(kAlertRange);
    }
    // Re-armed on each frame of the run, so the first Bite after arrival counts as a first frame.
    OnlyOnceAttackFunc = true;
    Anim->SetBool("Run", true);
    return;
  }
  if (Target) Bite(Target.get());
  TargetToPlayer = true;
}

// Back to the player after a kill, or when the ordered soldier is gone; the dog camera ends too.
void DogScript::ReturnToFollowing() {
  AttackMode = false;
  OnlyOnceSound = true;
  OnlyOnceSound2 = true;
  Target = PlayerBack;
  if (DogSigth* sight = DogSigth::Instance.get(); sight && sight->DogSlowMoo) sight->DeactiveSlowMoo();
}

bool DogScript::CalculateNewPath() {
  engine::NavMeshAgent& a = *agent;
  if (!a.enabled()) return false;
  a.CalculatePath(Target->transform()->position(), navMeshPath);
  // A partial path counts as a failure too, so the dog stops rather than running to the nearest
  // reachable point.
  return navMeshPath.status == engine::NavMeshPathStatus::PathComplete;
}

// More than a test: arrival stops the agent and turns the dog to its target, while a dog still on
// its way is un-stopped.
bool DogScript::pathComplete() {
  bool complete = false;
  static engine::LogRateLimit failures;
  engine::Guarded(failures, this, "pathComplete", [&] {
    engine::NavMeshAgent& a = *agent;
    // Row 1 of the bite places the dog 1.92 from the soldier, beyond the chase's stopping distance
    // of 1.5. The distance from before that move keeps the arrival true, so AttackRun goes on
    // biting instead of running again.
    const float d = frozen_ && !a.enabled() ? frozenDistance_
                                            : engine::Distance(a.destination(), a.transform()->position());
    if (a.stoppingDistance >= d) {
      if (a.isOnNavMesh()) a.SetIsStopped(true);
      InstantlyTurn(Target->transform()->position());
      complete = true;
      return;
    }
    if (d <= 5 && Target) InstantlyTurn(Target->transform()->position());
    if (a.enabled()) ResumeAgent();
  });
  return complete;
}

void DogScript::InstantlyTurn(engine::Vector3 destination) {
  engine::Transform* t = transform();
  const engine::Vector3 to = destination - t->position();
  if (engine::Magnitude(to) < 0.1f) return;
  const engine::Quaternion look = engine::LookRotation(engine::Normalized(to));
  // Despite the name, the turn is eased: with AgentrotSpeed 5 and a frame of 0.02, each call
  // covers a tenth of the remaining angle.
  t->SetRotation(engine::Slerp(t->rotation(), look, engine::Time::deltaTime * AgentrotSpeed));
}

float DogScript::ReturnDistance() {
  return engine::Distance(transform()->position(), Target->transform()->position());
}

void DogScript::RunToIdle() { RunToIdleFirstTime = false; }

void DogScript::DisableObj() {
  // Only these two components go; the dog's object stays in the scene.
  if (engine::Animator* animator = GetComponentInChildren<engine::Animator>(true)) engine::Destroy(animator);
  if (CharacterStats* stats = GetComponent<CharacterStats>()) engine::Destroy(stats);
}

// Takes Refs because the soldier may be destroyed during the wait; each is looked up again
// afterwards. The dog gets its own agent back first, then the soldier its root motion and agent.
engine::Sequence DogScript::RestoreEnemyMovement(engine::Ref<engine::Animator> animator,
                                                 engine::Ref<engine::NavMeshAgent> enemyAgent, float delay) {
  co_await engine::Wait(delay);
  allowAgentEnable = true;
  frozen_ = false;
  agent->SetEnabled(true);
  ResumeAgent();
  agent->updatePosition = true;
  agent->updateRotation = true;
  if (engine::Animator* a = animator.get()) a->applyRootMotion = true;
  if (engine::NavMeshAgent* e = enemyAgent.get()) {
    e->updatePosition = true;
    e->updateRotation = true;
    if (e->isOnNavMesh()) e->SetIsStopped(false);
  }
}

void DogScript::ResetAttackMode() {
  AttackMode = false;
  OnlyOnceSound2 = true;
  OnlyOnceAttackFunc = true;
  // A bite that never restored the soldier's movement would leave the agent held off for good.
  allowAgentEnable = true;
  frozen_ = false;
  engine::NavMeshAgent& a = *agent;
  if (!a.enabled()) a.SetEnabled(true);
  if (a.isOnNavMesh()) a.SetIsStopped(false);
  a.updatePosition = true;
  a.updateRotation = true;
  Anim->applyRootMotion = true;
}

// Plays at most once per 2 seconds. In the long bite the calls at 1.5, 3.8 and 6.04 sound, but the
// one at 5.02 is silent because the flag is re-armed only at 5.8; its blood still shows.
void DogScript::EnemyDogBiteSound() {
  if (!EnemyBiteSound) return;
  SoundEffectsHelper::Instance->EnemyDogBiteSoundEffect();
  EnemyBiteSound = false;
  Invoke("True_EnemyBiteSound", kBiteSoundRearm);
}

void DogScript::True_EnemyBiteSound() { EnemyBiteSound = true; }

void DogScript::OnlyBloodEffect() {
  if (engine::PlayerPrefs::GetInt("Blood") == 0) return;
  engine::ParticleSystem& blood = *BloodEffect;
  // Stopped and cleared first, so that a burst still running starts over from nothing.
  blood.Stop(true);
  blood.Clear(true);
  blood.gameObject()->SetActive(true);
  blood.Play(true);
}

void DogScript::BloodEffectFunc() {
  EnemyDogBiteSound();
  OnlyBloodEffect();
}

engine::Sequence DogScript::UnparentDogAfterClip(std::string clipName) {
  // Used when there is no controller or no match. A state matches by its own name or its motion's;
  // if several do, the last one sets the length.
  float length = 1.5f;
  if (engine::Animator* a = Anim.get(); a && a->controller) {
    for (const auto& layer : a->controller->layers) {
      for (const auto& state : layer.states) {
        const bool named = state.name == clipName || (state.motion && state.motion->GetName() == clipName);
        if (named) length = state.length;
      }
    }
  }
  co_await engine::Wait(length);
  transform()->SetParent(nullptr, true);
}

KESTREL_COMPONENT(DogScript, Behaviour) {
  t.Field("agent", &DogScript::agent);
  t.Field("Target", &DogScript::Target);
  t.Field("Player", &DogScript::Player);
  t.Field("PlayerBack", &DogScript::PlayerBack);
  t.Field("AttackMode", &DogScript::AttackMode);
  t.Field("AgentrotSpeed", &DogScript::AgentrotSpeed);
  t.Field("DefaultStoppingDistance", &DogScript::DefaultStoppingDistance);
  t.Field("TargetToPlayer", &DogScript::TargetToPlayer);
  t.Field("OnlyOnceSound", &DogScript::OnlyOnceSound);
  t.Field("OnlyOnceSound2", &DogScript::OnlyOnceSound2);
  t.Field("OnlyOnceAttackFunc", &DogScript::OnlyOnceAttackFunc);
  t.Field("OnlyOnceDieAnimation", &DogScript::OnlyOnceDieAnimation);
  t.Field("DefaultSpeed", &DogScript::DefaultSpeed);
  t.Field("AttackRunSpeed", &DogScript::AttackRunSpeed);
  t.Field("distance", &DogScript::distance);
  t.Field("defauldAcceleration", &DogScript::defauldAcceleration);
  t.Field("RunToIdleFirstTime", &DogScript::RunToIdleFirstTime);
  t.Field("RunToIdleFirstTime2", &DogScript::RunToIdleFirstTime2);
  t.Field("BloodEffect", &DogScript::BloodEffect);
  t.Field("Anim", &DogScript::Anim);
  t.Field("EnemyBiteSound", &DogScript::EnemyBiteSound);
  t.Field("DogAttackNumber", &DogScript::DogAttackNumber);
  t.Field("OnlyOnceWTF", &DogScript::OnlyOnceWTF);
  t.Field("allowAgentEnable", &DogScript::allowAgentEnable);
  // Invoke finds these by string, here and in DogBite.cpp, so a renamed method needs its Invoke
  // calls changed as well.
  t.Method("Init", &DogScript::Init);
  t.Method("RunToIdle", &DogScript::RunToIdle);
  t.Method("DisableObj", &DogScript::DisableObj);
  t.Method("OnlyBloodEffect", &DogScript::OnlyBloodEffect);
  t.Method("BloodEffectFunc", &DogScript::BloodEffectFunc);
  t.Method("EnemyDogBiteSound", &DogScript::EnemyDogBiteSound);
  t.Method("True_EnemyBiteSound", &DogScript::True_EnemyBiteSound);
  t.Method("ResetAttackMode", &DogScript::ResetAttackMode);
  t.Method("AttackFunc", &DogScript::AttackFunc);
  t.Method("KillEnemy", &DogScript::KillEnemy);
  t.Method("UnparentDogAfterClip", &DogScript::UnparentDogAfterClip);
}

}  // namespace game
