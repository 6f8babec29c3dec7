/*
 * Wears health down to 0 and redraws the bar after each hit. At 0 it only raises Dead on
 * PlayerDead, whose own Update then runs the death.
 */
#include "game/vehicles/gun/GunnerHealth.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "game/vehicles/gun/PlayerDead.h"

namespace game {

void GunnerHealth::Start() {
  StartHealth();
  ShowBar();
}

// Taken on first use, as a hit may come before Start: 100 health less 30 then shows 0.7 rather
// than a full bar.
float GunnerHealth::StartHealth() {
  if (startHealth_ < 0) startHealth_ = health;
  return startHealth_;
}

void GunnerHealth::ApplyDamage(float damage) {
  StartHealth();
  if (dead_) return;
  health = std::max(0.0f, health - damage);
  ShowBar();
  if (health > 0) return;
  dead_ = true;
  if (PlayerDead* death = Gunner.get()) death->Dead = true;
}

void GunnerHealth::ShowBar() {
  engine::Image* bar = HealthBar.get();
  if (!bar) return;
  const float start = StartHealth();
  bar->SetFillAmount(start > 0 ? health / start : 0);
}

KESTREL_COMPONENT(GunnerHealth, Behaviour) {
  t.Field("health", &GunnerHealth::health);
  t.Field("HealthBar", &GunnerHealth::HealthBar);
  t.Field("Gunner", &GunnerHealth::Gunner);
  t.Method("ApplyDamage", &GunnerHealth::ApplyDamage);
}

}  // namespace game
