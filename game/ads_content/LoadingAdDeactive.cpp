/*
 * Counts `time` down by one per update and hides the object once it is negative: from 45, 46
 * updates count and the 47th hides.
 */
#include "game/ads_content/LoadingAdDeactive.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

void LoadingAdDeactive::Update() {
  if (!(time >= 0)) {
    gameObject()->SetActive(false);
  } else {
    time -= 1;
  }
}

KESTREL_COMPONENT(LoadingAdDeactive, Behaviour) { t.Field("time", &LoadingAdDeactive::time); }

}  // namespace game
