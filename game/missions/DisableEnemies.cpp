/*
 * Freezes and thaws a group of soldiers by switching components on the group object's direct
 * children; deeper descendants are not touched. Instance is published by a call by name queued in
 * Awake, not in Awake itself, so code that goes through Instance must run after that call.
 */
#include "game/missions/DisableEnemies.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Transform.h"

namespace game {

engine::Ref<DisableEnemies> DisableEnemies::Instance;

KESTREL_STATICS(DisableEnemies) { DisableEnemies::Instance = nullptr; }

void DisableEnemies::Awake() { Invoke("DeactiveFunc", 0); }

void DisableEnemies::DeactiveFunc() {
  // A group that is inactive at this moment leaves Instance alone; of several active groups, the
  // last to get here holds it.
  if (gameObject()->activeInHierarchy()) Instance = this;
}

void DisableEnemies::DisableEnemiesFunc() {
  engine::Transform& group = *transform();
  for (int i = 0; i < group.childCount(); ++i) {
    engine::GameObject& child = *group.GetChild(i)->gameObject();
    auto* animator = child.GetComponent<engine::Animator>();
    // A child without an animator is passed over whole, so its navigation agent keeps its state.
    if (!animator) continue;
    animator->SetEnabled(false);
    if (auto* agent = child.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
  }
}

void DisableEnemies::EnableEnemiesFunc() {
  engine::Transform& group = *transform();
  for (int i = 0; i < group.childCount(); ++i) {
    engine::GameObject& child = *group.GetChild(i)->gameObject();
    if (auto* animator = child.GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (auto* agent = child.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
  }
}

KESTREL_COMPONENT(DisableEnemies, Behaviour) {
  t.Method("DeactiveFunc", &DisableEnemies::DeactiveFunc);
  t.Method("DisableEnemiesFunc", &DisableEnemies::DisableEnemiesFunc);
  t.Method("EnableEnemiesFunc", &DisableEnemies::EnableEnemiesFunc);
}

}  // namespace game
