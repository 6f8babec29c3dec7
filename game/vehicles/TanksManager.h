#pragma once
// The tank scene's three player-tank models: one is shown and becomes `PlayerTank`, carries the
// point enemy turrets aim at and is what the orbit camera circles.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class TanksManager : public engine::Behaviour {
 public:
  static engine::Ref<TanksManager> Instance;  // set by the level set-up

  engine::Ref<engine::GameObject> RussianTank;
  engine::Ref<engine::GameObject> RussianTank2;
  engine::Ref<engine::GameObject> AmericanTank2;
  engine::Ref<engine::GameObject> EnemyTarget;  // the enemies' aim point
  engine::Ref<engine::GameObject> CameraObj;    // on or under the orbit camera
  engine::Ref<engine::GameObject> PlayerTank;   // the model in use

  // The level set-up's choosers.
  void RussianTank_Active();
  void RussianTank2_Active();
  void AmericanTank2_Active();
  // Left for scene bindings.
  void RussianTank_Active_CUTSCENE();
  void ActiveTank();
  void AmericanTank_Active();

 private:
  void Choose(const engine::Ref<engine::GameObject>& model, float targetHeight);
};

}  // namespace game
