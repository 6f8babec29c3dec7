#pragma once
// The rendering quality levels of the build: six, 0 ("Very Low") to 5 ("Ultra"). State only:
// headless drawing ignores them.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  // A level outside 0..5 is refused with a warning.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names();
};

}  // namespace engine
