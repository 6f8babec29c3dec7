#pragma once
// The sniper kit's score board for its own targets: score grows with the shot's distance.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class ScoreManager : public engine::Behaviour {
 public:
  int Score = 0;
  float BestDistance = 0;
  float lastestDistance = 0;  // metres
  float timeTemp = 0;
  bool showdistance = false;  // the last shot's line is on screen
  int scorePlus = 0;
  std::string hitType;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // suffix: 0 body, 1 head, 2 arm, 3 leg, 4 ass; other values keep the last text.
  void AddScore(int score, float distance, int suffix);
};

}  // namespace game
