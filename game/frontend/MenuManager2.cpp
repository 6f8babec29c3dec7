/*
 * Sets the game's language and moves on to the "MainMenu" scene. Awake takes one of three routes:
 * back from the menu it preselects the stored language and waits, on a first start with a
 * non-English device it preselects the device language and waits, otherwise it reapplies the
 * stored language and continues at once. Each route calls one of the Set methods, which passes a
 * row of values to Apply. Waiting ends with SelectButtonFunc, and both ways on lead through
 * DeativeLanguagePanel to FadeCanvasEnable, which loads the scene.
 */
#include "game/frontend/MenuManager2.h"

#include <exception>

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/Localize.h"

namespace game {

using engine::PlayerPrefs;

namespace langmenu {

// The button under a highlighter waves and shakes while its language is the chosen one.
void SetButtonWave(const engine::Ref<engine::GameObject>& highlighter, bool on) {
  // A highlighter without a parent, or whose parent has no Image, is passed over.
  engine::Transform* parent = highlighter->transform()->parent();
  if (!parent) return;
  auto* image = parent->gameObject()->GetComponent<engine::Image>();
  if (!image) return;
  engine::Material* material = image->material();
  if (on) {
    material->EnableKeyword("WAVEUV_ON");
    material->EnableKeyword("SHAKEUV_ON");
  } else {
    material->DisableKeyword("WAVEUV_ON");
    material->DisableKeyword("SHAKEUV_ON");
  }
}

}  // namespace langmenu

void MenuManager2::Awake() {
  PlayerPrefs::SetInt("Blood", 2);
  // Select stays hidden until Apply has stored a language, so the player can't go on without one.
  DisableHighlighters();
  SelectBtn->SetActive(false);
  try {
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
    ScreenResolution();
  } catch (const std::exception&) {
    // The language still has to be decided.
  }
  if (PlayerPrefs::GetInt("MainMenuBackButtonIsPressed") == 1) {
    gameObject()->SetActive(true);
    TextPanel->SetActive(false);
    LanguageSelectAccordingTo_UserLangugaeSelect();
    // The flag is cleared after use, so the next start takes one of the routes below.
    PlayerPrefs::SetInt("MainMenuBackButtonIsPressed", 0);
    return;
  }
  // Apply stores LanguageIsSet on this route too, so a restart before Select is pressed already
  // counts as a stored choice.
  if (PlayerPrefs::GetInt("LanguageIsSet") != 1 &&
      engine::Device::systemLanguage() != engine::SystemLanguage::English) {
    LanguageSelectAccordingTo_DeviceLanguage();
    return;
  }
  // On an English device with nothing stored this picks English and skips the panel.
  LanguageSelectAccordingTo_UserLangugaeSelect();
  DeativeLanguagePanel();
}

void MenuManager2::Apply(const Setting& s) {
  PlayerPrefs::SetInt("NoGermanSoldier", 0);
  PlayerPrefs::SetInt("PlayerCanSpeak", s.playerCanSpeak);
  DisableHighlighters();
  // A short Higlighters list makes at() throw here, before LanguageIsSet and Language are written.
  // An index of -1 lights nothing.
  if (s.highlighter >= 0) {
    const auto& lit = Higlighters.at(static_cast<size_t>(s.highlighter));
    lit->SetActive(true);
    langmenu::SetButtonWave(lit, true);
  }
  PlayerPrefs::SetInt("LanguageIsSet", 1);
  Localize::SetCurrentLanguage(s.number);
  if (s.pointSampling) SetPointSampling();
  // This string is what later starts compare, so it has to match
  // LanguageSelectAccordingTo_UserLangugaeSelect and the loading text.
  PlayerPrefs::SetString("Language", s.language);
  SelectBtn->SetActive(true);
}

// The values in a row are the stored name, the Localize number, PlayerCanSpeak, the highlighter
// index and point sampling. Japanese, for example, stores "Japanese", switches Localize to 22 and
// lights highlighter 0.
void MenuManager2::SetJapanese() { Apply({"Japanese", 22, 0, 0, false}); }
void MenuManager2::SetEnglish() { Apply({"English", 10, 1, 1, true}); }
void MenuManager2::SetArab() { Apply({"Arabic", 1, 0, 2, true}); }
void MenuManager2::SetRussian() { Apply({"Russian", 30, 0, 3, false}); }
void MenuManager2::SetItalian() { Apply({"Italian", 21, 0, 4, false}); }
void MenuManager2::SetGerman() { Apply({"German", 15, 0, 5, false}); }
void MenuManager2::SetFrench() { Apply({"French", 14, 0, 6, false}); }
void MenuManager2::SetTurkish() { Apply({"Turkish", 37, 0, 7, false}); }
void MenuManager2::SetSpanish() { Apply({"Spanish", 34, 0, 8, false}); }
// The stored spelling is "Vietnameze"; correcting it here alone would turn the stored choice into
// English on the next start.
void MenuManager2::SetVietnamese() { Apply({"Vietnameze", 39, 0, 9, true}); }
void MenuManager2::SetChineseSimplified() { Apply({"ChineseSimplified", 40, 1, 10, true}); }
void MenuManager2::SetBrazilian() { Apply({"Portuguese", 28, 0, 11, false}); }
void MenuManager2::SetChineseTraditional() { Apply({"ChineseTraditional", 41, 1, 12, true}); }
void MenuManager2::SetIndonesian() { Apply({"Indonesian", 20, 0, 13, true}); }
void MenuManager2::SetNorwegian() { Apply({"Norwegian", 26, 0, 14, true}); }
void MenuManager2::SetThai() { Apply({"Thai", 36, 0, 15, true}); }
void MenuManager2::SetUkrainian() { Apply({"Ukrainian", 38, 0, 16, true}); }
void MenuManager2::SetChinese() { Apply({"Chinese", 6, 0, 9, false}); }
// The stored-choice route uses this one: same name and number as SetArab, but no highlighter is
// lit and the font is left alone.
void MenuManager2::SetArabic() { Apply({"Arabic", 1, 0, -1, false}); }

// Unlike the other Set methods it bypasses Apply: Language, LanguageIsSet and Select stay as they
// were.
void MenuManager2::Setarab() {
  PlayerPrefs::SetInt("NoGermanSoldier", 0);
  Localize::SetCurrentLanguage(1);
  SetPointSampling();
}

void MenuManager2::SetPointSampling() {
  if (GameFont) GameFont->glyphTexture().filterMode = engine::FilterMode::Point;
}

// The wave sits on the button's material, not on the highlighter, so hiding the highlighter alone
// would leave it running.
void MenuManager2::DisableHighlighters() {
  for (const auto& highlighter : Higlighters) {
    highlighter->SetActive(false);
    langmenu::SetButtonWave(highlighter, false);
  }
}

// Choosing again goes through Apply, so an unknown or empty string is also overwritten with
// "English".
void MenuManager2::LanguageSelectAccordingTo_UserLangugaeSelect() {
  const std::string language = PlayerPrefs::GetString("Language");
  if (language == "Arabic") SetArabic();
  else if (language == "Russian") SetRussian();
  else if (language == "Vietnameze") SetVietnamese();
  else if (language == "Indonesian") SetIndonesian();
  else if (language == "German") SetGerman();
  else if (language == "Spanish") SetSpanish();
  else if (language == "Portuguese") SetBrazilian();
  else if (language == "French") SetFrench();
  else if (language == "Turkish") SetTurkish();
  else if (language == "Japanese") SetJapanese();
  else if (language == "ChineseSimplified") SetChineseSimplified();
  else if (language == "ChineseTraditional") SetChineseTraditional();
  else if (language == "Italian") SetItalian();
  else if (language == "Norwegian") SetNorwegian();
  else if (language == "Thai") SetThai();
  else if (language == "Ukrainian") SetUkrainian();
  else SetEnglish();  // "English", "Chinese" and nothing stored
}

// A device language without a case here gets English.
void MenuManager2::LanguageSelectAccordingTo_DeviceLanguage() {
  using engine::SystemLanguage;
  switch (engine::Device::systemLanguage()) {
    case SystemLanguage::Russian: SetRussian(); break;
    case SystemLanguage::Arabic: SetArab(); break;
    case SystemLanguage::Italian: SetItalian(); break;
    case SystemLanguage::Japanese: SetJapanese(); break;
    case SystemLanguage::ChineseSimplified: SetChineseSimplified(); break;
    case SystemLanguage::ChineseTraditional: SetChineseTraditional(); break;
    case SystemLanguage::German: SetGerman(); break;
    case SystemLanguage::French: SetFrench(); break;
    case SystemLanguage::Turkish: SetTurkish(); break;
    case SystemLanguage::Vietnamese: SetVietnamese(); break;
    case SystemLanguage::Portuguese: SetBrazilian(); break;
    case SystemLanguage::Norwegian: SetNorwegian(); break;
    case SystemLanguage::Thai: SetThai(); break;
    case SystemLanguage::Ukrainian: SetUkrainian(); break;
    default: SetEnglish(); break;
  }
}

// The pick was already stored by Apply, so Select only has to continue.
void MenuManager2::SelectButtonFunc() { DeativeLanguagePanel(); }

void MenuManager2::DeativeLanguagePanel() {
  TextPanel->SetActive(true);
  Invoke("FadeCanvasEnable", 1.0f);
}

// Each press of Select queues another call; OnlyOnce lets just the first one load the scene.
void MenuManager2::FadeCanvasEnable() {
  PlayerPrefs::SetInt("PanelNumber", 0);
  if (OnlyOnce) {
    engine::SceneManager::LoadSceneAsync("MainMenu");
    OnlyOnce = false;
  }
}

// Only exact matches are changed: 1280x720 drops to 1024x576, 0.8 of each side, while 1920x1080 is
// left as it is.
void MenuManager2::ScreenResolution() {
  const engine::Resolution now = engine::Screen::currentResolution();
  if (now.width == 1280 && now.height == 720) {
    engine::Screen::SetResolution(1024, 576, true);
  } else if (now.width == 1920 && now.height == 1000) {
    engine::Screen::SetResolution(1600, 900, true);
  } else if (now.width == 2560 && now.height == 1440) {
    engine::Screen::SetResolution(1920, 1080, true);
  }
}

KESTREL_COMPONENT(MenuManager2, Behaviour) {
  t.Field("GameFont", &MenuManager2::GameFont);
  t.Field("TextPanel", &MenuManager2::TextPanel);
  t.Field("SelectBtn", &MenuManager2::SelectBtn);
  t.Field("Higlighters", &MenuManager2::Higlighters);
  t.Field("OnlyOnce", &MenuManager2::OnlyOnce);
  t.Method("SetJapanese", &MenuManager2::SetJapanese);
  t.Method("SetEnglish", &MenuManager2::SetEnglish);
  t.Method("SetArab", &MenuManager2::SetArab);
  t.Method("SetRussian", &MenuManager2::SetRussian);
  t.Method("SetItalian", &MenuManager2::SetItalian);
  t.Method("SetGerman", &MenuManager2::SetGerman);
  t.Method("SetFrench", &MenuManager2::SetFrench);
  t.Method("SetTurkish", &MenuManager2::SetTurkish);
  t.Method("SetSpanish", &MenuManager2::SetSpanish);
  t.Method("SetVietnamese", &MenuManager2::SetVietnamese);
  t.Method("SetChineseSimplified", &MenuManager2::SetChineseSimplified);
  t.Method("SetBrazilian", &MenuManager2::SetBrazilian);
  t.Method("SetChineseTraditional", &MenuManager2::SetChineseTraditional);
  t.Method("SetIndonesian", &MenuManager2::SetIndonesian);
  t.Method("SetNorwegian", &MenuManager2::SetNorwegian);
  t.Method("SetThai", &MenuManager2::SetThai);
  t.Method("SetUkrainian", &MenuManager2::SetUkrainian);
  t.Method("SetChinese", &MenuManager2::SetChinese);
  t.Method("SetArabic", &MenuManager2::SetArabic);
  t.Method("Setarab", &MenuManager2::Setarab);
  t.Method("SelectButtonFunc", &MenuManager2::SelectButtonFunc);
  t.Method("DeativeLanguagePanel", &MenuManager2::DeativeLanguagePanel);
  t.Method("ScreenResolution", &MenuManager2::ScreenResolution);
  // DeativeLanguagePanel invokes this by name, so the two strings must agree.
  t.Method("FadeCanvasEnable", &MenuManager2::FadeCanvasEnable);
}

}  // namespace game
