#pragma once
// Reading back what was drawn: the RGBA pixels of the bound framebuffer, rows bottom first, so
// At(x, y) uses the engine's screen convention ((0, 0) bottom left).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::display {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, bottom row first

  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Pixels ReadPixels(int width, int height);

// An off-screen colour and depth target of a fixed size, bound for drawing while it lives.
class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool complete() const { return complete_; }
  void Bind() const;
  Pixels Read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  bool complete_ = false;
};

}  // namespace engine::display
