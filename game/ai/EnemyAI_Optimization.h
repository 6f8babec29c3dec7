#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;

// Ticks a group of child soldiers every 0.03 s.
class EnemyAI_Optimization : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EnemyAI>> Enemies;

  void Start() override;
  void startCor();
  engine::Sequence TickLoop();
};

}  // namespace game
