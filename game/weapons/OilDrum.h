#pragma once
// An exploding oil drum; a shot at it may be chosen for slow motion. Its fire and blast come later.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class OilDrum : public engine::Behaviour {
 public:
  bool NoSlowMoo = false;  // an ordinary bullet hit lights it

  // Lights the drum. Virtual so tests can see it asked for.
  virtual void OilDrumOnFire();
};

}  // namespace game
