#pragma once
// A line renderer as state: the points and colours of its line, so tests can read what was drawn.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  // Editor fields.
  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  bool useWorldSpace = true;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3{0, 0, 0}); }
  // An index past the end grows the line to it; a negative index does nothing.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
};

}  // namespace engine
