#pragma once
// The log as game code calls it.
#include <string>

#include "engine/core/Log.h"

namespace engine {
struct Debug {
  static void Log(const std::string& text) { engine::Log::Info(text); }
  static void LogWarning(const std::string& text) { engine::Log::Warning(text); }
  static void LogError(const std::string& text) { engine::Log::Error(text); }
};
}  // namespace engine
