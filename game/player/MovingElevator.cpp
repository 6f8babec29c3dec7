/*
 * Fixes two end points when the object starts, its own position and a point `height` straight
 * above it, then asks PlatformTravel for the next position on each physics step.
 */
#include "game/player/MovingElevator.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

void MovingElevator::Start() {
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  route_.from = transform()->position();
  // Worked out once, so a later change to height does not move the top; speed and pauseTime are
  // read afresh on each step.
  route_.to = route_.from + engine::Vector3(0, height, 0);
}

void MovingElevator::FixedUpdate() {
  engine::Transform* t = transform();
  t->SetPosition(route_.Step(t->position(), speed, pauseTime, engine::Time::time, engine::Time::deltaTime));
}

KESTREL_COMPONENT(MovingElevator, Behaviour) {
  t.Field("height", &MovingElevator::height);
  t.Field("speed", &MovingElevator::speed);
  t.Field("pauseTime", &MovingElevator::pauseTime);
}

}  // namespace game
