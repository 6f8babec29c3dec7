/*
 * Turns control points into a curve that is addressed by distance rather than by curve parameter.
 * Refresh samples the curve in world space into table_, with the length run so far; Evaluate,
 * CalculateLength and Travel call it first, so edits to the points or the transform are picked up
 * without a separate call. To evaluate a percent, Wrap brings it into range, it is scaled to a
 * length, and ParameterAtDistance maps that length back to the parameter CurveAt needs.
 */
#include "engine/packages/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine::spline {

namespace {
// An open path of 3 points has 2 segments, hence 2 * 24 + 1 = 49 table entries.
constexpr int kSamplesPerSegment = 24;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, which lets neighbouring
// segments join smoothly.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Spline::Start() { Refresh(); }

bool Spline::IsValid() const {
  if (points.size() < (closed ? 3u : 2u) || points.size() > kMaxPoints) return false;
  return std::all_of(points.begin(), points.end(), Finite);
}

int Spline::CountSegments() const {
  if (!IsValid()) return 0;
  const int n = static_cast<int>(points.size());
  return closed ? n : n - 1;
}

Vector3 Spline::ControlPoint(int k) const {
  const int n = static_cast<int>(points.size());
  // The added n handles negative k: with 4 points, k = -1 gives (-1 + 4) % 4 = 3, the last point.
  if (closed) return points[static_cast<std::size_t>(((k % n) + n) % n)];
  // Open ends continue straight, so the curve leaves its first point towards the second.
  if (k < 0) return 2.0f * points[0] - points[1];
  if (k >= n) return 2.0f * points[static_cast<std::size_t>(n - 1)] - points[static_cast<std::size_t>(n - 2)];
  return points[static_cast<std::size_t>(k)];
}

Vector3 Spline::CurveAt(float u, bool derivative) const {
  // The clamp keeps the path's end in the last segment: with 2 segments, u = 2 gives i = 1 and t =
  // 1. It needs at least one segment, so callers first rule out an empty path.
  const int i = std::clamp(static_cast<int>(std::floor(u)), 0, table_.segments - 1);
  const float t = u - static_cast<float>(i);
  const Vector3 p0 = ControlPoint(i - 1), p1 = ControlPoint(i), p2 = ControlPoint(i + 1), p3 = ControlPoint(i + 2);
  return derivative ? CatmullRomDerivative(p0, p1, p2, p3, t) : CatmullRom(p0, p1, p2, p3, t);
}

void Spline::Refresh() const {
  const Matrix4x4 matrix = transform()->localToWorldMatrix();
  // The copies in table_ show whether anything changed. An unusable path is remembered the same
  // way, so its points are not checked here again until an edit.
  if (table_.built && table_.points == points && table_.closed == closed && table_.matrix == matrix) return;
  table_.points = points;
  table_.closed = closed;
  table_.matrix = matrix;
  table_.built = true;
  table_.cumulative.clear();
  table_.positions.clear();
  // Checked once per change of the points, not per sample: a long path builds in linear time.
  const int segments = table_.segments = CountSegments();
  if (segments == 0) {
    if (!reported_) {
      if (points.size() > kMaxPoints)
        Log::Error("Spline on \"" + gameObject()->GetName() + "\": " + std::to_string(points.size()) +
                   " control points are more than the " + std::to_string(kMaxPoints) + " a path may have");
      else
        Log::Error("Spline on \"" + gameObject()->GetName() + "\": " + std::to_string(points.size()) +
                   " control points" + (closed ? " on a closed path" : "") +
                   " do not make a path (an open path needs 2 finite points, a closed one 3)");
      reported_ = true;
    }
    return;
  }
  const int samples = segments * kSamplesPerSegment;
  table_.cumulative.reserve(static_cast<std::size_t>(samples) + 1);
  table_.positions.reserve(static_cast<std::size_t>(samples) + 1);
  float run = 0;
  for (int s = 0; s <= samples; ++s) {
    // Lengths are measured after the transform, so the object's scale counts in them.
    const Vector3 p = transform()->TransformPoint(CurveAt(static_cast<float>(s) / kSamplesPerSegment, false));
    if (s > 0) run += Distance(table_.positions.back(), p);
    table_.positions.push_back(p);
    table_.cumulative.push_back(run);
  }
}

float Spline::ParameterAtDistance(float d) const {
  const auto& c = table_.cumulative;
  if (c.size() < 2) return 0;
  d = std::clamp(d, 0.0f, c.back());
  // Finds the first sample beyond d and interpolates from the one before it. With cumulative 0, 1,
  // 3 and d = 2, lo is 1 and f is 0.5, so the result is 1.5 / 24 = 0.0625. At the full length no
  // sample lies beyond, and the last interval is used.
  auto it = std::upper_bound(c.begin(), c.end(), d);
  std::size_t hi = it == c.end() ? c.size() - 1 : static_cast<std::size_t>(it - c.begin());
  if (hi == 0) hi = 1;
  const std::size_t lo = hi - 1;
  const float span = c[hi] - c[lo];
  const float f = span > 0 ? (d - c[lo]) / span : 0;
  return (static_cast<float>(lo) + f) / kSamplesPerSegment;
}

double Spline::Wrap(double percent) const {
  if (!std::isfinite(percent)) return 0;
  // On a closed path -0.25 becomes 0.75, and 1 becomes 0, the same point of the loop.
  if (closed) return percent - std::floor(percent);
  return std::clamp(percent, 0.0, 1.0);
}

SplineSample Spline::Evaluate(double percent, bool smoothDirection) const {
  Refresh();
  SplineSample sample;
  sample.percent = Wrap(percent);
  // Without length there is no tangent to take: coinciding points give the first point, an
  // unusable path gives the object's position, and both use the object's forward.
  if (table_.cumulative.size() < 2 || table_.cumulative.back() <= 0) {
    sample.position = points.empty() || !IsValid() ? transform()->position() : transform()->TransformPoint(points[0]);
    sample.direction = transform()->forward();
    return sample;
  }
  const float u = ParameterAtDistance(static_cast<float>(sample.percent) * table_.cumulative.back());
  sample.position = transform()->TransformPoint(CurveAt(u, false));
  Vector3 tangent;
  if (smoothDirection) {
    tangent = Normalized(transform()->TransformVector(CurveAt(u, true)));
  } else {
    // Undoes the division by kSamplesPerSegment to find the sample; the limit keeps lo + 1 inside
    // the table at the path's end.
    const std::size_t lo = std::min(static_cast<std::size_t>(u * kSamplesPerSegment), table_.positions.size() - 2);
    tangent = Normalized(table_.positions[lo + 1] - table_.positions[lo]);
  }
  sample.direction = Magnitude(tangent) > 0 ? tangent : transform()->forward();
  return sample;
}

float Spline::CalculateLength(double from, double to) const {
  Refresh();
  if (table_.cumulative.empty()) return 0;
  const float length = table_.cumulative.back();
  const double a = Wrap(from);
  const double b = Wrap(to);
  if (closed && to >= 1 && from <= 0) return length;  // the whole loop, not an empty stretch
  // The stretch crosses the seam: from 0.75 to 0.25 it is 1 - 0.75 + 0.25, half the length.
  if (closed && b < a) return static_cast<float>((1.0 - a + b) * length);
  return static_cast<float>(std::fabs(b - a) * length);
}

double Spline::Travel(double fromPercent, float distance, Direction direction) const {
  Refresh();
  const float length = table_.cumulative.empty() ? 0 : table_.cumulative.back();
  if (length <= 0) return Wrap(fromPercent);
  // On a 20 m path, 5 m is a step of 0.25: from 0.9 a closed path wraps to 0.15 and an open one
  // stops at 1.
  const double step = static_cast<double>(distance) / length * (direction == Direction::Backward ? -1.0 : 1.0);
  return Wrap(fromPercent + step);
}

std::vector<Vector3> Spline::WorldPoints() const {
  std::vector<Vector3> out;
  out.reserve(points.size());
  for (const Vector3& p : points) out.push_back(transform()->TransformPoint(p));
  return out;
}

KESTREL_COMPONENT(Spline, Behaviour) {
  t.Field("points", &Spline::points);
  t.Field("closed", &Spline::closed);
}

}  // namespace engine::spline
