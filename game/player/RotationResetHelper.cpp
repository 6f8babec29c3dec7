/*
 * Lets one delayed write of the local angles wait at a time, keeping the coroutine's handle for
 * the next request.
 */
#include "game/player/RotationResetHelper.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

void RotationResetHelper::StartResetTimer(float delay, engine::Vector3 originalRotation) {
  // Without the stop, the older delay would still run out and write its own angles.
  if (resetTasklet && !resetTasklet->done()) StopCoroutine(resetTasklet);
  resetTasklet = StartCoroutine(ResetAfterDelay(delay, originalRotation));
}

engine::Sequence RotationResetHelper::ResetAfterDelay(float delay, engine::Vector3 originalRotation) {
  co_await engine::Wait(delay);
  transform()->SetLocalEulerAngles(originalRotation);
}

KESTREL_COMPONENT(RotationResetHelper, Behaviour) {}

}  // namespace game
