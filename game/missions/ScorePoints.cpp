#include "game/missions/ScorePoints.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<ScorePoints> ScorePoints::Instance;

KESTREL_STATICS(ScorePoints) {
  ScorePoints::Instance = nullptr;
}

void ScorePoints::Awake() { Instance = this; }

KESTREL_COMPONENT(ScorePoints, Behaviour) {
  t.Field("HeadShoots", &ScorePoints::HeadShoots);
  t.Field("PointsText", &ScorePoints::PointsText);
}

}  // namespace game
