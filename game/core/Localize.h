#pragma once
// Localized texts. The process-wide table of the current language (loaded from the text resource
// "localization/<language name>") and the label component that shows one key's text on the UI
// text of its object. Arabic texts are shaped before they are shown.
//
// Text resource format: lines end at CR LF, LF CR or LF; empty lines are dropped; each line is cut
// at its first tab or '=' into key and value, both trimmed; a line without either is ignored;
// in a value, backslash-n stands for a line break (labels show one there).
#include <string>
#include <unordered_map>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class Localize : public engine::Behaviour {
 public:
  // ---- one table for the whole process ----
  static std::string currentLanguage;
  static std::string curLanguage;
  static bool currentLanguageFileHasBeenFound;
  static bool currentLanguageHasBeenSet;
  static std::unordered_map<std::string, std::string> CurrentLanguageStrings;
  static engine::Ref<engine::TextAsset> currentLocalizationText;
  static bool UpdateLanguage;  // set by the front end's language setters

  // "locale", with the device's language when no choice was stored.
  static int PlayerLanguage();
  // Stores the choice and saves the preferences at once.
  static void SetPlayerLanguage(int language);
  static const std::string& CurrentLanguage() { return currentLanguage; }
  // Loads the table of a language by name (English when that language has no resource).
  static void SetCurrentLanguageName(const std::string& language);
  static bool CurrentLanguageHasBeenSet() { return currentLanguageHasBeenSet; }

  // The language chosen by number: loads it, stores the number and refreshes the scene's labels.
  static void SetCurrentLanguage(int language);
  // The raw value of a key (no line breaks, no shaping), or "" when the table lacks it.
  static std::string GetLocalizedString(const std::string& key);

  // ---- the label ----
  std::string localizationKey;
  engine::Ref<engine::Text> text;

  void Awake() override;
  void OnEnable() override;

  void UpdateLocale();
  // Puts a key's text on this label and returns what the label shows.
  std::string LocalizeText(const std::string& localizekey);
  std::string UpdateLocale2();
  void UpdateCurrentLanguage();

  // What a label shows for a table value in the current language.
  static std::string DisplayText(const std::string& value);

 private:
  // Loads the stored (or device) language and refreshes the labels, without storing a choice.
  static void ApplyLanguage(int language);
  static void RefreshLabels();
};

}  // namespace game
