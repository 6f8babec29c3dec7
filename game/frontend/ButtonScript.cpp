#include "game/frontend/ButtonScript.h"

#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"

namespace game {

void ButtonScript::Tick() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("MainMenu");
}

KESTREL_COMPONENT(ButtonScript, Behaviour) {}

}  // namespace game
