#pragma once
// Turns a mounted gun's camera look onto a point, as a player's touch look would, and lets it
// settle there at once. For the tests and the benchmarks that man a gun; no test framework here.
#include <cmath>

#include "engine/scene/Transform.h"
#include "game/vehicles/SmoothMouseLook1.h"

namespace testing_support {

inline void AimGunCamera(game::SmoothMouseLook1& look, const engine::Transform& camera, const engine::Vector3& point) {
  const engine::Vector3 d = point - camera.position();
  constexpr float kDegrees = 57.2957795f;
  look.rotationX = std::atan2(d.x, d.z) * kDegrees;
  look.rotationY = std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees;
  look.rotArrayX.clear();
  look.rotArrayY.clear();
}

}  // namespace testing_support
