/*
 * Looks a hash up in a short in-memory list first and in the folder second, and copies a disk hit
 * into the list so the next lookup skips the file. Store replaces the list entry, then writes the
 * file through a temporary name. LoadFile checks the header that StoreFile writes field by field,
 * so the two have to change together. Disk trouble is logged and not reported to the caller: a
 * failed read is a miss, and a failed write leaves the memory copy in use.
 */
#include "engine/nav/NavCache.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'K', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
// Raise this when Header or the meaning of the bytes after it changes; older files then fail the
// check in LoadFile and count as a miss.
constexpr std::uint32_t kFileVersion = 1;
constexpr std::size_t kMemoryEntries = 4;
// Far above any level's mesh; a larger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

// Written and read as raw bytes in the machine's own byte order. `reserved` fills the gap that
// would otherwise be padding before the 64-bit hash.
struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t reserved;
  std::uint64_t hash;
  std::uint64_t size;
  std::uint64_t checksum;
};

// 64-bit FNV-1a: xor the byte in, then multiply. Empty input gives the start value.
std::uint64_t Checksum(const unsigned char* p, std::size_t n) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Fills from the last digit back and keeps leading zeros: 0x2f gives fourteen zeros, then 2f.
std::string Hex(std::uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = digits[v & 15];
  return s;
}

}  // namespace

std::filesystem::path NavCache::FileFor(std::uint64_t hash) const { return folder_ / (Hex(hash) + ".navmesh"); }

// `data` is left alone on a miss. A hit can carry empty data, because Store remembers empty
// results too.
bool NavCache::Load(std::uint64_t hash, std::vector<unsigned char>& data) {
  for (const auto& [h, bytes] : memory_)
    if (h == hash) {
      data = bytes;
      return true;
    }
  if (folder_.empty() || !LoadFile(hash, data)) return false;
  memory_.emplace_back(hash, data);
  // Insertion order decides, not use: with A to D held, adding E drops A even if A was read last.
  if (memory_.size() > kMemoryEntries) memory_.erase(memory_.begin());
  return true;
}

void NavCache::Store(std::uint64_t hash, const std::vector<unsigned char>& data) {
  Forget(hash);
  memory_.emplace_back(hash, data);
  if (memory_.size() > kMemoryEntries) memory_.erase(memory_.begin());
  // LoadFile rejects a zero size, so an empty result is kept in memory alone.
  if (!folder_.empty() && !data.empty()) StoreFile(hash, data);
}

void NavCache::Forget(std::uint64_t hash) {
  memory_.erase(std::remove_if(memory_.begin(), memory_.end(), [&](const auto& e) { return e.first == hash; }),
                memory_.end());
}

bool NavCache::LoadFile(std::uint64_t hash, std::vector<unsigned char>& data) const {
  const std::filesystem::path file = FileFor(hash);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::string text, error;
  if (!ReadRegularFile(file, kMaxFileBytes, text, error)) {
    Log::Warning("NavMesh: the cached mesh " + file.string() + " cannot be read (" + error + "); baking it again");
    return false;
  }
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  Header h{};
  bool ok = bytes.size() >= sizeof(Header);
  if (ok) {
    std::memcpy(&h, bytes.data(), sizeof(Header));
    // The order matters: the size test above keeps the subtraction from wrapping, and the size
    // match keeps Checksum inside the buffer.
    ok = std::memcmp(h.magic, kMagic, sizeof(kMagic)) == 0 && h.version == kFileVersion && h.hash == hash &&
         h.size == bytes.size() - sizeof(Header) && h.size > 0 &&
         h.checksum == Checksum(bytes.data() + sizeof(Header), static_cast<std::size_t>(h.size));
  }
  if (!ok) {
    Log::Warning("NavMesh: the cached mesh " + file.string() + " is damaged or does not match; baking it again");
    return false;
  }
  data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(sizeof(Header)), bytes.end());
  return true;
}

void NavCache::StoreFile(std::uint64_t hash, const std::vector<unsigned char>& data) const {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = FileFor(hash);
  std::filesystem::path temp = file;
  temp += ".tmp";
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.version = kFileVersion;
  h.hash = hash;
  h.size = data.size();
  h.checksum = Checksum(data.data(), data.size());
  // Whatever a crash or someone else left under the temporary name goes first: opening a FIFO
  // there for writing would wait for a reader for ever.
  std::filesystem::remove(temp, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      Log::Warning("NavMesh: cannot write the mesh cache " + temp.string());
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // Renamed into place, so a crash mid-write never leaves a half file under the real name.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Warning("NavMesh: cannot write the mesh cache " + file.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace engine
