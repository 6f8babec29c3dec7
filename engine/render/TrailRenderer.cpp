/*
 * Keeps a trail's points: OnEnable hands the trail to the render system, and Advance drops old
 * points at the front and lays new ones at the back, which keeps them in age order.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {0, 0, 0};
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() {
  if (RenderSystem* render = RenderSystem::Get()) render->TrackTrail(this);
}

void TrailRenderer::Advance(float now) {
  while (!points_.empty() && now - points_.front().laidAt > time) points_.pop_front();
  // Checked after expiry, so a trail that stops emitting still fades out.
  if (!emitting) return;
  const Vector3 at = transform()->position();
  // Distance is taken from the last laid point, so slow steps add up: with 0.1, two steps of 0.06
  // lay one point.
  if (points_.empty() || Distance(points_.back().position, at) >= minVertexDistance) points_.push_back({at, now});
}

KESTREL_COMPONENT(TrailRenderer, Renderer) {
  t.Field("time", &TrailRenderer::time);
  t.Field("startColor", &TrailRenderer::startColor);
  t.Field("endColor", &TrailRenderer::endColor);
  t.Field("startWidth", &TrailRenderer::startWidth);
  t.Field("endWidth", &TrailRenderer::endWidth);
  t.Field("emitting", &TrailRenderer::emitting);
  t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

}  // namespace engine
