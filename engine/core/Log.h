#pragma once
// The engine's log. Game code writes through Debug::Log / LogWarning / LogError (see Debug.h);
// colour mark-up such as "<color=red>..</color>" is kept as plain text.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

using LogSink = std::function<void(LogLevel, const std::string&)>;

class Log {
 public:
  static void Write(LogLevel level, const std::string& text);
  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }

  // Sinks receive every line. Returns a token for RemoveSink.
  static int AddSink(LogSink sink);
  static void RemoveSink(int token);
  // Lines also go to stderr unless quieted (tests and the runner quiet it).
  static void SetEcho(bool echo);
};

}  // namespace engine
