/*
 * Polls two keys in Update and turns them into flags that pick the panel to show. The flags are
 * static, so all handlers share them and the Awake of any one clears them for the others too.
 */
#include "game/frontend/CanvasHandler.h"

#include "engine/input/KeyCode.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

bool CanvasHandler::GameComplete_bool = false;
bool CanvasHandler::GameQuit_bool = false;

KESTREL_STATICS(CanvasHandler) {
  CanvasHandler::GameComplete_bool = false;
  CanvasHandler::GameQuit_bool = false;
}

void CanvasHandler::Awake() {
  GameComplete_bool = false;
  GameQuit_bool = false;
}

void CanvasHandler::Update() {
  using engine::touch::TouchControls;
  if (TouchControls::GetKeyDown(engine::KeyCode::G))
    GameQuit_bool = true;
  else if (TouchControls::GetKeyDown(engine::KeyCode::C))
    GameComplete_bool = true;

  // The flags are not cleared here, so the panel is activated again on each update while one is
  // set. Completion is tested first and wins when both are set.
  if (GameComplete_bool) {
    GameComplete->SetActive(true);
    for (const auto& canvas : CanvasesWhichYouWantToDisable) canvas->SetActive(false);
  } else if (GameQuit_bool) {
    Quit->SetActive(true);
  }
}

KESTREL_COMPONENT(CanvasHandler, Behaviour) {
  t.Field("GameComplete", &CanvasHandler::GameComplete);
  t.Field("Quit", &CanvasHandler::Quit);
  t.Field("CanvasesWhichYouWantToDisable", &CanvasHandler::CanvasesWhichYouWantToDisable);
}

}  // namespace game
