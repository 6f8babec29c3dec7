// The dog's bite on the ordered soldier, the end of the bite and the kill.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/IKHandler.h"
#include "game/ai/KillContract.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/weapons/SoldierHits.h"

namespace game {

namespace {

// A row of kSequences, chosen by DogAttackNumber. Its delays count from the first frame of the
// bite: row 0 bleeds at 1 and 1.5, again at the three long-bite times, and ends at 8.75.
struct BiteSequence {
  const char* dogState;
  const char* soldierState;
  engine::Vector3 dogPoint;  // in the soldier's space
  bool placeBeforeTurn;      // the dog is placed before it turns to the soldier
  bool restoreOnlyAfterRootMotion;
  float restoreDelay;
  float bloodAt;             // OnlyBloodEffect
  float bloodAndSoundAt;     // BloodEffectFunc; below 0 for none
  float biteLength;          // ResetAttackMode and AttackFunc
};

constexpr BiteSequence kSequences[2] = {
    {"New_Add_Attack", "DogAttackResponse", {0.1268f, 0, 1.0469f}, true, true, 2.0f, 1.0f, 1.5f, 8.75f},
    {"New_Add_Attack2", "DogAttackResponse2", {0, 0, 1.92f}, false, false, 4.1f, 1.5f, -1.0f, 4.1f},
};
// The long bite bleeds again while it lasts.
constexpr float kLongBiteBloodAt[] = {3.8f, 5.02f, 6.04f};

template <class T>
T& Must(T* p) {
  return *engine::Ref<T>(p);
}

// Turns `who` about the vertical to face `at`.
void FaceFlat(engine::Transform& who, const engine::Vector3& at) {
  engine::Vector3 d = at - who.position();
  d.y = 0;
  // Straight above or below leaves no heading once the height is dropped, so the old rotation
  // stays.
  if (engine::Magnitude(d) < 1e-4f) return;
  who.SetRotation(engine::LookRotation(engine::Normalized(d)));
}

}  // namespace

// AttackRun calls this on each frame the dog counts as arrived, not once per bite. Poses and
// switches are set again each time, while OnlyOnceAttackFunc and OnlyOnceSound2 let the freeze,
// the timers and the opening sound through on the first frame alone.
void DogScript::Bite(engine::GameObject* soldier) {
  EnemyAI& ai = Must(soldier->GetComponent<EnemyAI>());
  CharacterStats& stats = Must(soldier->GetComponent<CharacterStats>());
  engine::Animator& body = Must(soldier->GetComponent<engine::Animator>());

  ai.SlowMoo = false;
  for (auto& part : ai.AfterDeadCollider) Must(part->GetComponent<engine::CapsuleCollider>()).SetEnabled(true);
  Must(soldier->GetComponent<AttackBehavior>()).ReloadTriggerOn = false;
  body.SetBool("Reloading", false);
  body.SetBool("DisableIK", false);
  Must(ai.Head->GetComponent<engine::CapsuleCollider>()).SetEnabled(false);
  Must(soldier->GetComponent<engine::CapsuleCollider>()).SetEnabled(false);
  stats.DisableBodyCollidersIfAny();
  stats.DogAttacking = true;

  EnemiesManager* manager = EnemiesManager::Instance ? EnemiesManager::Instance.get() : ai.enManager.get();
  if (Must(manager).overrideUpdateOrder.size() >= 2) OfferVoice(VoiceType::dogAttacking, &ai);

  ai.aiStates = EnemyAI::AIstates::alert;

  // kSequences has two rows, so another number must stop here before it serves as an index. By
  // then the soldier is already alert and its colliders are switched.
  if (DogAttackNumber != 0 && DogAttackNumber != 1) return;
  const BiteSequence& seq = kSequences[DogAttackNumber];
  const bool firstFrame = OnlyOnceAttackFunc;
  engine::NavMeshAgent* enemyAgent = soldier->GetComponent<engine::NavMeshAgent>();

  if (firstFrame) {
    if (DogSigth::Instance->DogSlowMoo) DogSigth::Instance->Active_ThirdCamera();
    FreezeAgent();
    enemyRootMotionOff_ = false;
    if (body.applyRootMotion) {
      engine::NavMeshAgent& e = Must(enemyAgent);
      if (e.isOnNavMesh()) e.SetIsStopped(true);
      e.updatePosition = false;
      e.updateRotation = false;
      body.applyRootMotion = false;
      enemyRootMotionOff_ = DogAttackNumber == 0;
    }
  }

  engine::Transform& dog = *transform();
  engine::Transform& enemy = *soldier->transform();
  // The soldier turns first because dogPoint is in its space, and a later turn would move that
  // point. Row 0's point lies about 7 degrees off the soldier's forward line (0.1268 sideways,
  // 1.0469 ahead), so the dog must be in place before it turns. Row 1's point is straight ahead,
  // on the line between the two, so the dog's heading comes out the same from either place.
  FaceFlat(enemy, dog.position());
  if (seq.placeBeforeTurn) dog.SetPosition(enemy.TransformPoint(seq.dogPoint));
  FaceFlat(dog, enemy.position());
  if (!seq.placeBeforeTurn) dog.SetPosition(enemy.TransformPoint(seq.dogPoint));
  Anim->Play(seq.dogState);

  if (firstFrame) {
    // Row 0 gives movement back at 2, but only if this bite switched root motion off; otherwise
    // the dog's agent stays off until ResetAttackMode at 8.75. Row 1 starts the restore in either
    // case.
    if (!seq.restoreOnlyAfterRootMotion || enemyRootMotionOff_)
      StartCoroutine(RestoreEnemyMovement(&body, enemyAgent, seq.restoreDelay));
    Invoke("OnlyBloodEffect", seq.bloodAt);
    if (seq.bloodAndSoundAt >= 0) Invoke("BloodEffectFunc", seq.bloodAndSoundAt);
  }

  if (OnlyOnceSound2) {
    OnlyOnceSound2 = false;
    BloodEffect->Play(true);
    SoundEffectsHelper::Instance->EnemyDogBiteSoundEffect();
    if (DogAttackNumber == 0)
      for (float at : kLongBiteBloodAt) Invoke("BloodEffectFunc", at);
  }

  Must(soldier->GetComponent<AI::IKHandler>()).disableIK = true;
  body.Play(seq.soldierState);

  if (OnlyOnceAttackFunc) {
    OnlyOnceAttackFunc = false;
    // Both calls share one delay. ResetAttackMode leaves Target alone, so KillEnemy can still read
    // the soldier from it afterwards.
    Invoke("ResetAttackMode", seq.biteLength);
    Invoke("AttackFunc", seq.biteLength);
  }
}

void DogScript::AttackFunc() {
  DogSigth::Instance->DogAttackButton->SetActive(true);
  Invoke("KillEnemy", 0);
}

void DogScript::KillEnemy() {
  CharacterStats* stats = Target ? Target->GetComponent<CharacterStats>() : nullptr;
  // The soldier is gone (or the bite lost it and the dog already turned back): only return.
  if (!engine::Alive(stats)) {
    ReturnToFollowing();
    return;
  }
  ReportObjectiveKill(stats);

  DogSigth& sight = *DogSigth::Instance;
  sight.DogTarget = nullptr;
  if (DogSigth::trackingTargets.empty()) sight.DogAttackButton->SetActive(false);
  // AttackRun set this to 1.5 for the chase; following uses the distance saved in Awake.
  agent->stoppingDistance = DefaultStoppingDistance;

  CountEnemyKill(stats, KillOptions{});
  // A target with stats but no EnemyAI is still counted and untracked, but drops no weapon and
  // gets no KillCharacter call. Its health still goes to 0 below, which keeps OnTriggerEnter from
  // listing it again.
  EnemyAI* ai = stats->GetComponent<EnemyAI>();
  if (ai) hits::CountMissionKill(*ai);
  if (ai) {
    hits::DropWeapon(*ai);
    RemoveFromScheduler(stats);
    stats->KillCharacter();
  }

  auto& list = DogSigth::trackingTargets;
  list.erase(std::remove_if(list.begin(), list.end(), [stats](const auto& r) { return r.raw() == stats; }),
             list.end());
  stats->health = 0;
  ReturnToFollowing();
}

}  // namespace game
