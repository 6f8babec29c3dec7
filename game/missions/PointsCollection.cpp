/*
 * Publishes the level's point chain through statics: Start() names this object as the current
 * chain, puts the cursor back to 0 and takes the first point as Object, which stays unchanged when
 * Points is empty.
 */
#include "game/missions/PointsCollection.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<PointsCollection> PointsCollection::Instance;
int PointsCollection::Index = 0;
engine::Ref<engine::GameObject> PointsCollection::Object;

KESTREL_STATICS(PointsCollection) {
  PointsCollection::Instance = nullptr;
  PointsCollection::Index = 0;
  PointsCollection::Object = nullptr;
}

void PointsCollection::Start() {
  Instance = this;
  Index = 0;
  if (!Points.empty()) Object = Points.front();
}

KESTREL_COMPONENT(PointsCollection, Behaviour) {
  t.Field("Points", &PointsCollection::Points);
}

}  // namespace game
