/*
 * Runs one route point from scene start until the player reaches it. Start applies the switches
 * flagged for the start, Update keeps the point's HUD marker visible, and OnTriggerEnter applies
 * the remaining switches, opens the next point and may alert enemies. OnlyOnce ties them together:
 * while it is true the marker is kept on and the trigger is armed, and the first completed entry
 * clears it for good.
 */
#include "game/missions/PathPointHandling.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/ModelDestroy.h"
#include "game/missions/PointCollision.h"
#include "game/missions/TempGameManager.h"
#include "game/player/CameraControl.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/vehicles/Turret.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

// Each point overwrites this in Start, so it refers to the one that started last.
engine::Ref<PathPointHandling> PathPointHandling::Instance;

KESTREL_STATICS(PathPointHandling) { PathPointHandling::Instance = nullptr; }

namespace {
// Lets optional scene links stay empty; code that uses a link directly instead requires it to be
// set.
void Show(engine::Ref<engine::GameObject>& obj, bool active) {
  if (engine::GameObject* o = obj.get()) o->SetActive(active);
}
}  // namespace

void PathPointHandling::Start() {
  Instance = this;
  if (DisableObjOnStart) Show(DisableObj, false);
  if (DisableObj2OnStart) Show(DisableObj2, false);
  if (EnableObjOnStart) Show(EnableObj, true);
  if (EnablePlayerSpeakOnStart) Show(EnablePlayerSpeak, true);
  if (PlayerRotation_ChangeOnStart && PlayerRotationEnable)
    points::PlacePlayer(PlayerPos.get(), PlayerRotation_GetItFrom_PlayerPos, PlayerRotationAngle);
  if (PointOnlyFor_PlayerRotationAndPositionChange_AndNextPointActive) {
    // Not passed through Show: a point with this flag must have NextPoint set. The player need not
    // reach it, and its list is enabled at once.
    NextPoint->SetActive(true);
    EnableList();
  }
}

void PathPointHandling::Update() {
  if (!OnlyOnce) return;
  engine::GameObject* hud = ThisPointHUD.get();
  // Tests the hierarchy, so a marker hidden by something else comes back on the next frame, until
  // OnlyOnce is cleared.
  if (hud && !hud->activeInHierarchy()) hud->SetActive(true);
}

void PathPointHandling::EnableList() {
  for (auto& entry : EnableObjs) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    obj->SetActive(true);
    // A destroyable model may have its box collider switched off until its point opens; it is
    // turned on here together with the object.
    if (obj->GetComponent<ModelDestroy>()) {
      if (auto* box = obj->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    }
    if (auto* particles = obj->GetComponent<engine::ParticleSystem>()) {
      // Cleared before playing so the effect starts from nothing, also when the list is enabled a
      // second time.
      particles->Clear();
      particles->Play();
    }
  }
}

void PathPointHandling::OnTriggerEnter(engine::Collider* other) {
  if (!other || !OnlyOnce) return;
  if (!other->gameObject()->GetComponent<FPSPlayer>()) return;  // the tank path comes with tank levels
  Show(DisableObj, false);
  // From here on, a switch already made in Start is not repeated: with DisableObj2OnStart set, the
  // object is left in whatever state it has by now. DisableObj above is hidden in either case.
  if (!DisableObj2OnStart) Show(DisableObj2, false);
  if (!EnableObjOnStart) Show(EnableObj, true);
  if (!EnablePlayerSpeakOnStart) Show(EnablePlayerSpeak, true);
  if (PlayerRotationEnable && !PlayerRotation_ChangeOnStart)
    points::PlacePlayer(PlayerPos.get(), PlayerRotation_GetItFrom_PlayerPos, PlayerRotationAngle);
  if (PlayerWeaponChange) {
    CameraControl* camera = TempGameManager::Instance->CamObj->GetComponent<CameraControl>();
    if (!camera) throw engine::MissingReference("the player camera has no CameraControl");
    PlayerWeapons* weapons = camera->weaponObj->GetComponent<PlayerWeapons>();
    if (!weapons) throw engine::MissingReference("the weapon object has no PlayerWeapons");
    // Selecting is skipped when the weapon is already in hand, so no needless change is started.
    if (weapons->currentWeapon != WeaponNumber) weapons->SelectWeaponAccordingToPoint(WeaponNumber);
  }
  Show(NextPoint, true);
  Show(ThisPointHUD, false);
  if (engine::GameObject* panel = OnEnableShowNextObj.get()) {
    // Player input goes off before the panel appears, and this class does not turn it back on.
    InputControl::Instance->ActiveInput = false;
    panel->SetActive(true);
  }
  EnableList();
  if (AlertEnemies) {
    // The player's stats are looked up on the object that holds InputControl, and become the
    // target of the alerted soldiers.
    AlertEveryoneInsideRangeTowardsPlayer(AlertingRange, InputControl::Instance->GetComponent<CharacterStats>());
  }
  // Cleared last, so a missing reference thrown above leaves the point armed for another entry. It
  // also keeps Update from showing the marker hidden a few lines earlier.
  OnlyOnce = false;
}

// Works on the colliders within range of this point, looking for the AI or turret on each
// collider's own object. An object with several colliders can turn up more than once; the chase
// check below then skips a soldier already sent.
void PathPointHandling::AlertEveryoneInsideRangeTowardsPlayer(float range, CharacterStats* player) {
  for (auto& hit : engine::Physics::OverlapSphere(transform()->position(), range)) {
    if (!hit) continue;
    engine::GameObject* obj = hit->gameObject();
    EnemyAI* ai = obj->GetComponent<EnemyAI>();
    if (ai && !ai->PlayerSoldier) {
      // Soldiers already chasing keep their current target. For the others the alert flag and
      // target are set first, so the chase starts with both in place.
      if (ai->aiStates != EnemyAI::AIstates::chase) {
        ai->charStats->alert = true;
        ai->target = player;
        ai->AI_State_Chase();
      }
    } else if (auto* turret = obj->GetComponent<Turret>()) {
      // Turrets aim at a transform, taken from the FPSPlayer singleton and not from the player
      // argument.
      turret->target = FPSPlayer::Instance->transform();
    }
  }
}

KESTREL_COMPONENT(PathPointHandling, Behaviour) {
  t.Field("NextPoint", &PathPointHandling::NextPoint);
  t.Field("ThisPointHUD", &PathPointHandling::ThisPointHUD);
  t.Field("OnEnableShowNextObj", &PathPointHandling::OnEnableShowNextObj);
  t.Field("AlertEnemies", &PathPointHandling::AlertEnemies);
  t.Field("AlertingRange", &PathPointHandling::AlertingRange);
  t.Field("EnableObjs", &PathPointHandling::EnableObjs);
  t.Field("PlayerRotationEnable", &PathPointHandling::PlayerRotationEnable);
  t.Field("PlayerRotation_ChangeOnStart", &PathPointHandling::PlayerRotation_ChangeOnStart);
  t.Field("PlayerPos", &PathPointHandling::PlayerPos);
  t.Field("PlayerRotation_GetItFrom_PlayerPos", &PathPointHandling::PlayerRotation_GetItFrom_PlayerPos);
  t.Field("PlayerRotationAngle", &PathPointHandling::PlayerRotationAngle);
  t.Field("PlayerWeaponChange", &PathPointHandling::PlayerWeaponChange);
  t.Field("WeaponNumber", &PathPointHandling::WeaponNumber);
  t.Field("DisableObj", &PathPointHandling::DisableObj);
  t.Field("DisableObjOnStart", &PathPointHandling::DisableObjOnStart);
  t.Field("DisableObj2", &PathPointHandling::DisableObj2);
  t.Field("DisableObj2OnStart", &PathPointHandling::DisableObj2OnStart);
  t.Field("EnableObj", &PathPointHandling::EnableObj);
  t.Field("EnableObjOnStart", &PathPointHandling::EnableObjOnStart);
  t.Field("EnablePlayerSpeak", &PathPointHandling::EnablePlayerSpeak);
  t.Field("EnablePlayerSpeakOnStart", &PathPointHandling::EnablePlayerSpeakOnStart);
  t.Field("PointOnlyFor_PlayerRotationAndPositionChange_AndNextPointActive",
          &PathPointHandling::PointOnlyFor_PlayerRotationAndPositionChange_AndNextPointActive);
  t.Field("OnlyOnce", &PathPointHandling::OnlyOnce);
  t.Method("AlertEveryoneInsideRangeTowardsPlayer", &PathPointHandling::AlertEveryoneInsideRangeTowardsPlayer);
}

}  // namespace game
