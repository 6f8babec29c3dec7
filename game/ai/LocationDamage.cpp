#include "game/ai/LocationDamage.h"

#include "engine/scene/Reflection.h"
#include "game/ai/AIR.h"

namespace game {

KESTREL_COMPONENT(LocationDamage, Behaviour) {
  t.Field("AIComponent", &LocationDamage::AIComponent);
}

}  // namespace game
