#include "game/ai/LineFade.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/ai/EnemiesManager.h"
#include "game/core/OrnObjectPool.h"

namespace game::Tracerline {

namespace {

constexpr int kTurretTrailEntry = 21;

// Alpha moves toward 0 by the fraction dt x speed of what is left; both ends of the line follow.
// A trail without a line only fades its colour: the scheduler's loop must not fail on it.
void FadeStep(engine::Color& color, float speed, engine::LineRenderer* line) {
  color.a += (0 - color.a) * std::clamp(engine::Time::deltaTime * speed, 0.0f, 1.0f);
  if (!line) return;
  line->startColor = color;
  line->endColor = color;
}

void Restart(engine::Behaviour& trail, engine::Color& color, engine::Ref<engine::LineRenderer>& lr, float showFor) {
  color.a = 1;
  trail.gameObject()->SetActive(true);
  lr = trail.GetComponent<engine::LineRenderer>();
  trail.CancelInvoke("DeactiveObj");
  trail.Invoke("DeactiveObj", showFor);
}

}  // namespace

void LineFade::OnEnable() {
  Restart(*this, color, lr, SniperBullet ? 5.0f : 2.0f);
  // Re-enabled without going back to the pool (its object switched off and on): listed once only,
  // or the list grows and every trail fades slower.
  std::vector<engine::Ref<LineFade>>& trails = EnemiesManager::Instance->BulletTrails;
  if (std::none_of(trails.begin(), trails.end(), [this](const engine::Ref<LineFade>& t) { return t.raw() == this; }))
    trails.emplace_back(this);
}

void LineFade::Tick() { FadeStep(color, speed, lr.get()); }

void LineFade::DeactiveObj() {
  const int entry = Index == 20 || Index == 0 ? Index : kTurretTrailEntry;
  OrnObjectPool::instance->RecyclePooledObj(entry, gameObject());
  EnemiesManager::Instance->RemoveThisTrail(this);
}

void LineFade2::OnEnable() { Restart(*this, color, lr, 2.0f); }

void LineFade2::Update() { FadeStep(color, speed, lr.get()); }

void LineFade2::DeactiveObj() { OrnObjectPool::instance->RecyclePooledObj(kTurretTrailEntry, gameObject()); }

KESTREL_COMPONENT_AS(LineFade, "Tracerline.LineFade", Behaviour) {
  t.Field("color", &LineFade::color);
  t.Field("speed", &LineFade::speed);
  t.Field("lr", &LineFade::lr);
  t.Field("Index", &LineFade::Index);
  t.Field("SniperBullet", &LineFade::SniperBullet);
  t.Method("Tick", &LineFade::Tick);
  t.Method("DeactiveObj", &LineFade::DeactiveObj);
}

KESTREL_COMPONENT_AS(LineFade2, "Tracerline.LineFade2", Behaviour) {
  t.Field("color", &LineFade2::color);
  t.Field("speed", &LineFade2::speed);
  t.Field("lr", &LineFade2::lr);
  t.Method("DeactiveObj", &LineFade2::DeactiveObj);
}

}  // namespace game::Tracerline
