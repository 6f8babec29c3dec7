#include "game/ai/DogSigth.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<DogSigth> DogSigth::Instance;

KESTREL_STATICS(DogSigth) {
  DogSigth::Instance = nullptr;
}

void DogSigth::Tick() {}

KESTREL_COMPONENT(DogSigth, Behaviour) {
  t.Field("DogSlowMoo", &DogSigth::DogSlowMoo);
}

}  // namespace game
