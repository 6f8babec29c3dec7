/*
 * Fixes the two ends of the route when the object starts, then asks PlatformTravel for the next
 * position on each physics step.
 */
#include "game/player/MovingPlatform.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

void MovingPlatform::Start() {
  // Moved by hand, never by the simulation.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  route_.from = transform()->position();
  // The offset is added in world axes, so the object's own rotation does not turn the route: from
  // (1, 0, 2) the default travel puts the far end at (1, 0, 6).
  route_.to = route_.from + travel;
}

void MovingPlatform::FixedUpdate() {
  engine::Transform* t = transform();
  t->SetPosition(route_.Step(t->position(), speed, pauseTime, engine::Time::time, engine::Time::deltaTime));
}

KESTREL_COMPONENT(MovingPlatform, Behaviour) {
  t.Field("travel", &MovingPlatform::travel);
  t.Field("speed", &MovingPlatform::speed);
  t.Field("pauseTime", &MovingPlatform::pauseTime);
}

}  // namespace game
