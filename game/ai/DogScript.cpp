#include "game/ai/DogScript.h"

#include "engine/scene/Reflection.h"

namespace game {

void DogScript::Init() {}
void DogScript::Tick() {}

KESTREL_COMPONENT(DogScript, Behaviour) {
}

}  // namespace game
