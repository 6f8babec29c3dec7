#include "game/ai/DogSigth.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ai/CharacterStats.h"

namespace game {

engine::Ref<DogSigth> DogSigth::Instance;
std::vector<engine::Ref<CharacterStats>> DogSigth::trackingTargets;

KESTREL_STATICS(DogSigth) {
  DogSigth::Instance = nullptr;
  DogSigth::trackingTargets.clear();
}

void DogSigth::Tick() {}

KESTREL_COMPONENT(DogSigth, Behaviour) {
  t.Field("DogTarget", &DogSigth::DogTarget);
  t.Field("DogSlowMoo", &DogSigth::DogSlowMoo);
}

}  // namespace game
