#pragma once
// A colour in content: [r, g, b] or [r, g, b, a] (alpha 1 when left out).
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

inline bool ReadColor(const nlohmann::json& v, Color& out) {
  const bool ok = v.is_array() && (v.size() == 3 || v.size() == 4) &&
                  std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); });
  if (!ok) return false;
  out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  return true;
}

}  // namespace engine
