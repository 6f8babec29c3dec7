#pragma once
// A thrown grenade. Only the fuse the throwing weapon sets for now; the fuse countdown comes later.
#include "engine/scene/Component.h"

namespace game {

class GrenadeObject : public engine::Behaviour {
 public:
  float fuseTimeAmt = 0;  // seconds of fuse
};

}  // namespace game
