/*
 * Draws the world into an off-screen target the size of the letterboxed view, copies that target
 * into the window and swaps it in. Open must succeed first, because it creates the drawers;
 * without them drawing, presenting and screenshots do no work. DrawFrame stores both the target
 * and the view it was made for, and Screenshot and ToScreen use these afterwards, so saved
 * pictures and mouse positions follow the last drawn frame. Present comes after DrawFrame and also
 * keeps the frame count behind the title's rate.
 */
#include "engine/display/Display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/display/Png.h"
#include "engine/display/gl/CanvasDraw.h"
#include "engine/display/gl/Gl.h"
#include "engine/display/gl/Pixels.h"
#include "engine/display/gl/SceneDraw.h"
#include "engine/render/Screen.h"

namespace engine::display {

// Sizes below one count as one, so the divisions stay defined. A 1920 x 1200 window with a 1280 x
// 720 screen keeps its width, gets a height of 1080 and sits at y = 60.
Viewport Letterbox(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
  const int ww = std::max(windowWidth, 1), wh = std::max(windowHeight, 1);
  const int sw = std::max(screenWidth, 1), sh = std::max(screenHeight, 1);
  Viewport v;
  // Compare the aspects in integers: the wider one leaves bars on its long sides.
  if (static_cast<long long>(ww) * sh > static_cast<long long>(wh) * sw) {
    v.height = wh;
    v.width = static_cast<int>(std::lround(static_cast<double>(wh) * sw / sh));
  } else {
    v.width = ww;
    v.height = static_cast<int>(std::lround(static_cast<double>(ww) * sh / sw));
  }
  // With extreme aspects the rounding can give 0, but the render target and ToScreen's division
  // need at least one pixel.
  v.width = std::clamp(v.width, 1, ww);
  v.height = std::clamp(v.height, 1, wh);
  v.x = (ww - v.width) / 2;
  v.y = (wh - v.height) / 2;
  return v;
}

struct Display::Impl {
  SceneDraw scene;
  CanvasDraw canvas;
  std::unique_ptr<RenderTarget> target;  // the last drawn frame
  // Set together with the target, so it has meaning only once a target exists.
  Viewport view;
  using Clock = std::chrono::steady_clock;
  Clock::time_point fpsSince = Clock::now();
  // Frames presented since fpsSince.
  int fpsFrames = 0;
};

Display::Display() = default;

Display::~Display() {
  impl_.reset();  // GL objects while the context lives
  window_.Close();
}

bool Display::Open(const WindowSettings& settings, std::string& error) {
  // Opening the window closes the previous one with its context, so the old drawers must be gone
  // before that.
  impl_.reset();
  if (!window_.Open(settings, error)) {
    const std::string prefix = "cannot open a window: ";
    // A failed GL context is reported without this prefix, while other window errors already carry
    // it.
    if (error.rfind(prefix, 0) != 0) error = prefix + error;
    return false;
  }
  title_ = settings.title;
  impl_ = std::make_unique<Impl>();
  std::string why;
  if (!impl_->scene.Init(why) || !impl_->canvas.Init(KESTREL_FONT_FILE, why)) {
    error = "cannot open a window: " + why;
    // The same order as in the destructor; with impl_ empty, isOpen stays false after a failed
    // Open.
    impl_.reset();
    window_.Close();
    return false;
  }
  return true;
}

bool Display::isOpen() const { return impl_ != nullptr && window_.isOpen(); }

void Display::DrawFrame(World& world) {
  if (!isOpen()) return;
  const int ww = window_.width(), wh = window_.height();
  const Viewport v = Letterbox(ww, wh, Screen::width, Screen::height);
  Impl& d = *impl_;
  // The target is kept between frames and remade only when the view's size changes, as after a
  // window resize.
  if (!d.target || d.target->width() != v.width || d.target->height() != v.height)
    d.target = std::make_unique<RenderTarget>(v.width, v.height);
  d.view = v;

  d.target->Bind();
  glViewport(0, 0, v.width, v.height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // black where no camera draws
  d.scene.Draw(world, v.width, v.height);
  d.canvas.Draw(world, v.width, v.height);

  // Into the window, with black bars around the view.
  d.target->Bind();
  // Only the drawing side moves to the window; the target has to remain the reading side as the
  // source of the blit.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  // Both the clear and the blit obey the scissor, so a clip left on by the drawers would cut the
  // picture or the bars.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Source and destination have the same size, so each pixel is copied one to one without
  // filtering.
  glBlitFramebuffer(0, 0, v.width, v.height, v.x, v.y, v.x + v.width, v.y + v.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Display::Screenshot(const std::string& path, std::string& error) const {
  if (!isOpen() || !impl_->target) {
    error = "cannot write " + path + ": nothing has been drawn yet";
    return false;
  }
  const Pixels pixels = impl_->target->Read();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return WritePng(path, pixels, error);
}

void Display::Present() {
  if (!isOpen()) return;
  window_.Swap();
  Impl& d = *impl_;
  ++d.fpsFrames;
  const auto now = Impl::Clock::now();
  const double elapsed = std::chrono::duration<double>(now - d.fpsSince).count();
  // The rate is an average over at least one second: 90 frames in 1.5 seconds show as 60.
  if (elapsed < 1.0) return;
  if (fpsShown_) {
    const long fps = std::lround(d.fpsFrames / elapsed);
    SDL_SetWindowTitle(window_.sdl(), (title_ + " - " + std::to_string(fps) + " fps").c_str());
  }
  d.fpsSince = now;
  d.fpsFrames = 0;
}

void Display::SetFpsShown(bool shown) {
  // Stored even without a window, so Present honours it once one is open. The "..." stands until
  // the running count period ends.
  fpsShown_ = shown;
  if (!window_.isOpen()) return;
  if (!shown) SDL_SetWindowTitle(window_.sdl(), title_.c_str());
  else SDL_SetWindowTitle(window_.sdl(), (title_ + " - ... fps").c_str());
}

Viewport Display::viewport() const {
  if (impl_ && impl_->target) return impl_->view;
  return Letterbox(window_.width(), window_.height(), Screen::width, Screen::height);
}

// Scales window units to pixels, flips y, then takes off the bars and scales the view to the
// screen. With a 640 x 360 window of 1280 x 720 pixels and a screen of that size, (320, 90)
// becomes (640, 540).
Vector2 Display::ToScreen(float windowX, float windowY) const {
  // SDL reports window units; the drawable may have more pixels (high-density displays).
  int unitsW = 0, unitsH = 0;
  if (window_.sdl()) SDL_GetWindowSize(window_.sdl(), &unitsW, &unitsH);
  const int pixelsW = window_.width(), pixelsH = window_.height();
  const float sx = unitsW > 0 ? static_cast<float>(pixelsW) / unitsW : 1.0f;
  const float sy = unitsH > 0 ? static_cast<float>(pixelsH) / unitsH : 1.0f;
  const float px = windowX * sx;
  const float py = static_cast<float>(pixelsH) - windowY * sy;  // bottom up
  const Viewport v = viewport();
  return {(px - static_cast<float>(v.x)) * static_cast<float>(Screen::width) / static_cast<float>(v.width),
          (py - static_cast<float>(v.y)) * static_cast<float>(Screen::height) / static_cast<float>(v.height)};
}

}  // namespace engine::display
