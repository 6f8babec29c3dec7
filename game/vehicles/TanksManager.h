#pragma once
// The tank scene's player-tank models: one of three is shown and becomes `PlayerTank`.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TanksManager : public engine::Behaviour {
 public:
  static engine::Ref<TanksManager> Instance;

  engine::Ref<engine::GameObject> PlayerTank;

  void RussianTank_Active();
  void RussianTank2_Active();
  void AmericanTank2_Active();
};

}  // namespace game
