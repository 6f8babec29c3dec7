#pragma once
// Clears the rate-us panel request on a panel's first frame.
#include "engine/scene/Component.h"

namespace game {

class ShowThePanels : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
