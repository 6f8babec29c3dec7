#pragma once
// --level MODE:N: the mode flags, the level number and the scene a level is played in, as the
// main menu's level lists store them for the level scene to read.
#include <string>

namespace app {

struct LevelChoice {
  std::string mode;  // "soldier", "sniper" or "tank"
  int number = 0;    // 1-based within the mode
  std::string scene; // "1", "2", "3" (the soldier environments), "SniperMode" or "TankMode"
};

// "soldier:5" and the like; an empty string, or the one-line reason it is refused.
std::string ReadLevel(const std::string& text, LevelChoice& out);

// Writes "SoldierMode", "SniperMode" and "TankMode" (the chosen one 1), "LevelSelected" and
// "LevelName".
void StoreLevel(const LevelChoice& level);

}  // namespace app
