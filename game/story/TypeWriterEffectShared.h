#pragma once
// What the typers share: character counting in UTF-8 code points, so Chinese and Arabic letters
// are never cut in half.
#include <cstddef>
#include <string>

namespace game::typed_text {

// The first `count` characters of a text.
inline std::string Prefix(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (lead && seen++ == count) break;
  }
  return text.substr(0, i);
}

inline std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace game::typed_text
