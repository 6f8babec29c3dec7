#pragma once
// The arrow toward the last attacker; pointing and hiding come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PainDirectionIndicator : public engine::Behaviour {
 public:
  static engine::Ref<PainDirectionIndicator> Instance;
  engine::Ref<engine::Transform> arrow;
  engine::Ref<engine::Transform> Player;
  engine::Ref<engine::GameObject> Target;

  virtual void Init();
  virtual void Tick();
  // Points the pain arrow toward whoever hurt the player; the arrow comes with the pain display.
  void PointArrow(engine::GameObject* obj);
};

}  // namespace game
