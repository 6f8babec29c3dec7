#pragma once
// Hides the loading-advert overlay it sits on a fixed number of active frames after it shows. The
// count is set once, when the scene is made: a second showing hides it in its first frame.
#include "engine/scene/Component.h"

namespace game {

class LoadingAdDeactive : public engine::Behaviour {
 public:
  float time = 45;  // frames left

  void Update() override;
};

}  // namespace game
