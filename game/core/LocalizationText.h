#pragma once
// The language-table loading shared by Localize and LocalizeGlyphtext.
#include <string>
#include <unordered_map>

#include "engine/resources/Resources.h"

namespace game::localization {

// Trims white space (ASCII and Unicode spaces) at both ends of a UTF-8 string.
std::string Trim(const std::string& s);
// Backslash-n becomes a line break.
std::string LineBreaks(const std::string& value);

// Parses a language file into `table` (cleared first), entries in file order. A key given twice
// keeps its first value, with a warning naming `language`. Returns the number of entries.
size_t Parse(const std::string& text, std::unordered_map<std::string, std::string>& table,
             const std::string& language = {});

// Loads "localization/<language>" into `table`, falling back to English with a warning; when
// neither exists the error is logged and the table and language stay as they were.
void LoadTable(const std::string& language, std::string& currentLanguage, bool& fileFound,
               std::unordered_map<std::string, std::string>& table, engine::Ref<engine::TextAsset>& resource);

}  // namespace game::localization
