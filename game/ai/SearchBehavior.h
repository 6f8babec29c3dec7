#pragma once
// A soldier's search: either the hiding spots around it or a round of random points near it, and
// the approach to a last known target location or a body. Nothing calls it yet.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EnemyAI;
class CharacterStats;

class SearchBehavior : public engine::Behaviour {
 public:
  bool decideBehavior = false;
  float decideBehaviorThreshold = 5;
  std::vector<engine::Ref<engine::Transform>> possibleHidingPlaces;
  std::vector<engine::Vector3> positionsAroundUnit;
  bool getPossibleHidingPositions = false;
  bool populateListofPositions = false;
  bool searchAtPositions = false;
  bool createSearchPositions = false;
  int indexSearchPositions = 0;
  bool searchHidingSpots = false;
  engine::Ref<engine::Transform> targetHidingSpot;
  engine::Ref<EnemyAI> enAI_main;
  float delayTillNewBehaviour = 3;
  float _timerTillNewBehaviour = 0;
  engine::Ref<CharacterStats> curBody;
  engine::Vector3 targetLocation{0, 0, 0};
  int searchPhase = 0;

  void Init();
  // One step of the search.
  void SearchBehaviour();
  // One step of the approach to `targetLocation`, or to `curBody` when there is one.
  void SearchTargetLocationOrBody();

 private:
  void SearchHidingSpots();
  void SearchPositions();
  void BuildSearchPositions();
  void DropDecision();
};

}  // namespace game
