/*
 * Keeps the line's points in one vector whose size is the position count.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Reflection.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0) return;
  // Growing fills the gap with zero points: index 4 on a 2-point line makes 5 points, with 2 and 3
  // at the origin.
  if (index >= positionCount()) SetPositionCount(index + 1);
  positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {0, 0, 0};
  return positions[static_cast<size_t>(index)];
}

KESTREL_COMPONENT(LineRenderer, Renderer) {
  t.Field("positions", &LineRenderer::positions);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
}

}  // namespace engine
