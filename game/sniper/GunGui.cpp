// The rifle's crosshair, drawn in the GUI pass: the scope overlay while zoomed, the hip crosshair
// otherwise.
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "game/sniper/Gun.h"

namespace game {

void Gun::OnGUI() {
  if (!Active || !NormalCamera || !NormalCamera->enabled()) return;
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  if (Zooming && CrosshairZoom) {
    const float side = 1.8f * h;
    engine::GUI::DrawTexture({(w - side) / 2, (h - side) / 2, side, side}, CrosshairZoom.get());
    // The adjustment readout sits by the hip crosshair's size; without that picture there is none.
    if (engine::Texture* hip = CrosshairImg.get()) {
      engine::GUIStyle style;
      style.fontSize = 24;
      style.textColor = {0, 0, 0, 1};
      engine::GUI::Label({w / 2 - 0.2f * static_cast<float>(hip->width) + 30,
                          h / 2 - 0.2f * static_cast<float>(hip->height), 200, 30},
                         "H " + engine::ToString(Offset.x) + " : V " + engine::ToString(Offset.y), style);
    }
  } else if (!Zooming && CrosshairImg) {
    engine::GUI::color = {1, 1, 1, 0.8f};
    const float cw = static_cast<float>(CrosshairImg->width), ch = static_cast<float>(CrosshairImg->height);
    engine::GUI::DrawTexture({(w - cw) / 2, (h - ch) / 2, cw, ch}, CrosshairImg.get());
    engine::GUI::color = {1, 1, 1, 1};
  }
}

}  // namespace game
