#pragma once
// The platform's system-language numbering. The name of a language is also the name of its
// text resource ("localization/English").
#include <string>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English,  // 10
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian,  // 20
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian,  // 30
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified,  // 40
  ChineseTraditional, Hindi, Unknown,
};

inline constexpr int kSystemLanguageCount = 44;

// The language's name; a number outside the list gives the number written out ("57"), which
// names no resource.
std::string SystemLanguageName(int language);
inline std::string SystemLanguageName(SystemLanguage language) { return SystemLanguageName(static_cast<int>(language)); }
// The number of a name, or -1 when the name is not a language.
int SystemLanguageFromName(const std::string& name);

}  // namespace engine
