#include "game/missions/HackSystem.h"

#include "engine/scene/Reflection.h"

namespace game {

void HackSystem::Hacking() {}

KESTREL_COMPONENT(HackSystem, Behaviour) {
  t.Method("Hacking", &HackSystem::Hacking);
}

}  // namespace game
