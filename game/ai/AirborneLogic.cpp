#include "game/ai/AirborneLogic.h"

#include "engine/scene/Reflection.h"

namespace game {

KESTREL_COMPONENT(AirborneLogic, Behaviour) {
  t.Field("moveSpeed", &AirborneLogic::moveSpeed);
  t.Field("current", &AirborneLogic::current);
  t.Field("target", &AirborneLogic::target);
  t.Field("ReachTarget", &AirborneLogic::ReachTarget);
}

}  // namespace game
