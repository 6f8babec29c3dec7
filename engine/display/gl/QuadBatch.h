#pragma once
// 2D quads in viewport pixels, gathered for a frame and drawn with one vertex upload and one draw
// call per run of quads on the same texture. Every texture drawn through it is a one-channel
// coverage map read as white with that alpha, and has a white block at texels 0..3, so untextured
// quads take the white texel of whatever texture the current run uses (no switch for them).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::display {

class QuadBatch {
 public:
  // Side of the white block every texture drawn here starts with.
  static constexpr int kWhiteBlock = 4;

  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Needs a current GL 3.3 core context.
  bool Init(std::string& error);

  // Starts a frame of a viewport of the given size; drops what was gathered.
  void Begin(int width, int height);
  // A quad from (x0, y0) bottom left to (x1, y1) top right in viewport pixels, showing the texels
  // (u0, v0)..(u1, v1) of `texture` (texel units, v down the texture's rows).
  void Add(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
           const Color& color);
  // A quad in a flat colour.
  void AddSolid(float x0, float y0, float x1, float y1, const Color& color);
  // Quads added from now on are cut to the rectangle (x0, y0)..(x1, y1), their texels with them;
  // NoClip ends that. Begin ends it too.
  void Clip(float x0, float y0, float x1, float y1);
  void NoClip() { clipping_ = false; }
  // Draws what was gathered (straight alpha blending, no depth test) and leaves blending off.
  void Flush();

  // A one-channel texture of the given size with the white block set, for the users' atlases.
  static unsigned MakeTexture(int width, int height, const std::uint8_t* pixels);

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  struct Run {
    unsigned texture;
    int firstQuad;
    int quads;
  };

  void Reserve(int quads);

  bool clipping_ = false;
  float clip_[4] = {0, 0, 0, 0};
  unsigned program_ = 0;
  int viewportLocation_ = -1;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ebo_ = 0;
  unsigned white_ = 0;
  int indexedQuads_ = 0;  // quads the index buffer covers
  std::size_t bufferBytes_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace engine::display
