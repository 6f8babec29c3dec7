#pragma once
// A trail renderer as state: the points its object left behind as it moved, each dropped `time`
// seconds (scaled) after it was laid. Points are laid in the render step after Update while the
// renderer is enabled on an active object and `emitting`: the first at once, then whenever the
// object is at least `minVertexDistance` from the last point.
#include <deque>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  // Editor fields.
  float time = 5;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  float startWidth = 1;
  float endWidth = 1;
  bool emitting = true;
  float minVertexDistance = 0.1f;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Oldest first; zero for an index out of range.
  Vector3 GetPosition(int index) const;
  void Clear() { points_.clear(); }

  void OnEnable() override;

  // Engine: one render step at scaled time `now`.
  void Advance(float now);

 private:
  struct Point {
    Vector3 position;
    float laidAt;
  };
  std::deque<Point> points_;
};

}  // namespace engine
