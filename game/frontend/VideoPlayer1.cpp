#include "game/frontend/VideoPlayer1.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"

namespace game {

void VideoPlayer1::Start() {
  if (NextLevel) {
    // A panel number left from the last session would open the menu after a level.
    engine::PlayerPrefs::SetInt("PanelNumber", 0);
    engine::SceneManager::LoadSceneAsync("MainMenu");
  } else {
    Invoke("LoadLevel", 11.0f);
  }
}

void VideoPlayer1::LoadLevel() {
  engine::PlayerPrefs::SetInt("PanelNumber", 0);
  engine::SceneManager::LoadSceneAsync("MainMenu");
}

KESTREL_COMPONENT(VideoPlayer1, Behaviour) {
  t.Field("NextLevel", &VideoPlayer1::NextLevel);
  t.Method("LoadLevel", &VideoPlayer1::LoadLevel);
}

}  // namespace game
