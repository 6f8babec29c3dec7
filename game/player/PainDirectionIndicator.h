#pragma once
// The arrow around the screen centre that points toward whoever hit the player last and hides
// itself two seconds after a hit.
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
  // Turns the arrow toward the target, seen from the player.
  virtual void Tick();
  // Shows the arrow toward `obj`; each hit schedules its own hide 2 s later.
  void PointArrow(engine::GameObject* obj);
  void DeactiveArrow();
  void CancelInvokeArrow();
  void deactiveArrow();
};

}  // namespace game
