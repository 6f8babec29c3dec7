#include "game/player/InputControl.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/player/FPSPlayer.h"

namespace game {

engine::Ref<InputControl> InputControl::Instance;

KESTREL_STATICS(InputControl) { InputControl::Instance = nullptr; }

void InputControl::Init() {
  FPSPlayerComponent = GetComponent<FPSPlayer>();
  ActiveInput = true;
  Instance = this;
}

void InputControl::Tick() {}

void InputControl::Unzoom() {}

KESTREL_COMPONENT(InputControl, Behaviour) {
  t.Field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
  t.Field("fireHold", &InputControl::fireHold);
  t.Field("firePress", &InputControl::firePress);
  t.Field("sprintHold", &InputControl::sprintHold);
  t.Field("zoomHold", &InputControl::zoomHold);
  t.Field("zoomPress", &InputControl::zoomPress);
  t.Field("ActiveInput", &InputControl::ActiveInput);
}

}  // namespace game
