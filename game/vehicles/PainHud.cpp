/*
 * Turns a pointer object toward its target at a limited angular speed, and shows or hides it
 * through the main colour of its children's materials. Start makes it clear; the first Update that
 * finds a target makes it visible and schedules the hiding.
 */
#include "game/vehicles/PainHud.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"

namespace game {

engine::Ref<PainHud> PainHud::Instance;

KESTREL_STATICS(PainHud) { PainHud::Instance = nullptr; }

namespace {

constexpr float kFlashSeconds = 1;

// Turns the direction `from` toward `to` by at most `maxRadians`.
engine::Vector3 TurnToward(const engine::Vector3& from, const engine::Vector3& to, float maxRadians) {
  const engine::Vector3 a = engine::Normalized(from);
  const engine::Vector3 b = engine::Normalized(to);
  // A target at the pointer's own position gives no direction, so the present heading is kept.
  if (b == engine::Vector3{0, 0, 0}) return a;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  // Within one step of the target the target direction itself is returned, so the pointer cannot
  // overshoot. At speed 15 and a 0.02 s frame one step is 0.3 radians.
  if (angle <= maxRadians || angle < 1e-6f) return b;
  engine::Vector3 axis = engine::Cross(a, b);
  // Opposite directions have no usable cross product, so a fixed axis stands in. Right replaces up
  // for a nearly vertical heading, which a turn about up would hardly move.
  if (glm::length(axis) < 1e-6f) axis = std::abs(a.y) < 0.99f ? engine::Vec3::up : engine::Vec3::right;
  return engine::Normalized(glm::angleAxis(maxRadians, engine::Normalized(axis)) * a);
}

}  // namespace

void PainHud::Start() {
  Instance = this;
  Tint({0, 0, 0, 0});
}

void PainHud::Update() {
  if (!targetTransform) return;
  const engine::Vector3 toTarget = targetTransform->position() - transform()->position();
  const engine::Vector3 look = TurnToward(transform()->forward(), toTarget, speed * engine::Time::deltaTime);
  transform()->SetRotation(engine::LookRotation(look));
  engine::Vector3 euler = transform()->eulerAngles();
  euler.z = 0;
  transform()->SetEulerAngles(euler);
  if (OnlyOnce) {
    Visible();
    Invoke("InVisible", kFlashSeconds);
    // InVisible returns early while this flag is true, so it must be cleared before the delayed
    // call arrives.
    OnlyOnce = false;
  }
}

void PainHud::Visible() { Tint({0, 0, 0, 1}); }  // opaque black

void PainHud::InVisible() {
  if (OnlyOnce) return;
  Tint({0, 0, 0, 0});
}

void PainHud::Tint(const engine::Color& color) {
  for (const auto& child : Child) {
    if (!child) continue;
    if (auto* renderer = child->GetComponent<engine::Renderer>()) renderer->material()->SetMainColor(color);
  }
}

KESTREL_COMPONENT(PainHud, Behaviour) {
  t.Field("targetTransform", &PainHud::targetTransform);
  t.Field("speed", &PainHud::speed);
  t.Field("Child", &PainHud::Child);
  t.Field("OnlyOnce", &PainHud::OnlyOnce);
  t.Method("Visible", &PainHud::Visible);
  t.Method("InVisible", &PainHud::InVisible);
}

}  // namespace game
