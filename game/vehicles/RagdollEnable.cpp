/*
 * Registers the gunner's Killed flag and death call by name; the base call does nothing.
 */
#include "game/vehicles/RagdollEnable.h"

#include "engine/scene/Reflection.h"

namespace game {

void RagdollEnable::EnableRagdoll() {}

KESTREL_COMPONENT(RagdollEnable, Behaviour) {
  t.Field("Killed", &RagdollEnable::Killed);
  t.Method("EnableRagdoll", &RagdollEnable::EnableRagdoll);
}

}  // namespace game
