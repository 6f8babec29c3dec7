#pragma once
// Small helpers shared by the preferences tests: a log capture and a second, raw connection to the
// store's file (what another process would see on disk).
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace prefs_test {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetEcho(false);
    token_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
      lines.emplace_back(level, text);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveSink(token_);
    engine::Log::SetEcho(true);
  }
  int Count(engine::LogLevel level, const std::string& part = "") const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
      return line.first == level && line.second.find(part) != std::string::npos;
    }));
  }
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  int token_ = 0;
};

class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Number of rows stored under `key`, or -1 when the query fails.
  int Rows(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return -1;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace prefs_test
