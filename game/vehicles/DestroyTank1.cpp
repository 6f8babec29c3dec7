/*
 * Performs the one-time swap from living tank to wreck. DestroyedTank first deals with the voice
 * line and the side objects, then detaches hull, turret and fire from the tank, decides where the
 * turret goes, and switches the pieces on. The scene references it uses are optional: an unset one
 * skips just its own step.
 */
#include "game/vehicles/DestroyTank1.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "game/vehicles/EnemyTankController.h"
#include "game/vehicles/EnemyTankCount1.h"

namespace game {

namespace {

constexpr float kVoiceDelay = 2;  // a slow-motion kill is voiced after its hit camera
constexpr float kTurretMass = 5;
constexpr float kBlastForce = 40;
constexpr float kBlastRadius = 20;
constexpr float kBlastLift = 3;

// Gives null for a missing or childless hull; the turret or fire then stays without a parent.
engine::Transform* Anchor(engine::GameObject* body) {
  return body && body->transform()->childCount() > 0 ? body->transform()->GetChild(0) : nullptr;
}

}  // namespace

void DestroyTank1::DestroyedTank() {
  // Two shells landing in one frame both find the tank alive: the second must not swap the
  // wreck again, blow a turret that already has its body, or voice the kill twice.
  if (Destroyed) return;
  Destroyed = true;

  if (PlayerSpeak && engine::PlayerPrefs::GetInt("PlayerCanSpeak") == 1) {
    if (!SlowMooDestroy) {
      PlayerSpeak->SetActive(true);
    } else if (EnemyTankCount1* count = EnemyTankCount1::Instance.get()) {
      // The delayed line is handed to EnemyTankCount1, because this tank is destroyed right after
      // the call and could not wait out the delay itself.
      count->PlayerSpeakQueue = PlayerSpeak;
      count->EnableAfterDelay(kVoiceDelay);
    }
  }
  if (auto* enemy = GetComponent<EnemyTankController>()) enemy->SlowMoo = false;
  if (EnableObj) EnableObj->SetActive(true);
  if (HUD) HUD->SetActive(false);
  if (NextPoint) NextPoint->SetActive(true);

  engine::GameObject* body = DestroyBody.get();
  engine::GameObject* turret = DestroyedTurret.get();
  // The pieces leave the tank before anything else is done with them, so that they do not go down
  // with it when it is destroyed.
  if (body) body->transform()->SetParent(nullptr, true);
  if (turret) turret->transform()->SetParent(nullptr, true);
  if (turret) {
    // A slow-motion kill blows the turret off without a random draw; otherwise the draw decides
    // between that and fixing it to the hull.
    if (SlowMooDestroy || engine::Random::Range(0, 2) == 0) {
      BlowTurretOff();
    } else if (engine::Transform* anchor = Anchor(body)) {
      turret->transform()->SetParent(anchor, true);
    }
  }
  if (Fire) Fire->transform()->SetParent(nullptr, true);
  if (body) body->SetActive(true);
  if (turret) turret->SetActive(true);
  if (Fire) {
    Fire->SetActive(true);
    // Attached to the hull's anchor, the fire moves with the wreck.
    if (engine::Transform* anchor = Anchor(body)) Fire->transform()->SetParent(anchor, true);
  }
}

void DestroyTank1::BlowTurretOff() {
  engine::GameObject& turret = *DestroyedTurret;
  auto* rigid = turret.GetComponent<engine::Rigidbody>();
  // The blast needs a Rigidbody; one already on the turret is reused, otherwise one is added.
  if (!rigid) rigid = turret.AddComponent<engine::Rigidbody>();
  rigid->mass = kTurretMass;
  // The blast is centred on the turret itself, so kBlastLift is what gives it an upward push.
  rigid->AddExplosionForce(kBlastForce, turret.transform()->position(), kBlastRadius, kBlastLift);
}

// Expects PlayerSpeak to be set.
void DestroyTank1::PlayerSpeakDelay() { PlayerSpeak->SetActive(true); }

KESTREL_COMPONENT(DestroyTank1, Behaviour) {
  t.Field("DestroyBody", &DestroyTank1::DestroyBody);
  t.Field("DestroyedTurret", &DestroyTank1::DestroyedTurret);
  t.Field("Fire", &DestroyTank1::Fire);
  t.Field("HUD", &DestroyTank1::HUD);
  t.Field("SlowMooDestroy", &DestroyTank1::SlowMooDestroy);
  t.Field("NextPoint", &DestroyTank1::NextPoint);
  t.Field("PlayerSpeak", &DestroyTank1::PlayerSpeak);
  t.Field("EnableObj", &DestroyTank1::EnableObj);
  t.Field("DestroyBodyColliderObj", &DestroyTank1::DestroyBodyColliderObj);
  t.Field("Destroyed", &DestroyTank1::Destroyed);
  t.Method("DestroyedTank", &DestroyTank1::DestroyedTank);
  t.Method("PlayerSpeakDelay", &DestroyTank1::PlayerSpeakDelay);
}

}  // namespace game
