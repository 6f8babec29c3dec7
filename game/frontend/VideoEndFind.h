#pragma once
// A splash that goes on to the next scene when its video ends.
#include <string>

#include "engine/scene/Component.h"
#include "engine/video/VideoPlayer.h"

namespace game {

class VideoEndFind : public engine::Behaviour {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;
  std::string SceneName;  // the scene after the splash
  // A video that never ends (no player, no clip, stopped) must not keep the game on the splash.
  float MaxWaitSeconds = 15;

  void Start() override;
  void EndReached(engine::VideoPlayer* player);
  void LoadNextScene();  // called by name once the wait is over

 private:
  bool loading_ = false;
};

}  // namespace game
