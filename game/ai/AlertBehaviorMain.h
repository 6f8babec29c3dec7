#pragma once
// An alert routine a scene can run on a soldier: turn to the point of interest, then hand over to
// a named state operation; and a list of extra stops to walk while alerted. The state machine
// itself never starts it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ai/CommonBehavior.h"

namespace game {

class EnemyAI;

class AlertBehaviorMain : public engine::Behaviour {
 public:
  int indexBehaviour = 0;
  std::vector<WaypointsBase> onAlertExtraBehaviours;
  engine::Quaternion targetRot{1, 0, 0, 0};
  bool lookAtPOI = false;  // the soldier faces the point of interest
  bool initAlert = false;
  float delayTillNewBehaviour = 3;
  float _timerTillNewBehaviour = 0;
  std::vector<std::string> alertLogic;  // state operations of the soldier's EnemyAI
  engine::Ref<EnemyAI> enAI_main;

  void Init(EnemyAI* ai);
  void AlertBehaviourMain();
  void OnAlertExtraBehaviours();
};

}  // namespace game
