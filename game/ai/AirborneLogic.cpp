/*
 * Moves a soldier by script from `current` to `target` and then gives it back to navigation. Start
 * places it at the top and sets RunUpdate; Update calls Descend until the soldier is close enough,
 * and Land on the following frame. Land clears RunUpdate, so it runs once, and leaves the last
 * steps to delayed calls and a timed destroy.
 */
#include "game/ai/AirborneLogic.h"

#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"

namespace game {

namespace {

engine::Ref<engine::NavMeshAgent> Agent(const engine::Component& c) { return c.GetComponent<engine::NavMeshAgent>(); }
engine::Ref<engine::Animator> Body(const engine::Component& c) { return c.GetComponent<engine::Animator>(); }

}  // namespace

void AirborneLogic::Start() {
  sortOfReachTheTarget = false;
  engine::Ref<engine::Animator> anim = Body(*this);
  anim->SetBool("Airborne", true);
  anim->Play("Parachuting_Idle");
  // The agent would hold the soldier to the navmesh while Descend writes its position, so it stays
  // off until the landing.
  Agent(*this)->SetEnabled(false);
  transform()->SetPosition(current->position());
  RunUpdate = true;
}

void AirborneLogic::Update() {
  if (!RunUpdate) return;
  if (StandsOnTarget() || sortOfReachTheTarget) Land();
  else Descend();
}

bool AirborneLogic::StandsOnTarget() const {
  // The squared distance allows 0.00001 m, practically the same spot. Descend meets it by snapping
  // to the target once within 0.01 m.
  return engine::SqrMagnitude(transform()->position() - target->position()) < 1e-10f;
}

void AirborneLogic::Descend() {
  // The clamp stops the phase at pi, where the curve reaches 1; beyond it the soldier would rise
  // again. At moveSpeed 0.5 the way down takes about 6.3 s.
  sinTime = engine::Mathf::Clamp(sinTime + engine::Time::deltaTime * moveSpeed, 0.0f, engine::Mathf::PI);
  const float t = engine::Mathf::Clamp01(evaluate(sinTime));
  const engine::Vector3 from = current->position();
  const engine::Vector3 to = target->position();
  transform()->SetPosition(from + t * (to - from));
  if (engine::Distance(transform()->position(), to) < 0.01f) {
    sortOfReachTheTarget = true;
    transform()->SetPosition(to);
  }
}

void AirborneLogic::Land() {
  if (sortOfReachTheTarget) {
    Agent(*this)->SetEnabled(true);
    transform()->SetPosition(target->position());
  }
  Body(*this)->SetBool("AirborneOnGround", true);
  ReachTarget = true;
  engine::Transform* chute = Parachute->transform();
  // Detached in its world position, so the soldier can walk off while the chute plays out its
  // drop. The model needs a child and a grandchild, both with an Animator.
  chute->SetParent(nullptr, true);
  engine::Transform* canopy = chute->GetChild(0);
  engine::Ref<engine::Animator> drop = canopy->GetChild(0)->GetComponent<engine::Animator>();
  drop->Play("Dropping");
  engine::Ref<engine::Animator> canopyAnim = canopy->GetComponent<engine::Animator>();
  canopyAnim->SetEnabled(true);
  // Called by name, so both methods must stay registered below under these exact names.
  Invoke("EnableBodyCollider", 0.5f);
  Invoke("DeactiveParachuteObj", 1);
  engine::Destroy(Parachute.get(), 8);
  RunUpdate = false;
}

void AirborneLogic::EnableBodyCollider() { GetComponent<CharacterStats>()->EnableBodyCollidersIfAny(); }

// Clears only the airborne state; the parachute object itself goes with the timed destroy in Land.
void AirborneLogic::DeactiveParachuteObj() { GetComponent<CharacterStats>()->airborne = false; }

// Slow at both ends and fastest in the middle: pi/2 gives 0.5, half the way down.
float AirborneLogic::evaluate(float x) const { return std::sin(x - engine::Mathf::PI / 2) / 2 + 0.5f; }

void AirborneLogic::swap() {
  if (!StandsOnTarget()) return;
  std::swap(current, target);
  // Left near pi, the phase would put the next Descend at the far end at once.
  sinTime = 0;
}

KESTREL_COMPONENT(AirborneLogic, Behaviour) {
  t.Field("moveSpeed", &AirborneLogic::moveSpeed);
  t.Field("current", &AirborneLogic::current);
  t.Field("target", &AirborneLogic::target);
  t.Field("sinTime", &AirborneLogic::sinTime);
  t.Field("ReachTarget", &AirborneLogic::ReachTarget);
  t.Field("Parachute", &AirborneLogic::Parachute);
  t.Field("RunUpdate", &AirborneLogic::RunUpdate);
  t.Field("sortOfReachTheTarget", &AirborneLogic::sortOfReachTheTarget);
  t.Method("EnableBodyCollider", &AirborneLogic::EnableBodyCollider);
  t.Method("DeactiveParachuteObj", &AirborneLogic::DeactiveParachuteObj);
  t.Method("swap", &AirborneLogic::swap);
}

}  // namespace game
