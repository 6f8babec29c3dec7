#pragma once
// Patrol along waypoints and the decay of the alert level.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class EnemyAI;

// One stop of a patrol (or of an alert routine), set in the editor.
struct WaypointsBase {
  engine::Ref<engine::Transform> targetDestination;
  float waitTime = 0;
  bool lookTowards = false;  // turn toward targetToLookTo on arrival
  engine::Ref<engine::Transform> targetToLookTo;
  float speedToLook = 0;  // turn rate; below 0.1 the soldier turns at 2
  bool overrideAnimation = false;  // run the named actions on arrival
  std::vector<std::string> animationRoutines;  // actions of the soldier's CharacterStats
  bool stopList = false;  // the patrol ends here
};

class CommonBehavior : public engine::Behaviour {
 public:
  engine::Ref<EnemyAI> enAI_main;
  bool _initCheck = false;  // the current waypoint's options have been read
  bool _lookAtTarget = false;
  bool _overrideAnimation = false;
  engine::Quaternion targetRot{1, 0, 0, 0};
  int indexWaypoint = 0;
  std::vector<WaypointsBase> waypoints;
  bool circularList = false;
  bool descendingList = false;  // walking the list backwards
  float _waitTime = 0;

  void Init(EnemyAI* ai);
  void PatrolBehaviour();
  // At a waypoint, every step while there; listCase 0 also waits and moves on to the next one.
  void CheckWaypoint(const WaypointsBase& wp, int listCase);
  void WaitTimerForEachWP(const WaypointsBase& wp, const std::vector<WaypointsBase>& listOfWp);
  // Bound by scenes that want the alert to wear off; the state machine never calls it.
  void DecreaseAlertLevels();

 private:
  int NextIndex(int count);
};

}  // namespace game
