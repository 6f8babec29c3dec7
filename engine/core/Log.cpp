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

}  // namespace engine
