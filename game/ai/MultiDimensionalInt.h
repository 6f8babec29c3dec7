#pragma once
// One wave of the NPC wave manager: how many NPCs of each template, their loads and delays.
#include <vector>

#include "engine/scene/GameObject.h"

namespace game {

struct MultiDimensionalInt {
  std::vector<int> NpcCounts;
  std::vector<int> NpcLoads;
  std::vector<float> NpcDelay;
  std::vector<engine::Ref<engine::GameObject>> NpcTypes;  // NPC templates
};

}  // namespace game
