/*
 * Evaluates keyframe curves by cubic Hermite interpolation and describes both structs to
 * reflection so their fields can be read from content.
 */
#include "engine/anim/Curve.h"

#include <cmath>

#include "engine/scene/Reflection.h"

namespace engine {

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key at or after time. For keys (0, 0) and (2, 10) with flat slopes, time 1
  // gives s = 0.5 and 5; an outTangent of 4 adds 0.125 * 4 * 2 = 1.
  size_t i = 1;
  while (i < keys.size() && keys[i].time < time) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite basis; the slopes are per second, so they scale with the span.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * b.inTangent * span;
}

KESTREL_RECORD(Keyframe) {
  t.Field("time", &Keyframe::time);
  t.Field("value", &Keyframe::value);
  t.Field("inTangent", &Keyframe::inTangent);
  t.Field("outTangent", &Keyframe::outTangent);
}
KESTREL_RECORD(Curve) { t.Field("keys", &Curve::keys); }

}  // namespace engine
