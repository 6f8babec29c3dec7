/*
 * While a collider tagged "AI" stays inside, each trigger call brakes its truck and sets the
 * driver's flags, which makes AICarScript::Move leave the torques alone. Leaving the zone hands
 * the wheels back. The truck is frozen at once, on standstill, or by a timer, depending on the
 * settings and on whether it carries an unloading component.
 */
#include "game/vehicles/truck/BrakingSectorScript.h"

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/vehicles/truck/AICarScript.h"
#include "game/vehicles/TruckEnemyInstantiation.h"

namespace game {

namespace {

// A velocity the engine's vector comparison takes for zero.
bool StandsStill(const engine::Vector3& v) { return engine::SqrMagnitude(v) < 9.99999944e-11f; }

// The tagged collider must sit on a direct child of the truck's root, which holds the body and the
// driver.
engine::GameObject& TruckOf(engine::Collider& other) {
  return *engine::Ref<engine::GameObject>(engine::Ref<engine::Transform>(other.transform()->parent())->gameObject());
}

}  // namespace

void BrakingSectorScript::OnTriggerStay(engine::Collider* other) {
  if (!other || other->gameObject()->tag != "AI") return;
  engine::GameObject& truck = TruckOf(*other);
  engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(truck.GetComponent<engine::Rigidbody>());
  TruckEnemyInstantiation* unloading = truck.GetComponent<TruckEnemyInstantiation>();
  if (isKinematic) {
    body.isKinematic = true;
    if (unloading) unloading->SetEnabled(true);
    gameObject()->SetActive(false);
  } else if (unloading) {
    TruckObj = other->gameObject();
    // Stay calls repeat, so this allows a single timer. Nothing here sets it again, so a later
    // truck gets none.
    if (OnlyOnce) {
      Invoke("KinematicTrueFucn", 3);
      OnlyOnce = false;
    }
    unloading->SetEnabled(true);
  }
  // The limit is on squared speed, so standing still means below about 0.00001 units per second.
  if (StandsStill(body.velocity)) {
    body.isKinematic = true;
    gameObject()->SetActive(false);
  }
  AICarScript& driver = *engine::Ref<AICarScript>(truck.GetComponent<AICarScript>());
  // Without this flag, Move would reset the brake torque to 0 on its next update.
  driver.inSector = true;
  driver.wheelRL->brakeTorque = maxBreakTorque;
  driver.wheelRR->brakeTorque = maxBreakTorque;
  driver.isBreaking = true;
}

// Move drives the rear wheels again from its next update, once `inSector` is off.
void BrakingSectorScript::OnTriggerExit(engine::Collider* other) {
  if (!other || other->gameObject()->tag != "AI") return;
  AICarScript& driver = *engine::Ref<AICarScript>(TruckOf(*other).GetComponent<AICarScript>());
  driver.inSector = false;
  driver.wheelRL->brakeTorque = 0;
  driver.wheelRR->brakeTorque = 0;
  driver.isBreaking = false;
}

// Runs 3 seconds after the first stay call and freezes the truck even if it is still rolling.
void BrakingSectorScript::KinematicTrueFucn() {
  engine::GameObject& truck = *engine::Ref<engine::GameObject>(engine::Ref<engine::Transform>(TruckObj->transform()->parent())->gameObject());
  engine::Ref<engine::Rigidbody>(truck.GetComponent<engine::Rigidbody>())->isKinematic = true;
}

KESTREL_COMPONENT(BrakingSectorScript, Behaviour) {
  using C = BrakingSectorScript;
  t.Field("maxBreakTorque", &C::maxBreakTorque);
  t.Field("minCarSpeed", &C::minCarSpeed);
  t.Field("isKinematic", &C::isKinematic);
  t.Field("TruckObj", &C::TruckObj);
  t.Field("OnlyOnce", &C::OnlyOnce);
  // Invoke finds the method by this string, so both names must change together.
  t.Method("KinematicTrueFucn", &C::KinematicTrueFucn);
}

}  // namespace game
