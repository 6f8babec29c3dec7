#pragma once
// The engine's log. Game code writes through Debug::Log / LogWarning / LogError (see Debug.h);
// colour mark-up such as "<color=red>..</color>" is kept as plain text.
#include <cstdint>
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

// One call site whose line can repeat every frame (a failing tick): the first line goes out,
// then at most one an interval of the caller's clock, telling how many were held back since.
// The epoch is the caller's run (a world); a new one, or a clock that went back, starts afresh
// so one run's failures never silence the next.
class LogRateLimit {
 public:
  explicit LogRateLimit(LogLevel level = LogLevel::Error, double intervalSeconds = 10)
      : level_(level), interval_(intervalSeconds) {}
  // True when the line was written.
  bool Write(const std::string& text, double now, std::uint64_t epoch = 0);
  LogLevel level() const { return level_; }
  int heldBack() const { return held_; }

 private:
  LogLevel level_;
  double interval_;
  double last_ = 0;
  std::uint64_t epoch_ = 0;
  bool written_ = false;
  int held_ = 0;
};

}  // namespace engine
