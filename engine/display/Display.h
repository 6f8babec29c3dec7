#pragma once
// What a run with a window draws through: the window, the 3D and UI drawers, and the letterboxed
// view of the engine's screen (Screen::width x Screen::height, aspect kept) inside the window.
// Each frame is drawn into an off-screen target of the view's size and copied into the window, so
// a screenshot is exactly the drawn view.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/display/Window.h"
#include "engine/scene/World.h"

namespace engine::display {

// A rectangle of window pixels, (0, 0) bottom left.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest rectangle of the screen's aspect centred in a window of the given size (at least
// one pixel each way).
Viewport Letterbox(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

class Display {
 public:
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window and sets up the drawers. False with `error` set ("cannot open a window: ...").
  bool Open(const WindowSettings& settings, std::string& error);
  bool isOpen() const;

  // Clears the window black and draws the world's cameras, then its canvases, into the view.
  void DrawFrame(World& world);
  // The last drawn frame as a PNG of the view's size. False with `error` set when nothing was
  // drawn yet or the file cannot be written.
  bool Screenshot(const std::string& path, std::string& error) const;
  // Shows the drawn frame; with the frame rate shown, the title carries it (updated each second).
  void Present();

  void SetFpsShown(bool shown);
  bool fpsShown() const { return fpsShown_; }

  // A position in window coordinates as SDL reports them ((0, 0) top left, window units) on the
  // engine's screen ((0, 0) bottom left, Screen pixels). Outside the view it lies off the screen.
  Vector2 ToScreen(float windowX, float windowY) const;
  // The view of the last drawn frame (the current window's when nothing was drawn yet).
  Viewport viewport() const;
  Window& window() { return window_; }

 private:
  struct Impl;
  Window window_;  // the drawers' GL objects go before the context
  std::unique_ptr<Impl> impl_;
  std::string title_;
  bool fpsShown_ = false;
};

}  // namespace engine::display
