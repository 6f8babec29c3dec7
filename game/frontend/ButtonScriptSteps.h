#pragma once
// Small steps the button script's handlers share: the click sound, guarded advert calls, showing
// objects, the HUD's alpha, label colours, toggles and clips, and store addresses.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "game/ads_content/AdsManager_Mediation.h"

namespace engine {
class Toggle;
}

namespace game::bscript {

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// The menu scenes hold the sound service; a missing one ends the handler.
void Click();
void ClickIfPresent();

// Advert calls never stop a button's own steps.
template <class F>
void AdvertCall(F&& call) {
  if (!AdsManager_Mediation::Instance) return;
  try {
    call(*AdsManager_Mediation::Instance);
  } catch (const std::exception&) {
  }
}

void HideMediumRectangle();
void ShowMediumRectangle();
void Show(const engine::Ref<engine::GameObject>& obj, bool shown = true);
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objs, bool shown);
// The level's HUD, when this is a level scene.
void SetHudAlpha(float alpha);
void ColourLabel(const engine::Ref<engine::GameObject>& button, const engine::Color& colour);
engine::Toggle* ToggleOf(const engine::Ref<engine::GameObject>& obj);
// The toggle a handler reads; without one the handler ends there.
engine::Toggle& NeedToggle(const engine::Ref<engine::GameObject>& obj, const char* field);
void PlayClip(const engine::Ref<engine::GameObject>& panel, const std::string& clip);
float ClipLength(const engine::Ref<engine::GameObject>& panel, const std::string& clip);
void UnlockCursor();
// A query value with everything but the unreserved characters percent-encoded.
std::string EscapeQueryValue(const std::string& value);

}  // namespace game::bscript
