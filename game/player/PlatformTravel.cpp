/*
 * Moves a position toward the current end and, on arrival, turns round and starts the pause.
 */
#include "game/player/PlatformTravel.h"

namespace game {

engine::Vector3 PlatformTravel::Step(const engine::Vector3& position, float speed, float pauseTime, float now,
                                     float dt) {
  if (now < resumeTime) return position;
  const engine::Vector3 target = outward ? to : from;
  const engine::Vector3 next = engine::MoveTowards(position, target, speed * dt);
  // The exact comparison relies on MoveTowards landing on the target, not passing it.
  if (next == target) {
    outward = !outward;
    resumeTime = now + pauseTime;
  }
  return next;
}

}  // namespace game
