#pragma once
// Clears the "Snow" and "Hill" keys on the first frame.
#include "engine/scene/Component.h"

namespace game {

class ActiveAndDisableCanvas : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
