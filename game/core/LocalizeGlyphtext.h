#pragma once
// A second loader of the language tables, with a table of its own, for the rich-text labels.
#include <string>
#include <unordered_map>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace game {

class LocalizeGlyphtext : public engine::Behaviour {
 public:
  static std::string currentLanguage;
  static std::string curLanguage;
  static bool currentLanguageFileHasBeenFound;
  static bool currentLanguageHasBeenSet;
  static std::unordered_map<std::string, std::string> CurrentLanguageStrings;
  static engine::Ref<engine::TextAsset> currentLocalizationText;
  static bool UpdateLanguage;

  static int PlayerLanguage();
  static void SetPlayerLanguage(int language);
  static const std::string& CurrentLanguage() { return currentLanguage; }
  static void SetCurrentLanguageName(const std::string& language);
  static bool CurrentLanguageHasBeenSet() { return currentLanguageHasBeenSet; }
  static std::string GetLocalizedString(const std::string& key);
  // Loads the language into this table, stores the number and refreshes the Localize labels.
  static void SetCurrentLanguage(int language);
};

}  // namespace game
