#pragma once
// Unlit coloured triangles gathered for one camera and drawn at once: particles as quads facing
// the camera, line and trail renderers as strips turned towards it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/display/gl/Gl.h"

namespace engine::display {

// One point of a strip: where, how wide, what colour.
struct StripPoint {
  Vector3 position;
  float width;
  Color color;
};

class StripBatch {
 public:
  StripBatch() = default;
  ~StripBatch();
  StripBatch(const StripBatch&) = delete;
  StripBatch& operator=(const StripBatch&) = delete;

  void Clear() { data_.clear(); }
  bool empty() const { return data_.empty(); }

  // A square of side `size` around `center` in the plane of the camera's right and up.
  void AddQuad(const Vector3& center, float size, const Color& color, const Vector3& right, const Vector3& up);
  // A ribbon through the points, each segment turned to face `eye`.
  void AddStrip(const std::vector<StripPoint>& points, const Vector3& eye);

  // Draws what was added with the bound program (attribute 0 position, 1 colour).
  void Draw();

 private:
  void Vertex(const Vector3& p, const Color& c);

  std::vector<float> data_;  // x y z r g b a per vertex, three vertices a triangle
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  size_t capacity_ = 0;  // floats the buffer holds
};

}  // namespace engine::display
