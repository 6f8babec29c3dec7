/*
 * Replaces a destroyed target with its wreck and starts what follows from the loss. DestroyedTank
 * switches the linked objects, frees and shows hull and turret, and sweeps the blast around the
 * target. With BlastForce the two parts are also thrown, and DeactiveObj hides them later;
 * otherwise they stay where they are.
 */
#include "game/missions/DestroyTank.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/missions/BlastSweep.h"

namespace game {

namespace {

constexpr float kThrow = 150;
constexpr float kWreckTime = 6;
constexpr int kNoShotLayer = 2;

void Throw(engine::GameObject& wreck) {
  // A target hit twice keeps one body; the second blast pushes it again.
  auto* body = wreck.GetComponent<engine::Rigidbody>();
  if (!body) body = wreck.AddComponent<engine::Rigidbody>();
  // The push follows the wreck's own up axis, so a tilted part flies off at that tilt.
  body->AddForce(wreck.transform()->up() * kThrow, engine::ForceMode::Force);
}

}  // namespace

void DestroyTank::DestroyedTank() {
  Destroyed = true;
  if (DestroyObj) engine::Destroy(DestroyObj.get());
  if (PlayerSpeakOnDestroy && PlayerSpeak) PlayerSpeak->SetActive(true);
  if (ArrowObj) ArrowObj->SetActive(false);
  if (EnablePoint) EnablePoint->SetActive(true);

  engine::GameObject& hull = *DestroyBody;
  engine::GameObject& turret = *DestroyedTurret;
  // Both parts leave their parents before they are shown, because an inactive parent would keep
  // them hidden.
  hull.transform()->SetParent(nullptr);
  turret.transform()->SetParent(nullptr);
  // A thrown wreck keeps its fire on the target until the wrecks go.
  if (!BlastForce && Fire) Fire->transform()->SetParent(nullptr);
  hull.SetActive(true);
  turret.SetActive(true);
  if (Fire) Fire->SetActive(true);

  if (BlastForce) {
    Throw(hull);
    Throw(turret);
    Invoke("DeactiveObj", kWreckTime);
  }
  BlastSweep(transform()->position());
  gameObject()->layer = kNoShotLayer;
  // Only targets tagged "Flak88" lose their first child; the count test keeps GetChild(0) from
  // being called on a childless one.
  if (gameObject()->CompareTag("Flak88") && transform()->childCount() > 0) {
    transform()->GetChild(0)->gameObject()->SetActive(false);
  }
}

void DestroyTank::DeactiveObj() {
  // The fire is detached first, since hiding a part it hangs on would hide the fire too.
  Fire->transform()->SetParent(nullptr);
  DestroyBody->SetActive(false);
  DestroyedTurret->SetActive(false);
}

KESTREL_COMPONENT(DestroyTank, Behaviour) {
  t.Field("DestroyBody", &DestroyTank::DestroyBody);
  t.Field("DestroyedTurret", &DestroyTank::DestroyedTurret);
  t.Field("Fire", &DestroyTank::Fire);
  t.Field("ArrowObj", &DestroyTank::ArrowObj);
  t.Field("BlastForce", &DestroyTank::BlastForce);
  t.Field("EnablePoint", &DestroyTank::EnablePoint);
  t.Field("PlayerSpeakOnDestroy", &DestroyTank::PlayerSpeakOnDestroy);
  t.Field("PlayerSpeak", &DestroyTank::PlayerSpeak);
  t.Field("DestroyObj", &DestroyTank::DestroyObj);
  t.Field("Destroyed", &DestroyTank::Destroyed);
  t.Method("DestroyedTank", &DestroyTank::DestroyedTank);
  t.Method("DeactiveObj", &DestroyTank::DeactiveObj);
}

}  // namespace game
