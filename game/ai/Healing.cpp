#include "game/ai/Healing.h"

#include "engine/scene/Reflection.h"

namespace game {

void Healing::HealingProcess() {}

KESTREL_COMPONENT(Healing, Behaviour) {
  t.Method("HealingProcess", &Healing::HealingProcess);
}

}  // namespace game
