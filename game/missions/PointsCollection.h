#pragma once
// The root of a level's objective point chain: its points in order and the chain's cursor.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class PointsCollection : public engine::Behaviour {
 public:
  static engine::Ref<PointsCollection> Instance;
  static int Index;                               // the point to activate next
  static engine::Ref<engine::GameObject> Object;  // the point activated last

  std::vector<engine::Ref<engine::GameObject>> Points;

  void Start() override;
};

}  // namespace game
