/*
 * Turns its object by rotationSpeed on each Tick. Awake schedules EnablevRotateObject by name, and
 * that call adds the object to the PlaneFanRotation list.
 */
#include "game/player/vRotateObject.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/CodeOptimizationManager.h"

namespace game {

void vRotateObject::Awake() {
  SetEnabled(true);
  Invoke("EnablevRotateObject", 0.1f);
}

void vRotateObject::EnablevRotateObject() {
  SetEnabled(true);
  // CodeOptimizationManager::Instance must exist by the time the 0.1 s delay ends.
  CodeOptimizationManager::Instance->PlaneFanRotation.emplace_back(this);
}

void vRotateObject::Tick() { transform()->Rotate(rotationSpeed * engine::Time::deltaTime); }

KESTREL_COMPONENT(vRotateObject, Behaviour) {
  t.Field("rotationSpeed", &vRotateObject::rotationSpeed);
  t.Method("EnablevRotateObject", &vRotateObject::EnablevRotateObject);
  t.Method("Tick", &vRotateObject::Tick);
}

}  // namespace game
