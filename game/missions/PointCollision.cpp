#include "game/missions/PointCollision.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PointCollision> PointCollision::Instance;

KESTREL_STATICS(PointCollision) {
  PointCollision::Instance = nullptr;
}

void PointCollision::Tick() {}
void PointCollision::BulletHitObjective() {}
void PointCollision::MainFunctionality(engine::GameObject* /*col*/) {}
void PointCollision::NextObjAfterTimeBomb() {}

KESTREL_COMPONENT(PointCollision, Behaviour) {
  t.Method("BulletHitObjective", &PointCollision::BulletHitObjective);
  t.Method("NextObjAfterTimeBomb", &PointCollision::NextObjAfterTimeBomb);
}

}  // namespace game
