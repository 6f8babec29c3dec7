/*
 * Hides the text objects of all languages, then shows the one that matches the "Language" key in
 * PlayerPrefs. An empty or unknown value falls back to English. The strings compared here are the
 * ones MenuManager2 stores, so a new or respelled language has to be changed in both places.
 */
#include "game/frontend/LoadingTextActiveAccordingToLanguage.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"

namespace game {

void LoadingTextActiveAccordingToLanguage::Start() {
  try {
    // Pointers to the fields are used so that Norwien can be told apart by address and skipped
    // when it is empty.
    for (auto* text : {&English, &Arabic, &Russian, &Vietnameze, &German, &Spanish, &Portuguese, &French, &Turkish,
                       &Japanese, &ChineseSimplified, &ChineseTraditional, &Italian, &Indonesian, &Norwien, &Thai,
                       &Ukranian}) {
      if (text == &Norwien && !Norwien) continue;  // told below when it is the one to show
      (*text)->SetActive(false);
    }
    const std::string language = engine::PlayerPrefs::GetString("Language");
    // Norwegian is settled apart from the rest because its object may be absent; then no text is
    // shown at all.
    if (language == "Norwegian") {
      if (!Norwien) {
        engine::Debug::Log("Norwien is null");
        return;
      }
      Norwien->SetActive(true);
      return;
    }
    // English is the default; a match moves the pointer to another field, and "Chinese" shares the
    // simplified text.
    engine::Ref<engine::GameObject>* shown = &English;
    if (language == "Arabic") shown = &Arabic;
    else if (language == "Russian") shown = &Russian;
    else if (language == "Vietnameze") shown = &Vietnameze;
    else if (language == "German") shown = &German;
    else if (language == "Spanish") shown = &Spanish;
    else if (language == "Portuguese") shown = &Portuguese;
    else if (language == "French") shown = &French;
    else if (language == "Turkish") shown = &Turkish;
    else if (language == "Japanese") shown = &Japanese;
    else if (language == "ChineseSimplified" || language == "Chinese") shown = &ChineseSimplified;
    else if (language == "ChineseTraditional") shown = &ChineseTraditional;
    else if (language == "Italian") shown = &Italian;
    else if (language == "Indonesian") shown = &Indonesian;
    else if (language == "Thai") shown = &Thai;
    else if (language == "Ukrainian") shown = &Ukranian;
    (*shown)->SetActive(true);
  } catch (const std::exception&) {
    // The hiding comes first, so after a failure the screen may be left with no language shown.
    engine::Debug::Log("Exception in Loading Text Active According To Language");
  }
}

KESTREL_COMPONENT(LoadingTextActiveAccordingToLanguage, Behaviour) {
  using C = LoadingTextActiveAccordingToLanguage;
  t.Field("English", &C::English);
  t.Field("Arabic", &C::Arabic);
  t.Field("Russian", &C::Russian);
  t.Field("Vietnameze", &C::Vietnameze);
  t.Field("German", &C::German);
  t.Field("Spanish", &C::Spanish);
  t.Field("Portuguese", &C::Portuguese);
  t.Field("French", &C::French);
  t.Field("Turkish", &C::Turkish);
  t.Field("Japanese", &C::Japanese);
  t.Field("ChineseSimplified", &C::ChineseSimplified);
  t.Field("ChineseTraditional", &C::ChineseTraditional);
  t.Field("Italian", &C::Italian);
  t.Field("Indonesian", &C::Indonesian);
  t.Field("Norwien", &C::Norwien);
  t.Field("Thai", &C::Thai);
  t.Field("Ukranian", &C::Ukranian);
}

}  // namespace game
