#pragma once
// Changes how the geometry of its object and its children goes into the bake: left out, or
// given another area. The nearest enabled modifier on the object or above it applies.
#include "engine/scene/Component.h"

namespace engine {

class NavMeshModifier : public Behaviour {
 public:
  bool ignoreFromBuild = false;
  bool overrideArea = false;
  int area = 0;
};

}  // namespace engine
