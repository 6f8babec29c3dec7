/*
 * Holds a character's health and movement state and drives the components it is built from. Init
 * finds those components and sets them up; movement requests then use plControl without a null
 * check, so Init has to come first. Tick advances movement and IK and turns exhausted health into
 * a call to KillCharacter. Waypoint data and delayed calls reach some of the methods by name,
 * through Invoke.
 */
#include "game/ai/CharacterStats.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/IKHandler.h"
#include "game/ai/KillContract.h"
#include "game/ai/POI_Deadbody.h"
#include "game/ai/POI_Unconsious.h"
#include "game/ai/UnitControl.h"
#include "game/ai/weaponmanager.h"

namespace game {

// Shared by all characters, so the variety in death animations runs across soldiers rather than
// within one.
int CharacterStats::randomAnim = 0;
int CharacterStats::blastdeath = 0;

// Repeats the start values given above; a change to one place needs the same change in the other.
KESTREL_STATICS(CharacterStats) {
  CharacterStats::randomAnim = 0;
  CharacterStats::blastdeath = 0;
}

namespace {

// The actions waypoint data may name; nothing else is reachable from there.
constexpr std::array<std::string_view, 5> kWaypointActions = {"Searching", "ChangeToNormal", "ChangeStance",
                                                              "AlertPhase", "ChangeRunState"};

// Empty slots in the list are allowed and skipped.
void SetColliders(const std::vector<engine::Ref<engine::Collider>>& colliders, bool enabled) {
  for (const auto& c : colliders) {
    if (c) c->SetEnabled(enabled);
  }
}

// Shows an organ model and breaks it open.
void BreakOrgan(const engine::Ref<engine::Animator>& organ) {
  // The model is made active before its animator is asked to play. The reference itself must be
  // set, as it is not checked here.
  organ->gameObject()->SetActive(true);
  organ->Play("BreakAnimation");
}

}  // namespace

void CharacterStats::Init() {
  // The object's name decides the starting health, and any value held before is overwritten:
  // "Boss" gets 200, everyone else 100.
  health = gameObject()->GetName() == "Boss" ? 200.0f : 100.0f;
  controllerCollider = GetComponent<engine::Collider>();
  plControl = GetComponent<UnitControl>();
  ikHandler = GetComponent<AI::IKHandler>();
  weaponManager = GetComponentInChildren<AI::weaponmanager>();
  // May be null, for a character without the soldier AI; its absence does not stop set-up.
  enAI = GetComponent<EnemyAI>();
  // The three parts a character is built from; set-up stops at the first one missing.
  if (!weaponManager) {
    engine::Log::Error("CharacterStats on \"" + GetName() + "\": no AI.weaponmanager in its children");
    return;
  }
  // Set-up runs in a fixed order: weapons, then movement control, then IK. A missing part is
  // logged with the character's name and ends the sequence.
  weaponManager->Init();
  if (!plControl) {
    engine::Log::Error("CharacterStats on \"" + GetName() + "\": no UnitControl");
    return;
  }
  plControl->Init();
  if (!ikHandler) {
    engine::Log::Error("CharacterStats on \"" + GetName() + "\": no AI.IKHandler");
    return;
  }
  ikHandler->Init();
}

// Movement and IK are ticked before the death check, so they still run on the tick that finds
// health at zero. `immortal` blocks only this check: a direct call to KillCharacter still kills.
void CharacterStats::Tick() {
  if (plControl) plControl->Tick();
  if (ikHandler) ikHandler->Tick();
  if (dead || immortal || health > 0) return;
  health = 0;
  // Set before the calls below, so that a further Tick stops at the check above.
  dead = true;
  if (enAI) enAI->aiStates = EnemyAI::AIstates::dead;
  // This road counts nothing, but the dead soldier must leave the scheduler's lists, or an empty
  // enemy list would never mean that every enemy is dead.
  RemoveFromScheduler(this);
  KillCharacter();
}

void CharacterStats::MoveToPosition(engine::Vector3 position) {
  // A request made during the hit reaction is dropped, not queued, and the earlier destination
  // stays as it was.
  if (BulletHit) return;
  plControl->destPosition = position;
  plControl->moveToPosition = true;
}

void CharacterStats::StopMoving() { plControl->moveToPosition = false; }

// Any movement in progress is cancelled before the AI receives the point, so an old destination
// does not compete with the reaction to the alert.
void CharacterStats::ChangeToAlert(engine::Vector3 poi) {
  alert = true;
  plControl->moveToPosition = false;
  enAI->GoOnAlert(poi);
}

// The name must match an entry of kWaypointActions exactly, including case. Anything else is
// logged and has no further effect.
void CharacterStats::CallFunctionWithString(const std::string& functionIdentifier, float delay) {
  for (std::string_view action : kWaypointActions) {
    if (action == functionIdentifier) {
      // Passes on the table's own entry instead of the incoming text. A new waypoint action
      // therefore needs a line in that table as well as a method.
      Invoke(action, delay);
      return;
    }
  }
  engine::Log::Warning("CharacterStats on \"" + GetName() + "\": no waypoint action \"" + functionIdentifier + "\"");
}

void CharacterStats::Searching() {
  engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->Play("Searching");
}

// Unlike the three toggles below, this sets fixed values, so calling it twice gives the same
// result as calling it once.
void CharacterStats::ChangeToNormal() {
  enAI->ChangeAIBehaviour("AI_State_Normal", 0);
  alert = false;
  crouch = false;
  run = false;
}

// These three flip their flag instead of setting it, so the same waypoint action given twice ends
// where it began.
void CharacterStats::ChangeStance() { crouch = !crouch; }
void CharacterStats::AlertPhase() { alert = !alert; }
void CharacterStats::ChangeRunState() { run = !run; }

// Waits one second before the colliders return; the string has to match the method's name.
void CharacterStats::EnableBodyColliderAfterSomeSec() { Invoke("EnableBodyCollidersIfAny", 1); }

void CharacterStats::EnableBodyCollidersIfAny() {
  SetColliders(BodyColliders, true);
  // Only this method touches the slow-aim object; DisableBodyCollidersIfAny leaves it as it is.
  if (SlowAimProcessCollider) SlowAimProcessCollider->SetActive(true);
}

void CharacterStats::DisableBodyCollidersIfAny() { SetColliders(BodyColliders, false); }

// KillCharacter schedules this two seconds after the death. Layers 1 and 2 drop to zero weight so
// that expressions on them no longer blend over the closed eyes.
void CharacterStats::CloseEye() {
  if (!enAI || !enAI->Enemy_Face_Animator) return;
  engine::Animator* face = enAI->Enemy_Face_Animator.get();
  face->Play("EyeClosed");
  face->SetLayerWeight(1, 0);
  face->SetLayerWeight(2, 0);
}

// Requires the references in skeletonHandler to be filled in, since it uses them without checks.
// The soldier gets the slow-motion material first, then the anatomy model and its four organs are
// shown.
void CharacterStats::SkeletonSlowMooEnable() {
  const SkeletonHandler& x = skeletonHandler;
  engine::Ref<engine::Renderer>(x.SoldierModel->GetComponent<engine::Renderer>())
      ->SetMaterial(x.SoldierMaterialForSlowMoo);
  x.Anotomy->SetActive(true);
  BreakOrgan(x.Rips1);
  BreakOrgan(x.Rips2);
  BreakOrgan(x.Lungs);
  BreakOrgan(x.Liver);
}

using SkeletonHandler = CharacterStats::SkeletonHandler;
// Described separately because CharacterStats holds a whole SkeletonHandler as one of its own
// fields.
KESTREL_DESCRIBE_NAMED(SkeletonHandler, "CharacterStats.SkeletonHandler", "") {
  t.Field("SoldierModel", &SkeletonHandler::SoldierModel);
  t.Field("SoldierMaterialForSlowMoo", &SkeletonHandler::SoldierMaterialForSlowMoo);
  t.Field("Anotomy", &SkeletonHandler::Anotomy);
  t.Field("Rips1", &SkeletonHandler::Rips1);
  t.Field("Rips2", &SkeletonHandler::Rips2);
  t.Field("Lungs", &SkeletonHandler::Lungs);
  t.Field("Liver", &SkeletonHandler::Liver);
}

KESTREL_COMPONENT(CharacterStats, Behaviour) {
  using C = CharacterStats;
  t.Field("health", &C::health);
  t.Field("immortal", &C::immortal);
  t.Field("viewAngleLimit", &C::viewAngleLimit);
  t.Field("alertLevel", &C::alertLevel);
  t.Field("dead", &C::dead);
  t.Field("unconsious", &C::unconsious);
  t.Field("team", &C::team);
  t.Field("crouch", &C::crouch);
  t.Field("run", &C::run);
  t.Field("meeleRun", &C::meeleRun);
  t.Field("alert", &C::alert);
  t.Field("aim", &C::aim);
  t.Field("shooting", &C::shooting);
  t.Field("hasCover", &C::hasCover);
  t.Field("DogAttacking", &C::DogAttacking);
  t.Field("airborne", &C::airborne);
  t.Field("CanDogKill", &C::CanDogKill);
  t.Field("BulletHit", &C::BulletHit);
  t.Field("MeleeAttack", &C::MeleeAttack);
  t.Field("plControl", &C::plControl);
  t.Field("enAI", &C::enAI);
  t.Field("reloading", &C::reloading);
  t.Field("enableOnDeath", &C::enableOnDeath);
  t.Field("enableOnUnconsious", &C::enableOnUnconsious);
  t.Field("weaponManager", &C::weaponManager);
  t.Field("ikHandler", &C::ikHandler);
  t.Field("controllerCollider", &C::controllerCollider);
  t.Field("DieSound", &C::DieSound);
  t.Field("EnemyNotDied", &C::EnemyNotDied);
  t.Field("MainObjective", &C::MainObjective);
  t.Field("HUD", &C::HUD);
  t.Field("NoDeadSound", &C::NoDeadSound);
  t.Field("DestroyTime", &C::DestroyTime);
  t.Field("SlowMooKill", &C::SlowMooKill);
  t.Field("EnablePoint", &C::EnablePoint);
  t.Field("DisableCollider", &C::DisableCollider);
  t.Field("BodyColliders", &C::BodyColliders);
  t.Field("KilledByHeadShoot", &C::KilledByHeadShoot);
  t.Field("BlastDeath", &C::BlastDeath);
  t.Field("SkeletonKill", &C::SkeletonKill);
  t.Field("skeletonHandler", &C::skeletonHandler);
  t.Field("PlayerSpeak", &C::PlayerSpeak);
  t.Field("CustomDieClip", &C::CustomDieClip);
  t.Field("SlowAimProcessCollider", &C::SlowAimProcessCollider);
  t.Field("KillOnce", &C::KillOnce);
  t.Field("Enable_death_impact", &C::Enable_death_impact);
  t.Field("DieSoundPlay", &C::DieSoundPlay);
  t.Field("agent", &C::agent);
  // CloseEye, EnableBodyCollidersIfAny and the waypoint actions are also passed to Invoke as
  // strings, so a renamed method needs the same new name here and at those calls.
  t.Method("Init", &C::Init);
  t.Method("Tick", &C::Tick);
  t.Method("KillCharacter", &C::KillCharacter);
  t.Method("StopMoving", &C::StopMoving);
  t.Method("CallFunctionWithString", &C::CallFunctionWithString);
  t.Method("Searching", &C::Searching);
  t.Method("ChangeToNormal", &C::ChangeToNormal);
  t.Method("ChangeStance", &C::ChangeStance);
  t.Method("AlertPhase", &C::AlertPhase);
  t.Method("ChangeRunState", &C::ChangeRunState);
  t.Method("EnableBodyColliderAfterSomeSec", &C::EnableBodyColliderAfterSomeSec);
  t.Method("EnableBodyCollidersIfAny", &C::EnableBodyCollidersIfAny);
  t.Method("DisableBodyCollidersIfAny", &C::DisableBodyCollidersIfAny);
  t.Method("CloseEye", &C::CloseEye);
  t.Method("SkeletonSlowMooEnable", &C::SkeletonSlowMooEnable);
}

}  // namespace game
