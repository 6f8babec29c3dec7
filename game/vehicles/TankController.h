#pragma once
// The player's tank in tank levels. Only the live-tank instance for now, which soldier-mode
// targets read to tell a tank level; the drive comes with tank mode.
#include "engine/scene/Component.h"

namespace game {

class TankController : public engine::Behaviour {
 public:
  static engine::Ref<TankController> instance;
  static int TankKillsCounter;  // enemy tanks destroyed in this level

  void Awake() override;
};

}  // namespace game
