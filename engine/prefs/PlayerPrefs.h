#pragma once
// The preferences store: integers, floats and strings by key, kept in a SQLite file in the data
// folder. Everything is loaded at Open, so reads never touch the disk. Writes change memory at once
// and are committed as one transaction at the end of the frame they were made in (or at once when
// no world is running), and on Save and Close. Main thread only, like the rest of the engine.
//
// Until Open is called (and again after Close) the store lives in memory only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Called after every Set*/Delete*: the key and its new value (null when deleted).
using PrefsWriteListener = std::function<void(const std::string& key, const nlohmann::json& value)>;

class PlayerPrefs {
 public:
  // A key stored as another type reads as the given default, as does a missing key.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  // Only finite floats are stored: NaN becomes 0 and an infinity the largest float of its sign,
  // with a warning (so is one found in the file at Open).
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Reports every removed key to the listeners (value null).
  static void DeleteAll();
  // Commits pending writes now. False (with a logged error) when the commit failed; the writes
  // stay pending and are retried at the next commit.
  static bool Save();

  // Opens `dataDir`/prefs.sqlite (creating the folder and file when missing) and loads every key,
  // replacing what the store held in memory. A damaged file (a file cut shorter than a database
  // header, or to nothing, included) is moved aside with a logged error and the store starts
  // empty. Where the file or its -wal, -shm or -journal is not a regular file (a FIFO, folder or
  // device) nothing is opened or moved: a logged error, and the store works in memory. A file that
  // can be read but not written (a read-only data folder) keeps its values, with a logged error;
  // each commit then fails with a logged error and the changes live in memory. Stored integers
  // beyond an int are clamped, with a warning. False (with a logged error) when no file could be
  // used; the store then keeps working in memory.
  static bool Open(const std::filesystem::path& dataDir);
  // Commits, closes the file and leaves an empty in-memory store. Listeners stay registered.
  static void Close();

  static int AddWriteListener(PrefsWriteListener listener);
  static void RemoveWriteListener(int token);

  // Every key and its value: ints as integers, floats as numbers, strings as strings.
  static nlohmann::json Snapshot();
};

}  // namespace engine
