#pragma once
// Small steps the player's components share on the HUD: showing or hiding an object that a scene
// may leave out, and the zoom button's colour (red while zoomed, white otherwise).
#include "engine/core/Math.h"
#include "engine/packages/touch_controls/TouchButtonSprites.h"
#include "engine/scene/GameObject.h"
#include "game/missions/ButtonController.h"

namespace game {

// Scenes may leave HUD pieces out; a missing one is simply not shown.
inline void ShowIfPresent(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

inline void ShowIfPresent(const engine::Ref<engine::GameObject>& obj, bool on) { ShowIfPresent(obj.get(), on); }

// The neutral colour of the zoom button's sprite set, when the level has that button.
inline void SetZoomButtonColour(const engine::Color& colour) {
  ButtonController* hud = ButtonController::Instance.get();
  if (!hud || !hud->ZoomButtonObj) return;
  if (auto* sprites = hud->ZoomButtonObj->GetComponent<engine::touch::TouchButtonSprites>()) {
    sprites->neutralColor = colour;
  }
}

}  // namespace game
