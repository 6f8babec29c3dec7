#pragma once
// A soldier's reaction to points of interest; nothing calls it and it does nothing yet.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ai/POI_Base.h"

namespace game {

class EnemyAI;

class PointsOfInterestBehavior : public engine::Behaviour {
 public:
  engine::Ref<EnemyAI> enAI_main;

  void Init();
  void POIBehavior() {}
  void POIBehavior(POI_Base::POIType /*type*/, POI_Base* /*poi*/) {}
};

}  // namespace game
