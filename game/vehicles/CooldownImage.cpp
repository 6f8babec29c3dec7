/*
 * Shares the coolingdown flag with FireScript: while the flag is up, Update raises the fill, and
 * FillImage drops the flag at 1. The next update then sees the flag down and runs the reset.
 */
#include "game/vehicles/CooldownImage.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/vehicles/FireScript.h"

namespace game {

engine::Ref<CooldownImage> CooldownImage::Instance;

KESTREL_STATICS(CooldownImage) { CooldownImage::Instance = nullptr; }

void CooldownImage::Start() {
  Instance = this;
  cooldownimage = GetComponent<engine::Image>();
}

void CooldownImage::Update() {
  if (!FireScript::Instance) return;
  if (FireScript::Instance->coolingdown) {
    FillImage();
    // Remembers that a cool-down was seen, so the reset and pulse run once after it and not on
    // every idle frame.
    OnlyOnce = true;
  } else if (OnlyOnce) {
    ZeroImageFill();
    engine::Transform* parent = transform()->parent();
    // The pulse is optional: without a parent or an Animator on it, the gauge is still emptied.
    if (auto* pulse = parent ? parent->GetComponent<engine::Animator>() : nullptr) pulse->Play("Scaling");
    OnlyOnce = false;
  }
}

void CooldownImage::FillImage() {
  // At speed 0.5 an empty gauge takes two seconds to fill.
  cooldownimage->SetFillAmount(cooldownimage->fillAmount() + speed * engine::Time::deltaTime);
  if (cooldownimage->fillAmount() >= 1) FireScript::Instance->coolingdown = false;
}

void CooldownImage::ZeroImageFill() { cooldownimage->SetFillAmount(0); }

KESTREL_COMPONENT(CooldownImage, Behaviour) {
  t.Field("cooldownimage", &CooldownImage::cooldownimage);
  t.Field("speed", &CooldownImage::speed);
  t.Field("OnlyOnce", &CooldownImage::OnlyOnce);
  t.Method("FillImage", &CooldownImage::FillImage);
  t.Method("ZeroImageFill", &CooldownImage::ZeroImageFill);
}

}  // namespace game
