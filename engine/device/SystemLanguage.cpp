/*
 * Converts between language numbers and names through one table whose index is the number. Name
 * lookup is a linear, case-sensitive search for an exact match.
 */
#include "engine/device/SystemLanguage.h"

#include <array>

namespace engine {
namespace {
// The order must follow the SystemLanguage enum. A missing entry would still compile and leave a
// null pointer at the end, which the name comparison would then read.
constexpr std::array<const char*, kSystemLanguageCount> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown"};
}  // namespace

std::string SystemLanguageName(int language) {
  if (language < 0 || language >= kSystemLanguageCount) return std::to_string(language);
  return kNames[static_cast<size_t>(language)];
}

int SystemLanguageFromName(const std::string& name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
