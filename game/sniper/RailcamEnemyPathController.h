#pragma once
// A rail placed at the target for the hit camera. Every rail reports its way clear.
#include <vector>

#include "game/sniper/RailcamPathController.h"

namespace game {

class RailcamEnemyPathController : public RailcamPathController {
 public:
  std::vector<int> excludedMasks;

  bool CheckIfPathISClear(engine::Transform* target, float distance, engine::Quaternion orientation) override;
};

}  // namespace game
