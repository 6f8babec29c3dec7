#pragma once
// A curve set in the editor as keyframes (time, value and the slopes on either side), read by
// game code at any time: cubic between keys, held flat before the first and after the last.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

struct Curve {
  std::vector<Keyframe> keys;  // in time order

  // 0 for a curve without keys.
  float Evaluate(float time) const;
};

}  // namespace engine
