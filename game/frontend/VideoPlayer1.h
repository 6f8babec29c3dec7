#pragma once
// A splash that goes on to the main menu: at once, or once its video had time to play.
#include "engine/scene/Component.h"

namespace game {

class VideoPlayer1 : public engine::Behaviour {
 public:
  bool NextLevel = false;  // go on at once

  void Start() override;
  void LoadLevel();  // called by name 11 s after the first frame
};

}  // namespace game
