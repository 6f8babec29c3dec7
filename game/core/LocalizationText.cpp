/*
 * Turns a language resource into a key-to-text table. LoadTable finds the resource, with English
 * as the second try, and hands its text to Parse, which cuts lines and trims both halves through
 * TrimView. Parse empties the table first, so LoadTable calls it only once a resource is in hand.
 * Values are stored raw; LineBreaks is a separate step for whoever displays them.
 */
#include "game/core/LocalizationText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/Debug.h"

namespace game::localization {
namespace {

// Length of the white-space character starting at s[i], or 0.
size_t SpaceAt(std::string_view s, size_t i) {
  // Unsigned, because a plain char may be negative and would then never equal 0xC2 and the like.
  const auto c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // Bytes past the end read as 0, so a sequence cut off by the end of the text is not taken for a
  // space.
  auto at = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  if (c == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;     // U+1680
  // A missing third byte reads as 0 and passes the first range test; the check on the return turns
  // that case into 0. U+2003, bytes E2 80 83, gives 3.
  if (c == 0xE2 && at(1) == 0x80 && (at(2) <= 0x8A || at(2) == 0xA8 || at(2) == 0xA9 || at(2) == 0xAF))
    return at(2) >= 0x80 ? 3 : 0;                                // U+2000..200A, 2028, 2029, 202F
  if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;     // U+205F
  if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;     // U+3000
  if (c == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return 3;     // a stray byte-order mark
  return 0;
}

// Length of the white-space character ending just before s[end], or 0.
size_t SpaceBefore(std::string_view s, size_t begin, size_t end) {
  for (size_t len = 1; len <= 3 && len <= end - begin; ++len) {
    // The length must match exactly, so the character found really ends at end. For E3 80 80,
    // lengths 1 and 2 fail and 3 succeeds.
    if (SpaceAt(s, end - len) == len) return len;
  }
  return 0;
}

// The result points into the caller's characters and is valid only as long as they are. Text made
// up of white space gives an empty view.
std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e) {
    const size_t n = SpaceAt(s, b);
    if (n == 0) break;
    b += n;
  }
  while (e > b) {
    const size_t n = SpaceBefore(s, b, e);
    if (n == 0) break;
    e -= n;
  }
  return s.substr(b, e - b);
}

}  // namespace

std::string Trim(const std::string& s) { return std::string(TrimView(s)); }

std::string LineBreaks(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash before another character, or at the very end, is kept. Two backslashes and an n
    // become one backslash and a line break.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

size_t Parse(const std::string& text, std::unordered_map<std::string, std::string>& table,
             const std::string& language) {
  table.clear();
  const size_t n = text.size();
  size_t start = 0;
  auto take = [&](size_t end) {
    if (end == start) return;  // an empty line
    const std::string_view line(text.data() + start, end - start);
    // Only the first separator cuts: "a=b=c" gives key "a" and value "b=c".
    const size_t cut = line.find_first_of("\t=");
    if (cut == std::string_view::npos) return;
    auto [it, inserted] = table.try_emplace(std::string(TrimView(line.substr(0, cut))),
                                            TrimView(line.substr(cut + 1)));
    if (!inserted) {
      engine::Debug::LogWarning("Localization '" + language + "': key '" + it->first +
                                "' is given twice; the first text is kept.");
    }
  };
  // Lines end at CR LF, LF CR or LF (a lone CR is part of its line).
  while (start < n) {
    const void* hit = std::memchr(text.data() + start, '\n', n - start);
    if (!hit) break;
    const size_t lf = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    // The lf > start test keeps a CR that closed the previous line from being used twice: in "a",
    // LF, CR, LF the first pair moves start to 3, and the LF there ends an empty line.
    if (lf > start && text[lf - 1] == '\r') {
      take(lf - 1);
      start = lf + 1;
    } else if (lf + 1 < n && text[lf + 1] == '\r') {
      take(lf);
      start = lf + 2;
    } else {
      take(lf);
      start = lf + 1;
    }
  }
  // Takes a last line that has no line end; after a final line end, start equals n and nothing is
  // added.
  take(n);
  return table.size();
}

void LoadTable(const std::string& language, std::string& currentLanguage, bool& fileFound,
               std::unordered_map<std::string, std::string>& table, engine::Ref<engine::TextAsset>& resource) {
  // A blank name returns before anything is changed.
  if (Trim(language).empty()) return;
  const std::string previous = currentLanguage;
  currentLanguage = language;
  auto* loaded = engine::Resources::Load<engine::TextAsset>("localization/" + currentLanguage);
  if (!loaded) {
    engine::Debug::LogWarning("Missing locale '" + language + "', loading English.");
    currentLanguage = "English";
    loaded = engine::Resources::Load<engine::TextAsset>("localization/English");
  }
  if (!loaded) {
    engine::Debug::LogError("Locale Language '" + currentLanguage + "' not found!");
    // The old table stays in use, so the language must keep saying which one it is.
    currentLanguage = previous;
    return;
  }
  // Reached only with a resource loaded, so resource, flag and table change together. The flag is
  // also set when English stood in.
  resource = loaded;
  fileFound = true;
  Parse(loaded->text, table, currentLanguage);
}

}  // namespace game::localization
