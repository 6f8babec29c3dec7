#include "game/ai/DogScript.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<DogScript> DogScript::Instance;

KESTREL_STATICS(DogScript) {
  DogScript::Instance = nullptr;
}

void DogScript::Awake() { Instance = this; }
void DogScript::Init() {}
void DogScript::Tick() {}

KESTREL_COMPONENT(DogScript, Behaviour) {
  t.Field("Target", &DogScript::Target);
}

}  // namespace game
