/*
 * Collects triangles on the CPU and sends them to one vertex buffer in a single draw. AddQuad and
 * AddStrip turn their shapes into separate triangles of seven floats a vertex. Draw does not empty
 * the data, so Clear is needed before the next camera's shapes.
 */
#include "engine/display/gl/StripBatch.h"

namespace engine::display {

StripBatch::~StripBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void StripBatch::Vertex(const Vector3& p, const Color& c) {
  data_.insert(data_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// Two triangles, a-b-c and a-c-d, share the diagonal from a to c.
void StripBatch::AddQuad(const Vector3& center, float size, const Color& color, const Vector3& right, const Vector3& up) {
  const Vector3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  const Vector3 a = center - r - u, b = center + r - u, c = center + r + u, d = center - r + u;
  Vertex(a, color);
  Vertex(b, color);
  Vertex(c, color);
  Vertex(a, color);
  Vertex(c, color);
  Vertex(d, color);
}

void StripBatch::AddStrip(const std::vector<StripPoint>& points, const Vector3& eye) {
  if (points.size() < 2) return;
  // The offset to one edge at point i: square to both the path and the view, half the width long.
  // An end point uses its single neighbour for the path's direction. Where the path runs straight
  // at the eye, the cross product vanishes and the ribbon narrows to nothing instead of dividing
  // by zero.
  auto side = [&](size_t i) {
    const Vector3 prev = points[i == 0 ? 0 : i - 1].position;
    const Vector3 next = points[i + 1 < points.size() ? i + 1 : i].position;
    Vector3 s = glm::cross(next - prev, eye - points[i].position);
    const float len = glm::length(s);
    return len > 1e-8f ? s * (0.5f * points[i].width / len) : Vector3{0, 0, 0};
  };
  Vector3 lastSide = side(0);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 nextSide = side(i + 1);
    const StripPoint& p = points[i];
    const StripPoint& q = points[i + 1];
    Vertex(p.position - lastSide, p.color);
    Vertex(p.position + lastSide, p.color);
    Vertex(q.position + nextSide, q.color);
    Vertex(p.position - lastSide, p.color);
    Vertex(q.position + nextSide, q.color);
    Vertex(q.position - nextSide, q.color);
    // Both segments at a joint use the same offset, so no gap opens there.
    lastSide = nextSide;
  }
}

void StripBatch::Draw() {
  if (data_.empty()) return;
  // GL objects are made on the first real draw, so the batch can be constructed without a context.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto bytes = static_cast<GLsizeiptr>(data_.size() * sizeof(float));
  // Growing to double spares a reallocation when the data grows a little: 700 floats reserve 1400.
  if (data_.size() > capacity_) {
    capacity_ = data_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(float)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data_.size() / 7));
  glBindVertexArray(0);
}

}  // namespace engine::display
