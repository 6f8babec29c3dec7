#pragma once
// The language scene: decides the game's language (the stored choice, the device language on the
// very first start, or the player's pick), writes the language keys, fits the screen and goes on
// to the main menu.
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class MenuManager2 : public engine::Behaviour {
 public:
  engine::Ref<engine::Font> GameFont;                     // the panel's font; some scripts need point sampling
  engine::Ref<engine::GameObject> TextPanel;              // shown while the game goes on to the menu
  engine::Ref<engine::GameObject> SelectBtn;              // hidden until a language is set
  std::vector<engine::Ref<engine::GameObject>> Higlighters;  // 17; each one's parent is its language button
  bool OnlyOnce = true;                                   // the main menu is loaded once

  void Awake() override;

  void SetJapanese();
  void SetEnglish();
  void SetArab();
  void SetRussian();
  void SetItalian();
  void SetGerman();
  void SetFrench();
  void SetTurkish();
  void SetSpanish();
  void SetVietnamese();
  void SetChineseSimplified();
  void SetBrazilian();
  void SetChineseTraditional();
  void SetIndonesian();
  void SetNorwegian();
  void SetThai();
  void SetUkrainian();
  void SetChinese();
  void SetArabic();
  void Setarab();

  void SelectButtonFunc();
  void DeativeLanguagePanel();
  void ScreenResolution();
  void FadeCanvasEnable();  // called by name after the continue step

 private:
  struct Setting {
    const char* language;
    int number;
    int playerCanSpeak;
    int highlighter;  // -1: none lit
    bool pointSampling;
  };
  void Apply(const Setting& s);
  void LanguageSelectAccordingTo_UserLangugaeSelect();
  void LanguageSelectAccordingTo_DeviceLanguage();
  void DisableHighlighters();
  void SetPointSampling();
};

}  // namespace game
