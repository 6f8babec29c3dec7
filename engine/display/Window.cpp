#include "engine/display/Window.h"

#include <SDL2/SDL.h>

#include "engine/display/gl/Gl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::display {
namespace {

// The display server's client libraries and the GL driver keep allocations for the life of the
// process (some in a driver that is unloaded at exit); they are not ours to free.
class DriverAllocations {
 public:
  DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
};

bool IsHeadlessDriver(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Starts video once; empty, or why no window can be had. Left to itself SDL falls back to its
// offscreen or dummy driver without a display, which draws nowhere (and the offscreen one loads
// a GL driver that is never unloaded): only the drivers of a real display are tried, unless the
// user names a driver in SDL_VIDEODRIVER.
std::string StartVideo() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 ? "" : SDL_GetError();
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return SDL_GetError();
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!driver || IsHeadlessDriver(driver)) continue;
    if (SDL_VideoInit(driver) == 0) return "";
    tried += std::string(tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
  }
  return "no display (set DISPLAY, or SDL_VIDEODRIVER to choose a driver" +
         (tried.empty() ? std::string(")") : "; tried " + tried + ")");
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings, std::string& error) {
  Close();
  DriverAllocations driver;
  // The video subsystem (the display connection and the GL driver) stays up for the rest of the
  // process: the driver keeps allocations for its life, and unloading it would leave them
  // unattributable in leak reports.
  static const std::string videoError = StartVideo();
  if (!videoError.empty()) {
    error = "cannot open a window: " + videoError;
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (!settings.hidden) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  return true;
}

bool Window::headlessDriver() { return IsHeadlessDriver(SDL_GetCurrentVideoDriver()); }

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

int Window::width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine::display
