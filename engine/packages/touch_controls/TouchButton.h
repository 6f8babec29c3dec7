#pragma once
// The package's on-screen button component: the HUD control that feeds one named button.
// Headless it is state (which name it feeds, whether it is enabled); the named button itself
// is injected by tests and scripts.
#include <string>

#include "engine/scene/Component.h"

namespace engine::touch {

class TouchButton : public Behaviour {
 public:
  std::string buttonName;
};

}  // namespace engine::touch
