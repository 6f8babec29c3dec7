/*
 * Gives button handlers their shared steps, which differ in how they treat something absent.
 * Showing objects and colouring labels skip an unset object, advert calls and the HUD alpha skip
 * an absent manager, while NeedToggle throws to end the handler. No state is kept here; the steps
 * act on the service instances and on the objects passed in.
 */
#include "game/frontend/ButtonScriptSteps.h"

#include <cstdio>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Errors.h"
#include "engine/packages/touch_controls/TouchControls.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/SoundEffectsHelper.h"
#include "game/missions/TempGameManager.h"

namespace game::bscript {

using engine::GameObject;
using engine::Ref;
using Ads = AdsManager_Mediation;

void Click() { SoundEffectsHelper::Instance->ButtonClickSoundEffect(); }

void ClickIfPresent() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ButtonClickSoundEffect();
}

void HideMediumRectangle() {
  AdvertCall([](Ads& ads) { ads.HideBanner(Ads::BannerType::LargeBannerType); });
}

void ShowMediumRectangle() {
  AdvertCall([](Ads& ads) { ads.ShowBanner(Ads::BannerType::LargeBannerType, Ads::BannerPosition::Centered); });
}

void Show(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

void ShowAll(const std::vector<Ref<GameObject>>& objs, bool shown) {
  for (const auto& obj : objs) Show(obj, shown);
}

void SetHudAlpha(float alpha) {
  if (!TempGameManager::Instance) return;
  if (auto* group = TempGameManager::Instance->HUDCanvas->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void ColourLabel(const Ref<GameObject>& button, const engine::Color& colour) {
  // The label must sit on the first child, as no other child is looked at. The count is tested
  // first because GetChild(0) needs a child to return.
  if (!button || button->transform()->childCount() == 0) return;
  if (auto* label = button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) label->color = colour;
}

engine::Toggle* ToggleOf(const Ref<GameObject>& obj) { return obj ? obj->GetComponent<engine::Toggle>() : nullptr; }

// An unset object and an object without the component end in the same exception; the field name
// only serves its message.
engine::Toggle& NeedToggle(const Ref<GameObject>& obj, const char* field) {
  engine::Toggle* toggle = ToggleOf(obj);
  if (!toggle) throw engine::MissingReference(std::string("ButtonScript.") + field + " has no Toggle");
  return *toggle;
}

void PlayClip(const Ref<GameObject>& panel, const std::string& clip) {
  if (auto* animation = panel->GetComponent<engine::Animation>()) animation->Play(clip);
}

// Gives 0 when the panel has no Animation or the clip has no state. The panel itself must be set.
float ClipLength(const Ref<GameObject>& panel, const std::string& clip) {
  auto* animation = panel->GetComponent<engine::Animation>();
  engine::AnimationState* state = animation ? animation->GetState(clip) : nullptr;
  return state ? state->length() : 0.0f;
}

void UnlockCursor() { engine::touch::TouchControls::SetCursorLocked(false); }

std::string EscapeQueryValue(const std::string& value) {
  std::string out;
  // Bytes are read as unsigned, since a negative char would widen to a negative int and print more
  // than two hex digits. UTF-8 text is encoded byte by byte, so é becomes %C3%A9.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the terminator; a space (0x20) becomes %20.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace game::bscript
