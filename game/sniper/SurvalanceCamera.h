#pragma once
// A surveillance camera of the sniper levels. For now only the flag the rifle reads.
#include "engine/scene/Component.h"

namespace game {

class SurvalanceCamera : public engine::Behaviour {
 public:
  bool ActiveActionCam = false;  // a rifle hit on it starts the action slow motion
};

}  // namespace game
