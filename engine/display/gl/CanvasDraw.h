#pragma once
// Draws the UI canvases on top of the 3D view: images (sprite colour, tint, fill amount), texts in
// a real font, sliders and buttons, with canvas-group alpha. The engine's screen
// (Screen::width x Screen::height) is laid out by engine/ui/RectLayout and scaled to the viewport.
#include <memory>
#include <string>

#include "engine/scene/World.h"

namespace engine::display {

class CanvasDraw {
 public:
  CanvasDraw();
  ~CanvasDraw();
  CanvasDraw(const CanvasDraw&) = delete;
  CanvasDraw& operator=(const CanvasDraw&) = delete;

  // Needs a current GL 3.3 core context. False with `error` set when the shaders or the font
  // file (a TrueType file; KESTREL_FONT_FILE by default) cannot be used.
  bool Init(const std::string& fontFile, std::string& error);
  // Every enabled canvas of the world, over what is in the viewport (0, 0, width, height), in
  // hierarchy order (scenes' roots in creation order, children in order: later ones on top).
  // Under them, what the immediate-mode GUI pass draws (engine/ui/Gui.h).
  // Sets that viewport; leaves depth testing and blending off.
  void Draw(World& world, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::display
