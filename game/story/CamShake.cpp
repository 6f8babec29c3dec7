#include "game/story/CamShake.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<CamShake> CamShake::instance;

KESTREL_STATICS(CamShake) { CamShake::instance = nullptr; }

void CamShake::Awake() { instance = this; }

void CamShake::shake(int DataNum) {
  if (CamShake* c = instance.get()) c->StartShake(DataNum);
}

void CamShake::StartShake(int DataNum) {
  lastPreset = DataNum;
  ++shakesStarted;
}

KESTREL_COMPONENT(CamShake, Behaviour) {}

}  // namespace game
