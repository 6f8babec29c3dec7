#include "game/vehicles/KrellCamera.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<KrellCamera> KrellCamera::Instance;

KESTREL_STATICS(KrellCamera) { KrellCamera::Instance = nullptr; }

void KrellCamera::Awake() {
  Instance = this;
  Inside_CheckCamCollision = false;
}

KESTREL_COMPONENT(KrellCamera, Behaviour) {
  t.Field("tank", &KrellCamera::tank);
  t.Field("Inside_CheckCamCollision", &KrellCamera::Inside_CheckCamCollision);
  t.Field("Destroyed", &KrellCamera::Destroyed);
}

}  // namespace game
