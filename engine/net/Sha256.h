#pragma once
// SHA-256, for checking downloaded content against the digests it was published with.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, std::size_t size);
  void Update(std::string_view data) { Update(data.data(), data.size()); }
  // The digest as 64 lower-case hex digits; the hasher is spent after this.
  std::string HexDigest();

  static std::string Hex(std::string_view data);
  // The digest of a file's bytes; none when the file cannot be read.
  static std::optional<std::string> HexOfFile(const std::filesystem::path& file);

 private:
  void Block(const std::uint8_t* block);
  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace engine
