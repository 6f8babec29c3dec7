#pragma once
// A 3D value with one component replaced.
#include "engine/core/Math.h"

namespace game::Vector3Extentions {

inline engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
inline engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
inline engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

}  // namespace game::Vector3Extentions
