/*
 * Joins one static table to the labels that display it. A language number becomes a name,
 * LoadTable fills the table for that name, and RefreshLabels makes the labels found in the scene
 * read their keys again. The first label to wake triggers the initial load, and enabling a label
 * loads the table again. On its way to a label a value passes through DisplayText, while
 * GetLocalizedString returns it raw.
 */
#include "game/core/Localize.h"

#include "engine/core/Debug.h"
#include "engine/device/Device.h"
#include "engine/packages/arabic/ArabicFixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"

namespace game {

std::string Localize::currentLanguage;
std::string Localize::curLanguage;
bool Localize::currentLanguageFileHasBeenFound = false;
bool Localize::currentLanguageHasBeenSet = false;
std::unordered_map<std::string, std::string> Localize::CurrentLanguageStrings;
engine::Ref<engine::TextAsset> Localize::currentLocalizationText;
bool Localize::UpdateLanguage = false;

KESTREL_STATICS(Localize) {
  Localize::currentLanguage.clear();
  Localize::curLanguage.clear();
  Localize::currentLanguageFileHasBeenFound = false;
  Localize::currentLanguageHasBeenSet = false;
  Localize::CurrentLanguageStrings.clear();
  Localize::currentLocalizationText = nullptr;
  Localize::UpdateLanguage = false;
}

KESTREL_COMPONENT(Localize, Behaviour) {
  t.Field("localizationKey", &Localize::localizationKey);
  t.Method("UpdateLocale", &Localize::UpdateLocale);
  t.Method("UpdateCurrentLanguage", &Localize::UpdateCurrentLanguage);
}

int Localize::PlayerLanguage() {
  return engine::PlayerPrefs::GetInt("locale", static_cast<int>(engine::Device::systemLanguage()));
}

void Localize::SetPlayerLanguage(int language) {
  engine::PlayerPrefs::SetInt("locale", language);
  engine::PlayerPrefs::Save();
}

// Changes the table alone: curLanguage, the stored choice and the labels are left to the callers.
void Localize::SetCurrentLanguageName(const std::string& language) {
  localization::LoadTable(language, currentLanguage, currentLanguageFileHasBeenFound, CurrentLanguageStrings,
                          currentLocalizationText);
}

void Localize::RefreshLabels() {
  for (Localize* label : engine::FindObjectsOfType<Localize>()) label->UpdateLocale();
}

void Localize::ApplyLanguage(int language) {
  SetCurrentLanguageName(engine::SystemLanguageName(language));
  // Copied after the load, so it holds "English" when the fallback was used.
  curLanguage = currentLanguage;
  RefreshLabels();
}

void Localize::SetCurrentLanguage(int language) {
  SetCurrentLanguageName(engine::SystemLanguageName(language));
  curLanguage = currentLanguage;
  // The number asked for is stored even when English had to stand in for it.
  SetPlayerLanguage(language);
  RefreshLabels();
}

std::string Localize::GetLocalizedString(const std::string& key) {
  auto it = CurrentLanguageStrings.find(key);
  return it == CurrentLanguageStrings.end() ? std::string() : it->second;
}

std::string Localize::DisplayText(const std::string& value) {
  // Line breaks come first, so the Arabic shaping receives real breaks instead of a backslash and
  // an n.
  std::string shown = localization::LineBreaks(value);
  if (currentLanguage == "Arabic") shown = engine::arabic::Fix(shown, true, true);
  return shown;
}

void Localize::Awake() {
  text = GetComponent<engine::Text>();
  if (!currentLanguageHasBeenSet) {
    // Set before the load and kept even if that fails, so later labels do not repeat this step in
    // Awake.
    currentLanguageHasBeenSet = true;
    // The first label loads the stored language, or the device's; that is not a choice, so
    // "locale" stays unwritten until the player makes one.
    ApplyLanguage(PlayerLanguage());
  }
  UpdateLocale();
}

void Localize::OnEnable() { UpdateCurrentLanguage(); }

void Localize::UpdateCurrentLanguage() {
  ApplyLanguage(PlayerLanguage());
  // Updates this label whether or not the scene search returned it.
  UpdateLocale();
}

// A label without a text component, or with a key the table lacks, is left as it is.
void Localize::UpdateLocale() {
  if (!text) return;
  auto it = CurrentLanguageStrings.find(localizationKey);
  if (it == CurrentLanguageStrings.end()) return;
  text->text = DisplayText(it->second);
}

std::string Localize::LocalizeText(const std::string& localizekey) {
  // The key stays on the label, so later refreshes show the new text as well.
  localizationKey = localizekey;
  text = GetComponent<engine::Text>();
  return UpdateLocale2();
}

std::string Localize::UpdateLocale2() {
  curLanguage = currentLanguage;
  text = GetComponent<engine::Text>();
  // This marker is only returned; the label itself is not changed.
  if (localizationKey.empty()) return "EMPTY STRING";
  // Needs a Text component on the object, whereas UpdateLocale accepts its absence.
  engine::Text& label = *text;
  auto it = CurrentLanguageStrings.find(localizationKey);
  if (it != CurrentLanguageStrings.end()) label.text = DisplayText(it->second);
  // With an unknown key this is the text the label already had.
  return label.text;
}

}  // namespace game
