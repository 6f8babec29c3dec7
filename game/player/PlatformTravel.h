#pragma once
// Back-and-forth travel between two points at a speed, with a pause at each end: what moving
// platforms and elevators share.
#include "engine/core/Math.h"

namespace game {

struct PlatformTravel {
  engine::Vector3 from{0, 0, 0};
  engine::Vector3 to{0, 0, 0};
  bool outward = true;     // heading for `to`
  float resumeTime = 0;    // the pause at an end lasts until this game time

  // The position after one step of `dt` from `position`.
  engine::Vector3 Step(const engine::Vector3& position, float speed, float pauseTime, float now, float dt);
};

}  // namespace game
