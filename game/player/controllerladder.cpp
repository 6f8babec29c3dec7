/*
 * Marks a climber as on the ladder by writing straight into the playercontroller that enters the
 * trigger. Enter and stay both go through Hold, which refreshes the climb data, and exit clears
 * only the flag, so the last direction and position stay behind unused. Colliders without a
 * playercontroller are ignored.
 */
#include "game/player/controllerladder.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/player/playercontroller.h"

namespace game {

using engine::Vector3;

namespace {
playercontroller* ClimberOf(engine::Collider* other) {
  return other ? other->GetComponent<playercontroller>() : nullptr;
}
}  // namespace

void controllerladder::Hold(engine::Collider* other) {
  playercontroller* climber = ClimberOf(other);
  if (!climber) return;
  const engine::Transform* t = transform();
  const Vector3 up = t->up();
  const Vector3 origin = t->position();
  // The point of the climbing line level with the climber, so the pull is only sideways.
  const Vector3 at = climber->transform()->position();
  climber->climbladder = true;
  climber->climbdirection = up;
  climber->ladderforward = t->forward();
  // Projects the climber onto the up axis: with the origin at height 0, up vertical and the
  // climber at height 3, the target is 3 above the origin.
  climber->ladderposition = origin + up * glm::dot(at - origin, up);
}

void controllerladder::OnTriggerEnter(engine::Collider* other) { Hold(other); }
void controllerladder::OnTriggerStay(engine::Collider* other) { Hold(other); }

void controllerladder::OnTriggerExit(engine::Collider* other) {
  if (playercontroller* climber = ClimberOf(other)) climber->climbladder = false;
}

KESTREL_COMPONENT(controllerladder, Behaviour) {
}

}  // namespace game
