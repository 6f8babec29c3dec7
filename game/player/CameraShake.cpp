#include "game/player/CameraShake.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<CameraShake> CameraShake::Instance;

KESTREL_STATICS(CameraShake) { CameraShake::Instance = nullptr; }

void CameraShake::Awake() { Instance = this; }

KESTREL_COMPONENT(CameraShake, Behaviour) { t.Field("DisableCameraShake", &CameraShake::DisableCameraShake); }

}  // namespace game
