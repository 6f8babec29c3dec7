#pragma once
// The root of a UI tree; disabling it hides everything below.
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  // Layout is worked out whenever it is read, so there is nothing to bring up to date.
  static void ForceUpdateCanvases() {}
};

}  // namespace engine
