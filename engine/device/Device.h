#pragma once
// Facts about the device the game runs on. They come from a settings file (JSON) with real
// defaults; tests set them directly.
//   { "systemLanguage": "Korean" }   (a name or a number of the system-language numbering)
#include <filesystem>

#include "engine/device/SystemLanguage.h"

namespace engine {

class Device {
 public:
  // The device's language; English unless the settings say otherwise.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);

  // Reads the settings file; a missing file keeps the defaults, a damaged one is logged as an
  // error and keeps the defaults too. Returns true when the file was read.
  static bool LoadSettings(const std::filesystem::path& file);
  // Back to the defaults.
  static void Reset();
};

}  // namespace engine
