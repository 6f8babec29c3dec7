#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
// Stored in the file's `type` column; the order of Value's alternatives.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

// A float reported as the number its shortest text spells, so 0.1f shows as 0.1, not
// 0.10000000149011612; it still converts back to the same float.
nlohmann::json FloatJson(float f) {
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, written.ptr, d);
  return d;
}

nlohmann::json ToJson(const Value& v) {
  switch (v.index()) {
    case kInt: return std::get<int>(v);
    case kFloat: return FloatJson(std::get<float>(v));
    default: return std::get<std::string>(v);
  }
}

// The store holds finite floats only: a NaN or infinity has no number in the event lines (it
// would read as null, a deletion) and SQLite keeps NaN as NULL. Infinities go to the largest
// float of their sign, NaN to 0.
float FiniteFloat(float f) {
  if (std::isnan(f)) return 0.0f;
  if (std::isinf(f)) return f > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  return f;
}

std::string FloatText(double f) {
  if (std::isnan(f)) return "NaN";
  return f > 0 ? "infinity" : "-infinity";
}

// What a file's REAL becomes: beyond a float it is an infinity, so it takes the clamp too.
float StoredFloat(double d) {
  if (std::isnan(d)) return 0.0f;
  if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  if (d < std::numeric_limits<float>::lowest()) return std::numeric_limits<float>::lowest();
  return static_cast<float>(d);
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Text with its length, so a value may hold any bytes.
std::string ColumnString(sqlite3_stmt* st, int column) {
  const void* data = sqlite3_column_blob(st, column);
  int size = sqlite3_column_bytes(st, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

enum class OpenResult { Ok, Damaged, Failed };

// How the file is opened. A folder we may not write to still has the player's values: read them
// (through the WAL when its shared-memory file can be used, else from the main file alone).
enum class Access { ReadWrite, ReadOnly, Immutable };

// Every SQLite database file starts with a 100-byte header; SQLite takes a shorter file for a new,
// empty database, which would drop a cut-off store without a word.
constexpr std::uintmax_t kHeaderBytes = 100;

// A file name as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string UriPath(const fs::path& file) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct Store {
  KeyMap<Value> values;
  // Latest change per key since the last commit; nullopt is a delete.
  KeyMap<std::optional<Value>> pending;
  bool clearAll = false;  // DeleteAll since the last commit, applied before `pending`
  bool failing = false;   // the last commit failed: log a failure streak once
  bool readOnly = false;  // the file could only be read: writes stay in memory and each commit fails

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  fs::path file;

  std::map<int, PrefsWriteListener> listeners;
  int nextToken = 1;

  World* scheduledIn = nullptr;  // the world whose end of frame commits our writes

  // At program exit the log may already be gone: commit quietly.
  ~Store() {
    if (db || readOnly) Commit(true);
    CloseDb();
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    upsert = erase = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  static void BindKey(sqlite3_stmt* st, const std::string& key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }

  bool Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  }

  bool Upsert(const std::string& key, const Value& v) {
    BindKey(upsert, key);
    sqlite3_bind_int(upsert, 2, static_cast<int>(v.index()));
    switch (v.index()) {
      case kInt: sqlite3_bind_int(upsert, 3, std::get<int>(v)); break;
      case kFloat: sqlite3_bind_double(upsert, 3, std::get<float>(v)); break;
      default: {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    return Run(upsert);
  }

  bool Erase(const std::string& key) {
    BindKey(erase, key);
    return Run(erase);
  }

  size_t PendingCount() const { return pending.size() + (clearAll ? 1 : 0); }

  // One transaction for everything pending. On failure nothing of it is applied and it all stays
  // pending for the next commit.
  bool Commit(bool quiet = false) {
    if (readOnly) {
      if (pending.empty() && !clearAll) return true;
      if (!failing && !quiet)
        Log::Error("PlayerPrefs: could not save " + std::to_string(PendingCount()) + " change(s) to " +
                   file.string() + ": the file is read-only; they are kept in memory only");
      failing = true;
      return false;
    }
    if (!db) {
      pending.clear();
      clearAll = false;
      return true;
    }
    if (pending.empty() && !clearAll) return true;
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && clearAll) ok = Exec("DELETE FROM prefs");
    for (auto it = pending.begin(); ok && it != pending.end(); ++it)
      ok = it->second ? Upsert(it->first, *it->second) : Erase(it->first);
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
      std::string error = sqlite3_errmsg(db);
      if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
      if (!failing && !quiet)
        Log::Error("PlayerPrefs: could not save " + std::to_string(PendingCount()) + " change(s) to " +
                   file.string() + ": " + error + "; they are kept and saved at the next commit");
      failing = true;
      return false;
    }
    if (failing && !quiet) Log::Info("PlayerPrefs: saved to " + file.string() + " after an earlier failure");
    failing = false;
    pending.clear();
    clearAll = false;
    return true;
  }

  OpenResult Fail(OpenResult result, std::string& why, std::string text) {
    why = std::move(text);
    CloseDb();
    values.clear();
    return result;
  }

  OpenResult FailRc(int rc, std::string& why) {
    return Fail(IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed, why, sqlite3_errmsg(db));
  }

  // Nothing is written to the file until it has been found sound, so a damaged file is moved
  // aside exactly as it was found.
  OpenResult TryOpen(std::string& why, Access access = Access::ReadWrite) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > 0 && size < kHeaderBytes)
      return Fail(OpenResult::Damaged, why, "only " + std::to_string(size) + " byte(s) long");
    // An empty main file is a sound store only while its pages still sit in the write-ahead log
    // (a fresh store killed before its first checkpoint); otherwise it was cut.
    std::error_code walEc;
    if (!ec && size == 0 && !(fs::file_size(file.string() + "-wal", walEc) > 0 && !walEc))
      return Fail(OpenResult::Damaged, why, "empty (0 bytes)");
    int rc = SQLITE_OK;
    if (access == Access::ReadWrite)
      rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    else if (access == Access::ReadOnly)
      rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    else
      rc = sqlite3_open_v2((UriPath(file) + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
    if (rc != SQLITE_OK) return FailRc(rc, why);
    sqlite3_busy_timeout(db, 250);

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return FailRc(rc, why);
    rc = sqlite3_step(st);
    std::string verdict = rc == SQLITE_ROW ? ColumnString(st, 0) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return FailRc(rc, why);
    if (verdict != "ok") return Fail(OpenResult::Damaged, why, "integrity check: " + verdict);

    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return FailRc(rc, why);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FailRc(rc, why);
    if (rc == SQLITE_ROW) {
      rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
      // A table of another shape: this file is not ours.
      if (rc == SQLITE_ERROR)
        return Fail(OpenResult::Damaged, why, std::string("not a preferences file: ") + sqlite3_errmsg(db));
      if (rc != SQLITE_OK) return FailRc(rc, why);
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) Load(st);
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) return FailRc(rc, why);
    }
    if (access != Access::ReadWrite) {
      CloseDb();  // the values are loaded; nothing more is wanted of this file
      return OpenResult::Ok;
    }

    // WAL: a commit is one append and sync of the log, where a rollback journal needs several
    // syncs of journal, file and folder; with synchronous=FULL a commit is on disk before it
    // returns, so a commit made at the end of a frame survives a kill right after it.
    if ((rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db,
                           "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                           "type INTEGER NOT NULL, value) WITHOUT ROWID",
                           nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                 &upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr)) != SQLITE_OK)
      return FailRc(rc, why);
    return OpenResult::Ok;
  }

  void Load(sqlite3_stmt* row) {
    std::string key = ColumnString(row, 0);
    int kind = sqlite3_column_int(row, 1);
    int stored = sqlite3_column_type(row, 2);
    if (kind == kInt && stored == SQLITE_INTEGER)
      values[key] = ClampedInt(key, sqlite3_column_int64(row, 2));
    else if (kind == kFloat && stored == SQLITE_FLOAT)
      values[key] = LoadedFloat(key, sqlite3_column_double(row, 2));
    else if (kind == kFloat && stored == SQLITE_NULL)  // SQLite keeps NaN as NULL
      values[key] = LoadedFloat(key, std::numeric_limits<double>::quiet_NaN());
    else if (kind == kString && stored == SQLITE_TEXT)
      values[key] = ColumnString(row, 2);
    else
      Log::Warning("PlayerPrefs: key \"" + key + "\" in " + file.string() + " has an unknown type; ignored");
  }

  // A float beyond a float's range or not a number (an older store, or another program): the
  // nearest finite float, so it is never written back or reported as anything but a number.
  float LoadedFloat(const std::string& key, double stored) {
    const float f = StoredFloat(stored);
    if (static_cast<double>(f) != stored)
      if (std::isnan(stored) || std::fabs(stored) > std::numeric_limits<float>::max())
        Log::Warning("PlayerPrefs: key \"" + key + "\" in " + file.string() + " holds " +
                     (std::isfinite(stored) ? std::to_string(stored) : FloatText(stored)) +
                     ", not a finite float; read as " + FloatJson(f).dump());
    return f;
  }

  // Another program may have stored a wider integer; the nearest int keeps its sense (a large
  // count stays large) where its low bits would not.
  int ClampedInt(const std::string& key, sqlite3_int64 stored) {
    constexpr sqlite3_int64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (stored >= lo && stored <= hi) return static_cast<int>(stored);
    int clamped = static_cast<int>(stored < lo ? lo : hi);
    Log::Warning("PlayerPrefs: key \"" + key + "\" in " + file.string() + " holds " + std::to_string(stored) +
                 ", beyond the range of an int; read as " + std::to_string(clamped));
    return clamped;
  }

  // Why the file or one of its companions cannot be opened safely, or empty. SQLite would wait
  // for ever on a FIFO (the read-only open reads it before anything else); a folder or device
  // is no store either. Such a thing is not ours to move: it is left where it is.
  std::string NotARegularFile() const {
    static const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};
    for (const char* c : kCompanions) {
      const fs::path p = file.string() + c;
      std::error_code ec;
      const fs::file_status st = fs::status(p, ec);
      if (!fs::exists(st) || fs::is_regular_file(st)) continue;
      const char* kind = fs::is_directory(st)   ? "a folder"
                         : fs::is_fifo(st)      ? "a FIFO"
                         : fs::is_socket(st)    ? "a socket"
                         : fs::is_block_file(st) || fs::is_character_file(st) ? "a device"
                                                                             : "not a regular file";
      return p.string() + " is " + kind;
    }
    return "";
  }

  // Renames the file and its companions to <file>.damaged-<n>[-wal|-shm|-journal], n the first free.
  bool MoveAside(fs::path& aside, std::string& error) {
    static const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};
    std::error_code ec;
    for (int n = 1;; ++n) {
      std::string base = file.string() + ".damaged-" + std::to_string(n);
      bool taken = false;
      for (const char* c : kCompanions) taken = taken || fs::exists(base + c, ec);
      if (taken) continue;
      for (const char* c : kCompanions) {
        fs::path from = file.string() + c;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, base + c, ec);
        if (ec) {
          error = ec.message();
          return false;
        }
      }
      aside = base;
      return true;
    }
  }

  bool Open(const fs::path& dataDir) {
    Close();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
      Log::Error("PlayerPrefs: cannot create the data folder " + dataDir.string() + ": " + ec.message() +
                 "; preferences are kept in memory only");
      return false;
    }
    file = dataDir / "prefs.sqlite";
    if (const std::string odd = NotARegularFile(); !odd.empty()) {
      Log::Error("PlayerPrefs: cannot open " + file.string() + ": " + odd +
                 ", not a regular file; it is left as it is and preferences are kept in memory only");
      return false;
    }
    std::string why;
    OpenResult result = TryOpen(why);
    if (result == OpenResult::Damaged) {
      fs::path aside;
      std::string error;
      if (!MoveAside(aside, error)) {
        Log::Error("PlayerPrefs: " + file.string() + " is damaged (" + why + ") and cannot be moved aside (" + error +
                   "); preferences are kept in memory only");
        return false;
      }
      Log::Error("PlayerPrefs: " + file.string() + " is damaged (" + why + "); moved aside to " + aside.string() +
                 ", starting with empty preferences");
      result = TryOpen(why);
    }
    if (result == OpenResult::Failed && fs::exists(file, ec)) {
      // Perhaps only writing is refused (a read-only folder or file): keep the player's values.
      std::string readWhy;
      if (TryOpen(readWhy, Access::ReadOnly) == OpenResult::Ok ||
          TryOpen(readWhy, Access::Immutable) == OpenResult::Ok) {
        readOnly = true;
        Log::Error("PlayerPrefs: cannot write " + file.string() + " (" + why +
                   "); its values are read, changes are kept in memory only");
        return true;
      }
    }
    if (result != OpenResult::Ok) {
      Log::Error("PlayerPrefs: cannot open " + file.string() + " (" + why + "); preferences are kept in memory only");
      return false;
    }
    return true;
  }

  void Close() {
    if ((db || readOnly) && !Commit())
      Log::Error("PlayerPrefs: " + std::to_string(PendingCount()) + " unsaved change(s) lost when closing " +
                 file.string());
    CloseDb();
    values.clear();
    pending.clear();
    clearAll = false;
    failing = false;
    readOnly = false;
  }

  void Schedule();

  void Notify(const std::string& key, const nlohmann::json& value) {
    if (listeners.empty()) return;
    auto copy = listeners;  // a listener may remove itself
    for (auto& [token, listener] : copy) listener(key, value);
  }

  void Write(std::string_view key, Value v) {
    auto it = values.find(key);
    if (it == values.end())
      it = values.emplace(std::string(key), std::move(v)).first;
    else
      it->second = std::move(v);
    if (db || readOnly) {
      pending.insert_or_assign(it->first, std::optional<Value>(it->second));
      Schedule();
    }
    Notify(it->first, ToJson(it->second));
  }

  void Delete(std::string_view key) {
    std::string owned(key);
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    if (db || readOnly) {
      pending.insert_or_assign(owned, std::nullopt);
      Schedule();
    }
    Notify(owned, nullptr);
  }

  void DeleteAll() {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (auto& [key, v] : values) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    values.clear();
    if (db || readOnly) {
      pending.clear();
      clearAll = true;
      Schedule();
    }
    for (auto& key : keys) Notify(key, nullptr);
  }

  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

Store& S() {
  static Store store;
  return store;
}

// Commits at the end of every frame in which something was written. It lives as long as its
// world, and commits once more when the world goes away.
class PrefsCommitSystem final : public System {
 public:
  ~PrefsCommitSystem() override {
    S().Commit();
    S().scheduledIn = nullptr;
  }
  SystemPhase phase() const override { return SystemPhase::LateScripts; }
  void EndOfFrame() override { S().Commit(); }
};

// A write hands its commit to the end of the running frame; without a frame loop it commits at
// once.
void Store::Schedule() {
  World* world = World::Current();
  if (!world) {
    Commit();
    return;
  }
  if (scheduledIn != world) {
    world->GetSystem<PrefsCommitSystem>();
    scheduledIn = world;
  }
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = S().Find<int>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = S().Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = S().Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { S().Write(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  const float finite = FiniteFloat(value);
  if (!std::isfinite(value))
    Log::Warning("PlayerPrefs: SetFloat(\"" + std::string(key) + "\", " + FloatText(value) +
                 "): a preference holds finite floats only; stored as " + FloatJson(finite).dump());
  S().Write(key, finite);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { S().Write(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }
void PlayerPrefs::DeleteKey(std::string_view key) { S().Delete(key); }
void PlayerPrefs::DeleteAll() { S().DeleteAll(); }
bool PlayerPrefs::Save() { return S().Commit(); }

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) { return S().Open(dataDir); }
void PlayerPrefs::Close() { S().Close(); }

int PlayerPrefs::AddWriteListener(PrefsWriteListener listener) {
  int token = S().nextToken++;
  S().listeners[token] = std::move(listener);
  return token;
}

void PlayerPrefs::RemoveWriteListener(int token) { S().listeners.erase(token); }

nlohmann::json PlayerPrefs::Snapshot() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, v] : S().values) out[key] = ToJson(v);
  return out;
}

}  // namespace engine
