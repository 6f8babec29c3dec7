#pragma once
// The button script of a scene: the in-level menu key, the level music switch and the end-screen
// buttons (retry, main menu, next, rate us and its decline). The difficulty buttons come later.
// The dispatcher calls are virtual so tests can watch the order they come in.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ButtonScript : public engine::Behaviour {
 public:
  static engine::Ref<ButtonScript> Instance;

  std::vector<engine::Ref<engine::GameObject>> MusicObjs;  // objects with the level music sources
  engine::Ref<engine::GameObject> LoadingPanel;            // shown while retry reloads the level
  engine::Ref<engine::GameObject> RateUsPanel;             // the end screen's rate-us panel

  void Awake() override;
  virtual void Tick();

  // Stops the level music: disables the audio source of each entry of `MusicObjs`.
  void DisableMusicBecauseOfActionCam();

  void Retry();
  void MainMenu();
  void NextButton();
  void RateUsButton();
  void No_RateUs();
};

}  // namespace game
