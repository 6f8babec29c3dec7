#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, current on this thread.
// Only a run with a window opens one; the headless runner never initialises SDL.
#include <string>

struct SDL_Window;

namespace engine::display {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  std::string title = "Kestrel";
  bool hidden = false;  // for tests: a context without a visible window
  bool vsync = true;    // swap at the display's rate where the driver allows it
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with `error` set (SDL's or GL's reason) when no window or no 3.3 core context can be had,
  // e.g. without a display.
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Size of the drawable area in pixels.
  int width() const;
  int height() const;
  void Swap();
  SDL_Window* sdl() const { return window_; }
  // The video driver draws nowhere (SDL's offscreen or dummy driver, named by the user): no one
  // can close such a window.
  static bool headlessDriver();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine::display
