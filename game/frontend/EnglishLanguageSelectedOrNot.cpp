/*
 * Reads the current language once, at start, and disables the text component on its object unless
 * it is exactly "English".
 */
#include "game/frontend/EnglishLanguageSelectedOrNot.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"

namespace game {

void EnglishLanguageSelectedOrNot::Start() {
  if (Localize::currentLanguage == "English") return;
  if (auto* label = GetComponent<engine::Text>()) label->SetEnabled(false);
}

KESTREL_COMPONENT(EnglishLanguageSelectedOrNot, Behaviour) {}

}  // namespace game
