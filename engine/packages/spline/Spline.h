#pragma once
// Stand-in of the spline package: a path through control points and a follower that rides it.
//
// Content (a component on the path's object):
//   { "type": "Spline", "fields": { "points": [[0, 0, 0], [0, 0, 4], [2, 0, 8]], "closed": false } }
// `points` are local to the object (at least 2; a closed path needs at least 3; at most
// kMaxPoints). The curve is a
// Catmull-Rom curve through every point; an open path starts at the first point and ends at the
// last, a closed one runs on from the last point back to the first. Percents (0..1) are by
// length along the curve in world space, so equal steps of percent are equal distances. Bad
// points are a content error: logged once (on the first frame or first use), naming the object, and
// the path is then empty (every
// percent evaluates at the object's position, length 0).
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::spline {

enum class Direction { Forward = 1, Backward = -1 };

// A point of the path: where it is, which way the path runs there (unit, world space).
struct SplineSample {
  double percent = 0;
  Vector3 position{0, 0, 0};
  Vector3 direction{0, 0, 1};
};

class Spline : public Behaviour {
 public:
  // More control points than this are a content error, as too few are.
  static constexpr std::size_t kMaxPoints = 4096;

  std::vector<Vector3> points;  // local control points
  bool closed = false;

  // Checks the points once the level runs (content set them by then, or the code that added it).
  void Start() override;

  // World position and tangent at `percent` (clamped on an open path, wrapped on a closed one).
  // Without `smoothDirection` the direction is the chord of the path's sample around the percent.
  SplineSample Evaluate(double percent, bool smoothDirection = true) const;
  Vector3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
  // World length between two percents (the whole path by default).
  float CalculateLength(double from = 0, double to = 1) const;
  // The percent `distance` metres from `fromPercent` in `direction`; an open path stops at its
  // ends, a closed one wraps.
  double Travel(double fromPercent, float distance, Direction direction = Direction::Forward) const;
  // Control points in world space.
  std::vector<Vector3> WorldPoints() const;
  // False when the points are not a usable path (too few).
  bool IsValid() const;

 private:
  // Samples of the world curve with the length run so far; rebuilt when the points or the
  // object's transform change.
  struct Table {
    std::vector<Vector3> points;
    bool closed = false;
    Matrix4x4 matrix{1.0f};
    std::vector<Vector3> positions;  // world samples
    std::vector<float> cumulative;   // length up to each sample
    int segments = 0;                // 0: not a usable path
    bool built = false;
  };
  void Refresh() const;
  Vector3 ControlPoint(int k) const;  // wraps on a closed path, extends an open one
  Vector3 CurveAt(float u, bool derivative) const;  // local curve (or its derivative) at u in [0, segments]
  int CountSegments() const;
  float ParameterAtDistance(float d) const;
  double Wrap(double percent) const;
  mutable Table table_;
  mutable bool reported_ = false;
};

}  // namespace engine::spline
