#include "game/ai/AirborneLogic.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(AirborneLogic, Behaviour) {
  t.Field("ReachTarget", &AirborneLogic::ReachTarget);
}

}  // namespace game
