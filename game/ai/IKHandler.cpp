/*
 * Aims a soldier's upper body and hands in two steps. An update (Tick, or OverwriteUpdateIK
 * without its tests) blends the weights and turns the weapon holder toward the look position;
 * OnAnimatorIK then passes the weights and hand targets to the animator. Init must run first,
 * since it makes the two marker objects and fetches the components. The look position lives in
 * CharacterStats and is shared: the update reads it, and the IK pass may overwrite it with the
 * player's position. A targetWeight of 0 stops the IK pass at once, whatever the blended weights
 * still are.
 */
#include "game/ai/IKHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/player/FPSPlayer.h"

namespace game::AI {

namespace {

// Measured from the soldier's forward direction to the look marker. A point straight to the side,
// at 90, still counts as in front; from 120 on the aim is dropped.
constexpr float kLookBehindDegrees = 120;
constexpr float kHelperMoveToWake = 0.5f;  // m of look-point change that puts the soldier on every cycle

// x toward t at `rate` per second of frame time, never past t.
float Blend(float x, float t, float rate) { return x + (t - x) * std::clamp(rate * engine::Time::deltaTime, 0.0f, 1.0f); }

engine::Transform* Marker(const char* name) { return engine::GameObject::Create(name)->transform(); }

// Destroys the whole marker object, not just its transform, and clears the reference so that a
// second call finds nothing to destroy.
void DestroyMarker(engine::Ref<engine::Transform>& marker) {
  if (engine::Transform* t = marker.get()) engine::Destroy(t->gameObject());
  marker = nullptr;
}

}  // namespace

void IKHandler::Init() {
  // A repeated Init would otherwise lose the references to its first pair of markers and leave
  // them in the scene.
  if (ownsMarkers_) OnDestroy();
  aimHelperRS = Marker("Right Shoulder Aim Helper");
  lh_helper = Marker("lh_helper");
  ownsMarkers_ = true;
  anim = GetComponent<engine::Animator>();
  states = GetComponent<CharacterStats>();
  enAI = GetComponent<EnemyAI>();
  agent = GetComponent<engine::NavMeshAgent>();
}

// The markers are objects of their own; they go with the soldier instead of piling up with waves.
// A copy of an initialised soldier holds the original's markers until its own Init.
void IKHandler::OnDestroy() {
  if (!ownsMarkers_) return;
  DestroyMarker(aimHelperRS);
  DestroyMarker(lh_helper);
  ownsMarkers_ = false;
}

// Without aim the hand weights drop to 0 with no blend, so the next aim brings the hands in from
// 0. lookWeight is left as it was and blends on from there.
void IKHandler::Tick() {
  engine::Animator* a = anim.get();
  CharacterStats* s = states.get();
  if (a && a->enabled() && s && s->aim && !s->DogAttacking) {
    disableIK = a->GetBool("DisableIK");
    UpdateWeights();
  } else {
    targetWeight = 0;
    leftHandIKweight = 0;
    rightHandIkWeight = 0;
  }
}

// Skips the tests in Tick and does not read "DisableIK" again, so disableIK keeps its last value.
// The soldier must have its CharacterStats, which the steps below use without a test.
void IKHandler::OverwriteUpdateIK() { UpdateWeights(); }

// The order matters: the right hand follows the lookWeight that AimWeight has just blended, and
// AimWeight measures its angle to the marker before HandleShoulderRotation moves it to the new
// look position.
void IKHandler::UpdateWeights() {
  HandleShoulders();
  AimWeight();
  HandleRightHandIKWeight();
  HandleLeftHandIKWeight();
  HandleShoulderRotation();
}

// The call that first finds the shoulder bone only stores it; the weapon holder starts to follow
// it on the next call.
void IKHandler::HandleShoulders() {
  if (engine::Transform* shoulder = rightShoulder.get()) {
    if (engine::Transform* holder = weaponHolder.get()) holder->SetPosition(shoulder->position());
  } else if (engine::Animator* a = anim.get()) {
    rightShoulder = a->GetBoneTransform(engine::HumanBodyBones::RightShoulder);
  }
}

void IKHandler::AimWeight() {
  CharacterStats& s = *states;
  engine::NavMeshAgent* nav = agent.get();
  const bool standing = nav && nav->isOnNavMesh() && nav->isStopped();
  bool inFront = true;
  if (engine::Transform* helper = aimHelperRS.get()) {
    const engine::Vector3 toHelper = helper->position() - transform()->position();
    // A marker exactly at the soldier's position gives no direction to measure, so it counts as in
    // front.
    inFront = engine::SqrMagnitude(toHelper) == 0 ||
              engine::AngleBetween(transform()->forward(), toHelper) < kLookBehindDegrees;
  }
  // Full aim needs a soldier that has stopped on the navigation mesh; a moving or reloading one
  // gets 0, and so does one without an agent.
  targetWeight = s.aim && !s.reloading && standing && !s.DogAttacking && inFront ? 1.0f : 0.0f;
  if (disableIK) targetWeight = 0;
  // Each call closes a share of the remaining gap. At rate 5 and a frame of 0.02 s that is a
  // tenth, so 0 becomes 0.1 and then 0.19; at rate 30 it is 0.6 of the gap.
  lookWeight = Blend(lookWeight, targetWeight, s.aim ? 5.0f : 30.0f);
}

void IKHandler::HandleRightHandIKWeight() {
  // The target is the blended lookWeight, not 1, so the right hand trails the look instead of
  // reaching the weapon before it.
  targetRHweight = disableRH || disableIK ? 0.0f : lookWeight;
  rightHandIkWeight = Blend(rightHandIkWeight, targetRHweight, 10);
}

// Unlike the right hand, the left one does not depend on lookWeight: it heads for 1 unless
// something switches it off. Reloading and the disable flags come last and win over
// LHIK_dis_notAiming, in the rate as well.
void IKHandler::HandleLeftHandIKWeight() {
  targetLHweight = LHIK_dis_notAiming ? 0.0f : 1.0f;
  float rate = LHIK_dis_notAiming ? 20.0f : 10.0f;
  if (disableLH || disableIK || states->reloading) {
    targetLHweight = 0;
    rate = 10;
  }
  if (lh_helper && leftHandIkTarget) lh_helper->SetPosition(leftHandIkTarget->position());
  leftHandIKweight = Blend(leftHandIKweight, targetLHweight, rate);
}

void IKHandler::HandleShoulderRotation() {
  const engine::Vector3 look = states->lookPosition;
  engine::Transform* helper = aimHelperRS.get();
  EnemyAI* ai = enAI.get();
  // The marker still holds the look position of the previous update, so this test has to come
  // before the marker is moved. A jump of 0.6 m queues the enemy with its manager, while a steady
  // drift of 0.4 m per update never does. The search keeps the enemy from being queued twice.
  if (ai && !ai->PlayerSoldier && helper && engine::Distance(helper->position(), look) > kHelperMoveToWake) {
    EnemiesManager* manager = ai->enManager.get();
    if (manager && std::find(manager->overrideUpdateOrder.begin(), manager->overrideUpdateOrder.end(), ai) ==
                       manager->overrideUpdateOrder.end())
      manager->overrideUpdateOrder.push_back(ai);
  }
  if (!helper) return;
  helper->SetPosition(look);
  if (engine::Transform* holder = weaponHolder.get()) holder->LookAt(helper);
  if (engine::Transform* hand = rightHandIkTarget.get()) {
    // The parent turns first, because turning it also turns the hand target below it; the hand is
    // then corrected on its own.
    if (engine::Transform* up = hand->parent()) up->LookAt(helper);
    hand->LookAt(helper);
  }
}

void IKHandler::OnAnimatorIK(int /*layerIndex*/) {
  using engine::AvatarIKGoal;
  using engine::AvatarIKHint;
  if (targetWeight == 0) return;
  engine::Animator* a = anim.get();
  CharacterStats* s = states.get();
  if (!a || !s) return;
  a->SetLookAtWeight(lookWeight, bodyWeight, headWeight, headWeight, clampWeight);

  EnemyAI* ai = enAI.get();
  const bool ally = ai && ai->PlayerSoldier;
  // In cover an enemy keeps its eyes on the player; an ally must not aim at its own side.
  if (s->hasCover && !ally)
    if (FPSPlayer* player = FPSPlayer::Instance.get()) s->lookPosition = player->transform()->position();
  // The height and offset below go into this copy. Adding them to lookPosition itself would raise
  // the shared value further on each pass.
  engine::Vector3 look = s->lookPosition;
  // For a look height of 1 and no targetOffset, a standing soldier or one in cover looks at 1.5;
  // one crouching in the open looks at 2.5 or 5, depending on the "SoldierMode" setting.
  if (!s->crouch || s->hasCover) {
    look += (ai ? ai->targetOffset : engine::Vector3{0, 0, 0}) + engine::Vector3{0, 0.5f, 0};
  } else {
    look += engine::Vector3{0, engine::PlayerPrefs::GetInt("SoldierMode") == 1 ? 1.5f : 4.0f, 0};
  }
  a->SetLookAtPosition(look);

  // With no target the weights are written as 0 rather than skipped, so the animator is not left
  // with those of an earlier weapon. The right hand and both elbows do the same.
  if (engine::Transform* left = leftHandIkTarget.get()) {
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, leftHandIKweight);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, leftHandIKweight);
    a->SetIKPosition(AvatarIKGoal::LeftHand, lh_helper ? lh_helper->position() : left->position());
    a->SetIKRotation(AvatarIKGoal::LeftHand, left->rotation());
  } else {
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0);
  }
  if (engine::Transform* right = rightHandIkTarget.get()) {
    engine::Transform* turn = rightHandIKRotation.get();
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, rightHandIkWeight);
    // Position and rotation come from different transforms. Without the rotation one the hand is
    // still pinned in place, but its rotation gets no weight.
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, turn ? rightHandIkWeight : 0.0f);
    a->SetIKPosition(AvatarIKGoal::RightHand, right->position());
    if (turn) a->SetIKRotation(AvatarIKGoal::RightHand, turn->rotation());
  } else {
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
  }

  // The elbow hints share the weight of their hand, so arm and hand blend in together.
  if (engine::Transform* elbow = rightElbowTarget.get()) {
    a->SetIKHintPosition(AvatarIKHint::RightElbow, elbow->position());
    a->SetIKHintPositionWeight(AvatarIKHint::RightElbow, rightHandIkWeight);
  } else {
    a->SetIKHintPositionWeight(AvatarIKHint::RightElbow, 0);
  }
  if (engine::Transform* elbow = leftElbowTarget.get()) {
    a->SetIKHintPosition(AvatarIKHint::LeftElbow, elbow->position());
    a->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, leftHandIKweight);
  } else {
    a->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 0);
  }
}

// ownsMarkers_ is left out of this list on purpose: a copy that took it over would destroy the
// original's markers in its own OnDestroy.
KESTREL_COMPONENT_AS(IKHandler, "AI.IKHandler", Behaviour) {
  using H = IKHandler;
  t.Field("anim", &H::anim);
  t.Field("states", &H::states);
  t.Field("lookWeight", &H::lookWeight);
  t.Field("bodyWeight", &H::bodyWeight);
  t.Field("headWeight", &H::headWeight);
  t.Field("clampWeight", &H::clampWeight);
  t.Field("targetWeight", &H::targetWeight);
  t.Field("weaponHolder", &H::weaponHolder);
  t.Field("rightShoulder", &H::rightShoulder);
  t.Field("overrideLookTarget", &H::overrideLookTarget);
  t.Field("rightHandIkTarget", &H::rightHandIkTarget);
  t.Field("rightHandIKRotation", &H::rightHandIKRotation);
  t.Field("rightElbowTarget", &H::rightElbowTarget);
  t.Field("rightHandIkWeight", &H::rightHandIkWeight);
  t.Field("disableRH", &H::disableRH);
  t.Field("targetRHweight", &H::targetRHweight);
  t.Field("leftElbowTarget", &H::leftElbowTarget);
  t.Field("leftHandIkTarget", &H::leftHandIkTarget);
  t.Field("leftHandIKweight", &H::leftHandIKweight);
  t.Field("disableLH", &H::disableLH);
  t.Field("targetLHweight", &H::targetLHweight);
  t.Field("disableIK", &H::disableIK);
  t.Field("aimHelperRS", &H::aimHelperRS);
  t.Field("lh_helper", &H::lh_helper);
  t.Field("LHIK_dis_notAiming", &H::LHIK_dis_notAiming);
  t.Field("enAI", &H::enAI);
  t.Field("agent", &H::agent);
  t.Method("Init", &H::Init);
  t.Method("Tick", &H::Tick);
  t.Method("OverwriteUpdateIK", &H::OverwriteUpdateIK);
}

}  // namespace game::AI
