#pragma once
// An oil drum that catches fire when lit (an ordinary bullet hit with NoSlowMoo, else the sniper's
// slow-motion bullet): its fire (child 0) comes on, the soldiers within 5 are burned, and a second
// after the last lighting it explodes, once.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class OilDrum : public engine::Behaviour {
 public:
  bool NoSlowMoo = false;  // an ordinary bullet hit lights it
  bool OnlyOnce = true;    // cleared by the explosion
  engine::Ref<engine::GameObject> ArrowObj;  // hidden when the drum catches fire

  // Lights the drum; relighting restarts the fuse. Virtual so tests can see it asked for.
  virtual void OilDrumOnFire();
  void OilDrumExplode();

 private:
  void Burn();
};

}  // namespace game
