// The cover half of the soldier's weapon: finding a free spot at a marker, running there, and
// fighting from it until the target turns up on the marker's other side.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AttackBehavior.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/CommonBehavior.h"
#include "game/ai/CoverPosition.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/EnemyVoiceManager.h"
#include "game/ai/IKHandler.h"
#include "game/player/FPSPlayer.h"

namespace game {

namespace {

constexpr float kSearchRadius = 50;
constexpr float kArrived = 0.8f;
constexpr float kStuckClose = 1.5f;
constexpr float kStepOut = 1;  // seconds out of cover before the burst's first shot
constexpr float kSteppedOut = 2;

bool Ignored(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* t) {
  return std::any_of(list.begin(), list.end(), [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; });
}

// The last spot of the side nobody holds; null when the side is full.
CoverBase* LastFreeSpot(std::vector<CoverBase>& side) {
  for (auto it = side.rbegin(); it != side.rend(); ++it) {
    if (!it->occupied) return &*it;
  }
  return nullptr;
}

// A marker whose side lists no spot at all has nothing there to block it.
bool FirstSpotHeld(const std::vector<CoverBase>& side) { return !side.empty() && side.front().occupied; }

void ResetAgent(engine::GameObject* soldier) {
  if (auto* agent = soldier->GetComponent<engine::NavMeshAgent>()) {
    agent->SetEnabled(false);
    agent->SetEnabled(true);
  }
}

engine::Transform& MarkerOf(const CoverBase& spot) {
  engine::Transform* side = spot.positionObject->parent();
  engine::Transform* marker = side ? side->parent() : nullptr;
  if (!marker) throw engine::MissingReference("cover spot '" + spot.positionObject->GetName() + "' has no marker two levels up");
  return *marker;
}

}  // namespace

int AttackBehavior::ObjectDistanceComparer::Compare(engine::Transform* x, engine::Transform* y) const {
  // A marker that is gone sorts last.
  if (!x || !y) return (x ? -1 : 0) + (y ? 1 : 0);
  const engine::Vector3 from = referenceObject->position();
  const float dx = engine::Distance(x->position(), from);
  const float dy = engine::Distance(y->position(), from);
  if (dx < dy) return -1;
  if (dx > dy) return 1;
  return 0;
}

void AttackBehavior::SortPosition(std::vector<engine::Ref<engine::Transform>>& positions) {
  objectDistanceComparer = std::make_shared<ObjectDistanceComparer>();
  objectDistanceComparer->referenceObject = transform();
  const ObjectDistanceComparer& cmp = *objectDistanceComparer;
  // Equal distances keep their list order, so a search is the same on every run.
  std::stable_sort(positions.begin(), positions.end(),
                   [&cmp](const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
                     return cmp.Compare(a.get(), b.get()) < 0;
                   });
}

void AttackBehavior::SetCoverAnim(bool cover) {
  if (engine::Animator* a = modelAnim.get()) a->SetBool("Cover", cover);
}

void AttackBehavior::FindCover() {
  EnemyAI& ai = *enAI_main;
  if (_curTries > maxTries) {
    SetCoverAnim(false);
    ai.AI_State_Attack();
    return;
  }
  if (findCoverPositions) return;
  findCoverPositions = true;
  ++_curTries;
  CharacterStats* target = ai.target.get();
  if (!target) return;

  const engine::Vector3 here = transform()->position();
  const engine::Vector3 targetPos = target->transform()->position();
  const float targetDistance = engine::Distance(here, targetPos);
  coverPositions.clear();
  engine::QueryBuffer<engine::Ref<engine::Collider>> nearby;
  engine::Physics::OverlapSphereNonAlloc(here, kSearchRadius, nearby.list());
  for (const engine::Ref<engine::Collider>& ref : nearby.list()) {
    engine::Collider* collider = ref.get();
    if (!collider) continue;
    engine::Transform* t = collider->transform();
    auto* marker = collider->GetComponent<CoverPosition>();
    if (!marker || FirstSpotHeld(marker->FrontPositions) || FirstSpotHeld(marker->BackPositions)) continue;
    if (Ignored(ignorePositions, t)) continue;
    // A marker past the target would send the soldier through the line of fire.
    if (engine::Distance(here, t->position()) >= targetDistance) continue;
    coverPositions.push_back(t);
  }

  if (!coverPositions.empty()) {
    SortPosition(coverPositions);
    engine::Transform& nearest = *coverPositions.front();
    auto& marker = *nearest.GetComponent<CoverPosition>();
    const bool targetBehind = engine::Dot(targetPos - nearest.position(), nearest.forward()) < 0;
    if (CoverBase* spot = LastFreeSpot(targetBehind ? marker.BackPositions : marker.FrontPositions)) {
      spot->occupied = true;
      currentCoverPosition = spot;
      return;
    }
  }

  findCoverPositions = false;
  if (!coverPositions.empty()) ignorePositions.push_back(coverPositions.front());
  SetCoverAnim(false);
}

bool AttackBehavior::RunToCover() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  ai.JoinEveryCycleList();
  stats.alert = true;
  stats.alertLevel = 100;
  stats.run = true;
  if (engine::Animator* a = modelAnim.get()) a->SetBool("Alert", true);
  if (!stats.DogAttacking) OfferVoice(VoiceType::goingToCover, &ai);
  const engine::Vector3 spot = currentCoverPosition->positionObject->position();
  stats.MoveToPosition(spot);
  stats.run = true;
  previous_distance = distance;
  distance = engine::Distance(transform()->position(), spot);
  // A soldier held up close by its spot, no nearer than a step ago, is there too.
  return distance < kArrived || (distance < kStuckClose && distance == previous_distance);
}

void AttackBehavior::TakeCover() {
  EnemyAI& ai = *enAI_main;
  ResetAgent(gameObject());
  SetCoverAnim(true);
  ai.charStats->hasCover = true;
}

void AttackBehavior::CoverBehavior() {
  EnemyAI& ai = *enAI_main;
  if (ai.charStats->MeleeAttack) return;
  if (!findCoverPositions) {
    FindCover();
    return;
  }
  // A search that ended without a spot to go to counts as a failed one.
  if (!currentCoverPosition || !currentCoverPosition->positionObject) {
    findCoverPositions = false;
    SetCoverAnim(false);
    return;
  }
  if (!RunToCover()) return;
  TakeCover();
  ai.charStats->StopMoving();
  transform()->SetPosition(currentCoverPosition->positionObject->position());
  ai.AI_State_Attack();
}

void AttackBehavior::GoTowards_Specified_Cover() {
  EnemyAI& ai = *enAI_main;
  if (!currentCoverPosition || !currentCoverPosition->positionObject) {
    ai.aiStates = EnemyAI::AIstates::chase;
    return;
  }
  Do_ReEvaluateCover = false;  // a given cover is held whatever the target does
  const bool arrived = RunToCover();
  currentCoverPosition->occupied = true;
  if (!arrived) return;
  TakeCover();
  ai.goToPos = false;
  if (CommonBehavior* patrol = ai.commonBehaviors.get()) patrol->_initCheck = false;
  findCoverPositions = true;
  ai.charStats->StopMoving();
  transform()->SetPosition(currentCoverPosition->positionObject->position());
  validCover = true;
  ai.AI_State_Attack();
}

void AttackBehavior::ReEvaluateCover() {
  const CoverBase& spot = *currentCoverPosition;
  const engine::Transform& marker = MarkerOf(spot);
  const bool targetInFront = engine::Dot(enAI_main->lastKnownPosition - marker.position(), marker.forward()) > 0;
  validCover = targetInFront != spot.backPos;
}

void AttackBehavior::LeaveCoverSpot() {
  if (currentCoverPosition) currentCoverPosition->occupied = false;
}

void AttackBehavior::AttackFromCover() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  const float dt = engine::Time::deltaTime;

  if (Do_ReEvaluateCover && currentCoverPosition) {
    ReEvaluateCover();
    if (!validCover) {
      startShooting = false;
      stats.aim = false;
      findCoverPositions = false;
      _curTries = 0;
      LeaveCoverSpot();
      SetCoverAnim(false);
      ai.AI_State_Cover();
    }
  }

  if (stats.reloading) {
    if (!ai.MeeleAttack_When_Reload) {
      startShooting = false;
      stats.aim = false;
      attackR = 2;
      timesShot = 0;
      ReloadWeapon();
    } else if (engine::Animator* face = ai.Enemy_Face_Animator.get()) {
      // This soldier charges with the bayonet instead of reloading.
      startShooting = false;
      stats.aim = false;
      stats.crouch = false;
      if (engine::Animator* body = ai.anim.get()) {
        body->SetTrigger("Shoot");
        body->SetBool("Cover", false);
      }
      face->SetBool("MeleeAttack", true);
      ai.aiStates = EnemyAI::AIstates::onlymeeleattack;
    }
    return;
  }

  engine::Animator* model = modelAnim.get();
  if (startShooting) {
    // Out of cover the soldier faces the player it fights; any other target where it was seen.
    FPSPlayer* player = FPSPlayer::Instance.get();
    const bool fightsPlayer = player && ai.target && ai.target->gameObject() == player->gameObject();
    ai.LookAtTargetIK(fightsPlayer ? player->transform()->position() : ai.lastKnownPosition);
    stats.aim = true;
    if (model) model->SetFloat("InCover", kSteppedOut);
    _delayAnim += dt;
    if (_delayAnim <= kStepOut) return;
    if (ai.sightRaycasts()) {
      ShootingBehaviour();
      return;
    }
    // Nobody there: the cover is given up, and the spot with it.
    SetCoverAnim(false);
    stats.hasCover = false;
    startShooting = false;
    stats.aim = false;
    attackR = 2;
    timesShot = 0;
    LeaveCoverSpot();
    ai.AI_State_Chase();
    return;
  }

  ai.LookAtTargetIK(ai.lastKnownPosition);
  if (model) model->SetFloat("InCover", 0);
  stats.crouch = true;
  stats.run = false;
  if (firstTimeCover) {
    // The first burst from cover comes at once.
    attackRatePenalty = 0;
    firstTimeCover = false;
    attackR = attackRate + 1;
  } else {
    attackRatePenalty = 1;
  }
  if (AI::IKHandler* ik = ikHandler.get()) ik->disableIK = true;
  attackR += dt;
  if (attackR > attackRate + attackRatePenalty) {
    if (validCover && !stats.DogAttacking) OfferVoice(VoiceType::attacking, &ai);
    startShooting = true;
    timesShot = 0;
    timesToShoot = engine::Random::Range(1, 5);
    _delayAnim = 0;
    attackR = 0;
  }
}

}  // namespace game
