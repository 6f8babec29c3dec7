/*
 * Holds the shared action camera reference, empties it with the statics, and gives its look-at
 * hook a body that does nothing.
 */
#include "game/sniper/QB_SniperKit.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<ActionCamera> QB_SniperKit::ActionCam;

KESTREL_STATICS(QB_SniperKit) { QB_SniperKit::ActionCam = nullptr; }

void ActionCamera::ObjectLookAt(engine::GameObject* /*target*/) {}

KESTREL_COMPONENT(ActionCamera, Behaviour) {}

}  // namespace game
