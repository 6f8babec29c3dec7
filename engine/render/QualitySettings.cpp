/*
 * Holds one quality level for the whole process, starting at 3 ("High"), which the statics hook
 * restores.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/scene/Statics.h"

namespace engine {

namespace {
// A phone build's default.
constexpr int kDefaultLevel = 3;
int quality_level = kDefaultLevel;
}  // namespace

int QualitySettings::GetQualityLevel() { return quality_level; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // The upper bound follows the names list: with six names, -1 and 6 are both refused and the
  // current level stays.
  if (level < 0 || level >= static_cast<int>(names().size())) {
    Log::Warning("QualitySettings.SetQualityLevel: no level " + std::to_string(level));
    return;
  }
  quality_level = level;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return kNames;
}

KESTREL_STATICS(QualitySettings) { quality_level = kDefaultLevel; }

}  // namespace engine
