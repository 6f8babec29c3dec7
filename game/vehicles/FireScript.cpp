#include "game/vehicles/FireScript.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/vehicles/TankTurret.h"

namespace game {

engine::Ref<FireScript> FireScript::Instance;

KESTREL_STATICS(FireScript) { FireScript::Instance = nullptr; }

void FireScript::Awake() {
  if (gameObject()->activeInHierarchy()) Instance = this;
}

namespace {

// The drive and the engine sounds join this switch when the tank itself is built.
void SetTankRunning(engine::GameObject* hull, bool running) {
  if (auto* body = hull->GetComponent<engine::Rigidbody>()) body->isKinematic = !running;
  if (auto* turret = hull->GetComponent<TankTurret>()) turret->SetEnabled(running);
}

}  // namespace

void FireScript::DisableTankForSlowMoo() { SetTankRunning(gameObject(), false); }

void FireScript::EnableTankAfterSlowMoo() { SetTankRunning(gameObject(), true); }

void FireScript::EnableHingeJoint() {}

void FireScript::DisableHingeJoint() {}

KESTREL_COMPONENT(FireScript, Behaviour) {
  t.Field("RecoilForce", &FireScript::RecoilForce);
  t.Field("TempRecoilForce", &FireScript::TempRecoilForce);
  t.Method("DisableTankForSlowMoo", &FireScript::DisableTankForSlowMoo);
  t.Method("EnableTankAfterSlowMoo", &FireScript::EnableTankAfterSlowMoo);
  t.Method("EnableHingeJoint", &FireScript::EnableHingeJoint);
  t.Method("DisableHingeJoint", &FireScript::DisableHingeJoint);
}

}  // namespace game
