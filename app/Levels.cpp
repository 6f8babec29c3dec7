/*
 * One table serves both halves: ReadLevel takes a mode's limit and scene from it, and StoreLevel
 * walks it to write the mode flags. ReadLevel fills its result only after the last check, so a
 * refused text leaves it untouched.
 */
#include "app/Levels.h"

#include <charconv>

#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/LevelSelection.h"

namespace app {
namespace {

struct Mode {
  const char* name;
  int last;
  const char* scene;  // null: by the level lists' soldier table
  const char* key;
};
// The usage text in ReadLevel repeats these names and limits, so the two must change together.
constexpr Mode kModes[] = {
    {"soldier", 36, nullptr, "SoldierMode"},
    {"sniper", 12, "SniperMode", "SniperMode"},
    {"tank", 10, "TankMode", "TankMode"},
};

}  // namespace

std::string ReadLevel(const std::string& text, LevelChoice& out) {
  const size_t colon = text.find(':');
  const std::string usage = "expected MODE:N (soldier:1-36, sniper:1-12, tank:1-10), got '" + text + "'";
  if (colon == std::string::npos) return usage;
  const std::string mode = text.substr(0, colon), digits = text.substr(colon + 1);
  const Mode* found = nullptr;
  for (const Mode& m : kModes)
    if (mode == m.name) found = &m;
  if (!found) return "unknown mode '" + mode + "'; " + usage;
  int n = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, n);
  // "5a" stops before the end and is refused here; "-1" parses and falls to the range check below.
  if (digits.empty() || ec != std::errc() || ptr != end) return usage;
  if (n < 1 || n > found->last)
    return mode + " levels are 1 to " + std::to_string(found->last) + ", got " + digits;
  out.mode = found->name;
  out.number = n;
  out.scene = found->scene ? found->scene : game::SoldierLevelSceneName(n);
  return "";
}

void StoreLevel(const LevelChoice& level) {
  // The other flags are written as 0, so a mode stored by an earlier run does not stay on.
  for (const Mode& m : kModes) engine::PlayerPrefs::SetInt(m.key, level.mode == m.name ? 1 : 0);
  engine::PlayerPrefs::SetInt("LevelSelected", level.number);
  engine::PlayerPrefs::SetString("LevelName", level.scene);
}

}  // namespace app
