#pragma once
// The sniper rifle; a present instance means sniper mode. It comes later.
#include "engine/scene/Component.h"

namespace game {

class Gun : public engine::Behaviour {
 public:
  static engine::Ref<Gun> Instance;

  bool ActionSlowMotion = false;  // the rifle's slow-motion action camera runs
};

}  // namespace game
