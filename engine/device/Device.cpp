#include "engine/device/Device.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Statics.h"

namespace engine {
namespace {
SystemLanguage gLanguage = SystemLanguage::English;
}

KESTREL_STATICS(Device) { Device::Reset(); }

SystemLanguage Device::systemLanguage() { return gLanguage; }
void Device::SetSystemLanguage(SystemLanguage language) { gLanguage = language; }
void Device::Reset() { gLanguage = SystemLanguage::English; }

bool Device::LoadSettings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  nlohmann::json j;
  try {
    j = ReadJsonFile(file);
  } catch (const ContentError& e) {
    Log::Error(std::string("Device settings cannot be read: ") + e.what());
    return false;
  }
  if (!j.is_object()) {
    Log::Error("Device settings '" + file.string() + "': expected an object");
    return false;
  }
  if (auto it = j.find("systemLanguage"); it != j.end()) {
    int n = -1;
    if (it->is_string()) n = SystemLanguageFromName(it->get<std::string>());
    else if (it->is_number_integer()) n = it->get<int>();
    if (n >= 0 && n < kSystemLanguageCount) {
      gLanguage = static_cast<SystemLanguage>(n);
    } else {
      Log::Error("Device settings '" + file.string() + "': systemLanguage: not a language: " + it->dump());
    }
  }
  return true;
}

}  // namespace engine
