#pragma once
// An objective point of the level's chain; it comes later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PointCollision : public engine::Behaviour {
 public:
  static engine::Ref<PointCollision> Instance;

  virtual void Tick();
  // A main-objective soldier or model was destroyed; the chain comes with the level flow.
  virtual void BulletHitObjective();
  virtual void MainFunctionality(engine::GameObject* col);
  virtual void NextObjAfterTimeBomb();
};

}  // namespace game
