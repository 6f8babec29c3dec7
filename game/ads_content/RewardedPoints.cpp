/*
 * Each enabling plays the first tween found on the object or its children, if there is one, and
 * schedules the hiding.
 */
#include "game/ads_content/RewardedPoints.h"

#include "engine/packages/tween/TweenAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

void RewardedPoints::OnEnable() {
  if (auto* tween = GetComponentInChildren<engine::TweenAnimation>()) tween->Play();
  Invoke("Deactive", 1.2f);
}

void RewardedPoints::Deactive() { gameObject()->SetActive(false); }

// Invoke asks for "Deactive" by string, so this registered name must match it.
KESTREL_COMPONENT(RewardedPoints, Behaviour) { t.Method("Deactive", &RewardedPoints::Deactive); }

}  // namespace game
