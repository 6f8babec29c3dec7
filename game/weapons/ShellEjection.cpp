#include "game/weapons/ShellEjection.h"

#include "engine/scene/Reflection.h"

namespace game {

void ShellEjection::Tick() {}

KESTREL_COMPONENT(ShellEjection, Behaviour) {
}

}  // namespace game
