/*
 * Holds a second set of static language state, filled by the same LoadTable as Localize but
 * independent of it. The two share the stored "locale" number, so a choice saved through one is
 * read by the other. The labels refreshed at the end of a language change belong to Localize and
 * read the table there, not this one.
 */
#include "game/core/LocalizeGlyphtext.h"

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/core/LocalizationText.h"
#include "game/core/Localize.h"

namespace game {

std::string LocalizeGlyphtext::currentLanguage;
std::string LocalizeGlyphtext::curLanguage;
bool LocalizeGlyphtext::currentLanguageFileHasBeenFound = false;
bool LocalizeGlyphtext::currentLanguageHasBeenSet = false;
std::unordered_map<std::string, std::string> LocalizeGlyphtext::CurrentLanguageStrings;
engine::Ref<engine::TextAsset> LocalizeGlyphtext::currentLocalizationText;
bool LocalizeGlyphtext::UpdateLanguage = false;

KESTREL_STATICS(LocalizeGlyphtext) {
  LocalizeGlyphtext::currentLanguage.clear();
  LocalizeGlyphtext::curLanguage.clear();
  LocalizeGlyphtext::currentLanguageFileHasBeenFound = false;
  LocalizeGlyphtext::currentLanguageHasBeenSet = false;
  LocalizeGlyphtext::CurrentLanguageStrings.clear();
  LocalizeGlyphtext::currentLocalizationText = nullptr;
  LocalizeGlyphtext::UpdateLanguage = false;
}

KESTREL_COMPONENT(LocalizeGlyphtext, Behaviour) {}

// Falls back to the device's language while no number is stored.
int LocalizeGlyphtext::PlayerLanguage() {
  return engine::PlayerPrefs::GetInt("locale", static_cast<int>(engine::Device::systemLanguage()));
}

void LocalizeGlyphtext::SetPlayerLanguage(int language) {
  engine::PlayerPrefs::SetInt("locale", language);
  engine::PlayerPrefs::Save();
}

// Loads the table without storing a choice or refreshing labels.
void LocalizeGlyphtext::SetCurrentLanguageName(const std::string& language) {
  localization::LoadTable(language, currentLanguage, currentLanguageFileHasBeenFound, CurrentLanguageStrings,
                          currentLocalizationText);
}

std::string LocalizeGlyphtext::GetLocalizedString(const std::string& key) {
  auto it = CurrentLanguageStrings.find(key);
  // A missing key and a key with an empty value both give an empty string.
  return it == CurrentLanguageStrings.end() ? std::string() : it->second;
}

void LocalizeGlyphtext::SetCurrentLanguage(int language) {
  SetCurrentLanguageName(engine::SystemLanguageName(language));
  // Read after the load, so a fallback shows up here as "English", while the number stored next is
  // still the one asked for.
  curLanguage = currentLanguage;
  SetPlayerLanguage(language);
  for (Localize* label : engine::FindObjectsOfType<Localize>()) label->UpdateLocale();
}

}  // namespace game
