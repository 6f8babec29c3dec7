#include "game/missions/PointCollision.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PointCollision> PointCollision::Instance;

KESTREL_STATICS(PointCollision) {
  PointCollision::Instance = nullptr;
}

void PointCollision::Tick() {}

KESTREL_COMPONENT(PointCollision, Behaviour) {
}

}  // namespace game
