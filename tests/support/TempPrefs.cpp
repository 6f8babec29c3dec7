/*
 * Points the static engine::PlayerPrefs store at a temporary folder or closes it, so fixtures
 * whose lifetimes overlap would disturb each other.
 */
#include "support/TempPrefs.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/prefs/PlayerPrefs.h"

namespace testing_support {

TempPrefs::TempPrefs() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-prefs-XXXXXX").string();
  // Replaces the X's in place, so the pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("TempPrefs: cannot make a folder from " + pattern);
  dir_ = pattern;
  engine::PlayerPrefs::Open(dir_);
}

TempPrefs::~TempPrefs() {
  engine::PlayerPrefs::Close();
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TempPrefs::Close() { engine::PlayerPrefs::Close(); }

void TempPrefs::Reopen() {
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(dir_);
}

MemoryPrefs::MemoryPrefs() { engine::PlayerPrefs::Close(); }
MemoryPrefs::~MemoryPrefs() { engine::PlayerPrefs::Close(); }

}  // namespace testing_support
