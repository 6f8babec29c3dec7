#pragma once
// Preferences stores for tests: a file store in a fresh temporary data folder (removed with the
// folder afterwards), or the plain in-memory store.
#include <filesystem>

namespace testing_support {

class TempPrefs {
 public:
  TempPrefs();   // makes the folder and opens the store in it
  ~TempPrefs();  // closes the store and removes the folder
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }

  void Close();
  // Close (committing) and open again: what the next run of the game sees.
  void Reopen();

 private:
  std::filesystem::path dir_;
};

// The in-memory store, emptied at start and at end.
class MemoryPrefs {
 public:
  MemoryPrefs();
  ~MemoryPrefs();
  MemoryPrefs(const MemoryPrefs&) = delete;
  MemoryPrefs& operator=(const MemoryPrefs&) = delete;
};

}  // namespace testing_support
