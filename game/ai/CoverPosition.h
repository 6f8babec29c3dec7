#pragma once
// A cover marker: the spots in front of it and behind it. Its forward direction is its front; the
// spots' objects sit two levels below it (marker / side / spot).
#include <vector>

#include "engine/scene/Component.h"
#include "game/ai/CoverBase.h"

namespace game {

class CoverPosition : public engine::Behaviour {
 public:
  std::vector<CoverBase> FrontPositions;
  std::vector<CoverBase> BackPositions;

  void Start() override;
  // Soldiers hold their spot by address: a marker that goes takes their claims with it.
  void OnDestroy() override;

  // True when `spot` is one of this marker's spots.
  bool Holds(const CoverBase* spot) const;
};

}  // namespace game
