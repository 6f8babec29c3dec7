#pragma once
// Baked mesh data kept by the hash of its input: in memory for the world's life, and as
// FOLDER/HASH.navmesh when a folder is set. A damaged or mismatched file reads as a miss (with a
// warning), so the caller bakes again and overwrites it.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace engine {

class NavCache {
 public:
  void SetFolder(const std::filesystem::path& folder) { folder_ = folder; }
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path FileFor(std::uint64_t hash) const;

  bool Load(std::uint64_t hash, std::vector<unsigned char>& data);
  void Store(std::uint64_t hash, const std::vector<unsigned char>& data);
  // Drops a cached entry whose data turned out unusable.
  void Forget(std::uint64_t hash);

 private:
  bool LoadFile(std::uint64_t hash, std::vector<unsigned char>& data) const;
  void StoreFile(std::uint64_t hash, const std::vector<unsigned char>& data) const;

  std::filesystem::path folder_;
  std::vector<std::pair<std::uint64_t, std::vector<unsigned char>>> memory_;  // oldest first
};

}  // namespace engine
