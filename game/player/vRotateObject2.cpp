/*
 * Turns its object by rotationSpeed in its own Update, starting without waiting for the delayed
 * enable call.
 */
#include "game/player/vRotateObject2.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void vRotateObject2::Awake() {
  SetEnabled(true);
  Invoke("EnablevRotateObject", 0.1f);
}

void vRotateObject2::EnablevRotateObject() { SetEnabled(true); }

// Scaled by frame time: 90 degrees a second over 0.02 s turns 1.8 degrees.
void vRotateObject2::Update() { transform()->Rotate(rotationSpeed * engine::Time::deltaTime); }

KESTREL_COMPONENT(vRotateObject2, Behaviour) {
  t.Field("rotationSpeed", &vRotateObject2::rotationSpeed);
  t.Method("EnablevRotateObject", &vRotateObject2::EnablevRotateObject);
}

}  // namespace game
