/*
 * Moves the fill of the image on its own object by speed times the frame time, held between 0 and
 * 1. TurretFiring reaches it through Instance, reads the fill before a shot, drains it once per
 * shot and refills it on frames when the gun is idle. While the button is held between two shots,
 * the fill stands still.
 */
#include "game/vehicles/gun/CoolDownImageMachineGun.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace game {

engine::Ref<CoolDownImageMachineGun> CoolDownImageMachineGun::Instance;

KESTREL_STATICS(CoolDownImageMachineGun) { CoolDownImageMachineGun::Instance = nullptr; }

void CoolDownImageMachineGun::Start() {
  cooldownimage = GetComponent<engine::Image>();
  Instance = this;
}

// With speed 0.5 and a frame of 0.02 seconds, one call takes 0.01 off.
void CoolDownImageMachineGun::UnFillImage() {
  engine::Image& image = *cooldownimage;
  image.SetFillAmount(std::max(0.0f, image.fillAmount() - speed * engine::Time::deltaTime));
}

void CoolDownImageMachineGun::FillImage() {
  engine::Image& image = *cooldownimage;
  image.SetFillAmount(std::min(1.0f, image.fillAmount() + speed * engine::Time::deltaTime));
}

KESTREL_COMPONENT(CoolDownImageMachineGun, Behaviour) {
  t.Field("cooldownimage", &CoolDownImageMachineGun::cooldownimage);
  t.Field("speed", &CoolDownImageMachineGun::speed);
  t.Field("OnlyOnce", &CoolDownImageMachineGun::OnlyOnce);
  t.Method("UnFillImage", &CoolDownImageMachineGun::UnFillImage);
  t.Method("FillImage", &CoolDownImageMachineGun::FillImage);
}

}  // namespace game
