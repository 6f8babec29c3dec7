#pragma once
// The level's retreat registry: the retreat points and the ways out of the level.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ai/RetreatActionsBase.h"

namespace game {

class LevelManager : public engine::Behaviour {
 public:
  static engine::Ref<LevelManager> instance;

  std::vector<engine::Ref<engine::Transform>> exitPositions;
  std::vector<RetreatActionsBase> retreatPositions;

  void Awake() override;
  static LevelManager* GetInstance();
  // The record of the retreat point at `posTransform`; null when none has it.
  RetreatActionsBase* ReturnRetreatPosition(const engine::Transform* posTransform);
};

}  // namespace game
