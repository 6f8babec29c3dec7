#pragma once
// The points wallet's display and the level's tallies. Only what the hit resolution uses for now;
// the rest comes with the level flow. The wallet itself is the float preference "Points".
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class ScorePoints : public engine::Behaviour {
 public:
  static engine::Ref<ScorePoints> Instance;

  int HeadShoots = 0;                    // head shots of this level
  int Objective = 0;                     // objective points of this level
  engine::Ref<engine::Text> PointsText;  // shows the wallet

  void Awake() override;
};

}  // namespace game
