#include "game/core/TempAudioTimer.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(TempAudioTimer, Behaviour) {
  t.Field("aSource", &TempAudioTimer::aSource);
  t.Method("DeactivateTimer", &TempAudioTimer::DeactivateTimer);
}

void TempAudioTimer::Awake() { obj = gameObject(); }

engine::Sequence TempAudioTimer::DeactivateTimer() {
  const int run = ++run_;
  if (aSource && aSource->clip) {
    co_await engine::Wait(aSource->clip->length);
    // A newer sound on this copy owns the switch-off now.
    if (run == run_ && obj) obj->SetActive(false);
  } else {
    co_await engine::NextFrame();
  }
}

}  // namespace game
