/*
 * Turns an arrow to the bearing of a stored target in the player's local space, and hides it by a
 * delayed call. PointArrow shows the arrow, stores the target and schedules the hide; Tick then
 * works the angle out again on each call, as player and target may both move. Hiding leaves Target
 * set, so Tick goes on turning the hidden arrow.
 */
#include "game/player/PainDirectionIndicator.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PainDirectionIndicator> PainDirectionIndicator::Instance;

KESTREL_STATICS(PainDirectionIndicator) {
  PainDirectionIndicator::Instance = nullptr;
}

void PainDirectionIndicator::Init() { Instance = this; }

void PainDirectionIndicator::Tick() {
  // Without the arrow or the player there is nothing to turn; the dispatcher's other ticks go on.
  if (!Target || !Player || !arrow) return;
  const engine::Vector3 p = Player->InverseTransformPoint(Target->transform()->position());
  // atan2(x, z) is 0 for a target straight ahead and 90 for one at local (1, 0, 0), which give z
  // angles of 180 and 270.
  arrow->SetLocalEulerAngles({0, 180, std::atan2(p.x, p.z) * engine::Mathf::Rad2Deg + 180});
}

void PainDirectionIndicator::PointArrow(engine::GameObject* obj) {
  if (arrow) arrow->gameObject()->SetActive(true);
  Target = obj;
  DeactiveArrow();
}

void PainDirectionIndicator::DeactiveArrow() { Invoke("deactiveArrow", 2.0f); }

void PainDirectionIndicator::CancelInvokeArrow() { CancelInvoke("deactiveArrow"); }

void PainDirectionIndicator::deactiveArrow() {
  if (arrow) arrow->gameObject()->SetActive(false);
}

KESTREL_COMPONENT(PainDirectionIndicator, Behaviour) {
  t.Field("arrow", &PainDirectionIndicator::arrow);
  t.Field("Player", &PainDirectionIndicator::Player);
  t.Field("Target", &PainDirectionIndicator::Target);
  t.Method("PointArrow", &PainDirectionIndicator::PointArrow);
  t.Method("DeactiveArrow", &PainDirectionIndicator::DeactiveArrow);
  t.Method("CancelInvokeArrow", &PainDirectionIndicator::CancelInvokeArrow);
  t.Method("deactiveArrow", &PainDirectionIndicator::deactiveArrow);
}

}  // namespace game
