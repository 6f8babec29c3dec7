#include "game/missions/ModelDestroy.h"

#include "engine/scene/Reflection.h"

namespace game {

void ModelDestroy::DestroyModel() {}

KESTREL_COMPONENT(ModelDestroy, Behaviour) {
  t.Field("Tanker", &ModelDestroy::Tanker);
  t.Field("Cursor_ChangeColor", &ModelDestroy::Cursor_ChangeColor);
  t.Field("PlayerSpeak_WhenFPSPlayerAim", &ModelDestroy::PlayerSpeak_WhenFPSPlayerAim);
  t.Field("PlayerSpeak_FPS", &ModelDestroy::PlayerSpeak_FPS);
  t.Method("DestroyModel", &ModelDestroy::DestroyModel);
}

}  // namespace game
