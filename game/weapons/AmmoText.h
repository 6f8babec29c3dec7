#pragma once
// One of the player's two ammunition texts: the clip and reserve counts the weapon hands it
// every frame, and whether the reserve (magazines) is shown at all.
#include "engine/scene/Component.h"

namespace game {

class AmmoText : public engine::Behaviour {
 public:
  int ammoGui = 0;   // cartridges in the clip
  int ammoGui2 = 0;  // reserve
  bool showMags = true;
};

}  // namespace game
