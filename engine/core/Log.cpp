/*
 * Sends each line to stderr, unless echo is off, and then to the sinks in the order they were
 * added. LogRateLimit stands before Log::Write at one call site and lets a line through or counts
 * it as held.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
  std::map<int, LogSink> sinks;
  int next = 1;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
  auto& s = State();
  if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  // Copy: a sink may remove itself while we iterate.
  auto sinks = s.sinks;
  for (auto& [token, sink] : sinks) sink(level, text);
}

int Log::AddSink(LogSink sink) {
  auto& s = State();
  int token = s.next++;
  s.sinks[token] = std::move(sink);
  return token;
}

void Log::RemoveSink(int token) { State().sinks.erase(token); }

void Log::SetEcho(bool echo) { State().echo = echo; }

bool LogRateLimit::Write(const std::string& text, double now, std::uint64_t epoch) {
  if (!written_ || epoch != epoch_ || now < last_) {
    written_ = true;
    epoch_ = epoch;
    // Drops the earlier run's count, so it does not show up in this run's first line.
    held_ = 0;
  } else if (now - last_ < interval_) {
    ++held_;
    return false;
  }
  // Held lines do not extend the wait: with an interval of 10, lines at 0, 4, 9 and 10 write the
  // first and the last, which reports 2 held back.
  last_ = now;
  if (held_ > 0) {
    Log::Write(level_, text + " (" + std::to_string(held_) + " more like this held back)");
    held_ = 0;
  } else {
    Log::Write(level_, text);
  }
  return true;
}

}  // namespace engine
