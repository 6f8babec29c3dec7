#pragma once
// The HUD fail bar of escape missions: a filled image that the escape zone fills up toward 1.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class BarForCompletingAndOverGame : public engine::Behaviour {
 public:
  static engine::Ref<BarForCompletingAndOverGame> Instance;

  engine::Ref<engine::GameObject> Bar;  // carries the filled Image

  void Start() override;
  void Func();  // delayed call by name
};

}  // namespace game
