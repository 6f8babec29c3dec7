#pragma once
// Surface friction and bounce of colliders. Loaded from content/physics/NAME.material.json:
//   { "dynamicFriction": 0, "staticFriction": 0, "bounciness": 0,
//     "frictionCombine": "Minimum", "bounceCombine": "Average" }
// (combine modes by name or number). A collider without a material uses the defaults below.
#include <string>

#include "engine/scene/Object.h"

namespace engine {

// When two colliders meet, the mode of higher priority wins: Maximum, then Multiply, then
// Minimum, then Average.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

class PhysicMaterial : public Object {
 public:
  PhysicMaterial() = default;
  explicit PhysicMaterial(const std::string& materialName) { SetName(materialName); }

  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The value two surfaces give together.
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
