/*
 * Reveals the panel's two buttons by separate triggers: a one-second timer for the back button,
 * the scrollbar's position for the link. Start also adjusts the policy label for three languages.
 */
#include "game/frontend/PrivacyLinkActive.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

void PrivacyLinkActive::Start() {
  const std::string language = engine::PlayerPrefs::GetString("Language");
  // These three languages keep the label's set font size instead of having it shrunk or grown to
  // fit.
  if (language == "Japanese" || language == "ChineseSimplified" || language == "ChineseTraditional") {
    if (auto* label = FullText->GetComponent<engine::Text>()) label->resizeTextForBestFit = false;
  }
  Invoke("ShowBackButton", 1.0f);
}

void PrivacyLinkActive::ShowBackButton() { BackButtonObj->SetActive(true); }

void PrivacyLinkActive::Update() {
  // Nothing here hides the link again, so it stays after scrolling back up.
  if (scrollbarObj->value() <= 0.3f) PrivacyFullLinkButtonObj->SetActive(true);
}

KESTREL_COMPONENT(PrivacyLinkActive, Behaviour) {
  t.Field("scrollbarObj", &PrivacyLinkActive::scrollbarObj);
  t.Field("PrivacyFullLinkButtonObj", &PrivacyLinkActive::PrivacyFullLinkButtonObj);
  t.Field("BackButtonObj", &PrivacyLinkActive::BackButtonObj);
  t.Field("FullText", &PrivacyLinkActive::FullText);
  t.Method("ShowBackButton", &PrivacyLinkActive::ShowBackButton);
}

}  // namespace game
