/*
 * Drives two separate searches that share one timer. SearchBehaviour draws between hiding spots
 * and random points around the unit, then advances the chosen one a little on each call until
 * DropDecision clears the choice. SearchTargetLocationOrBody instead steps through searchPhase:
 * look, walk there, wait, return to normal. Both expect a call per frame, as they add deltaTime
 * themselves, and need Init to have set enAI_main.
 */
#include "game/ai/SearchBehavior.h"

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "game/ai/HidingSpot.h"
#include "game/ai/POI_Unconsious.h"

namespace game {

namespace {
constexpr float kHidingSpotRange = 20;
constexpr float kSearchArrivalDistance = 2;
constexpr float kMeshSearchDistance = 5;
constexpr int kMinPoints = 4;        // 4..9 points a round
constexpr int kMaxPointsExcl = 10;
constexpr int kOffsetMin = -10;      // whole metres -10..9 on each horizontal axis
constexpr int kOffsetMaxExcl = 10;

// A draw of 0..10 below the threshold.
bool DrawBelow(float threshold) { return static_cast<float>(engine::Random::Range(0, 11)) < threshold; }
}  // namespace

void SearchBehavior::Init() { enAI_main = GetComponent<EnemyAI>(); }

// Ends the current choice and zeroes the timer but keeps the built points and their index, so a
// later position search can resume on them.
void SearchBehavior::DropDecision() {
  decideBehavior = false;
  searchAtPositions = false;
  searchHidingSpots = false;
  _timerTillNewBehaviour = 0;
}

void SearchBehavior::SearchBehaviour() {
  if (!decideBehavior) {
    // The threshold sets the odds: at 5 the draws 0 to 4 out of 0 to 10 choose positions, which is
    // 5 in 11.
    if (DrawBelow(decideBehaviorThreshold)) searchAtPositions = true;
    else searchHidingSpots = true;
    decideBehavior = true;
    // The deciding call does not move the unit; the search itself starts on the next call.
    return;
  }
  if (searchHidingSpots) SearchHidingSpots();
  else if (searchAtPositions) SearchPositions();
}

void SearchBehavior::SearchHidingSpots() {
  EnemyAI& ai = *enAI_main;
  const engine::Vector3 here = ai.transform()->position();
  // The physics query runs only while the list is empty, so the spots found serve the whole
  // search.
  if (possibleHidingPlaces.empty()) {
    engine::QueryBuffer<engine::Ref<engine::Collider>> nearby;
    engine::Physics::OverlapSphereNonAlloc(here, kHidingSpotRange, nearby.list());
    for (const engine::Ref<engine::Collider>& c : nearby.list()) {
      if (c && c->GetComponent<HidingSpot>()) possibleHidingPlaces.emplace_back(c->transform());
    }
    if (possibleHidingPlaces.empty()) {
      // With no spot in range the unit switches to positions without a new draw, as decideBehavior
      // stays set.
      searchHidingSpots = false;
      searchAtPositions = true;
      return;
    }
  }
  if (!targetHidingSpot) {
    // The upper bound is exclusive: three spots give an index of 0 to 2.
    const int pick = engine::Random::Range(0, static_cast<int>(possibleHidingPlaces.size()));
    targetHidingSpot = possibleHidingPlaces.at(static_cast<size_t>(pick));
  }
  const engine::Vector3 spot = targetHidingSpot->position();
  ai.charStats->MoveToPosition(spot);
  if (engine::Distance(here, spot) >= kSearchArrivalDistance) return;
  // Time counts only on calls where the unit is within arrival distance, so the walk does not use
  // up the wait.
  _timerTillNewBehaviour += engine::Time::deltaTime;
  if (_timerTillNewBehaviour <= delayTillNewBehaviour) return;
  targetHidingSpot = nullptr;
  // Emptied so that the next hiding-spot search queries around wherever the unit stands then.
  possibleHidingPlaces.clear();
  DropDecision();
}

void SearchBehavior::BuildSearchPositions() {
  const engine::Vector3 here = enAI_main->transform()->position();
  positionsAroundUnit.clear();
  const int count = engine::Random::Range(kMinPoints, kMaxPointsExcl);
  for (int i = 0; i < count; ++i) {
    const float dx = static_cast<float>(engine::Random::Range(kOffsetMin, kOffsetMaxExcl));
    const float dz = static_cast<float>(engine::Random::Range(kOffsetMin, kOffsetMaxExcl));
    engine::NavMeshHit hit;
    // Each offset point is moved onto the nav mesh or dropped: from (20, 0, 30), offsets -10 and 9
    // try (10, 0, 39). The list can therefore be shorter than count, or empty.
    if (engine::NavMesh::SamplePosition(here + engine::Vector3(dx, 0, dz), hit, kMeshSearchDistance,
                                        engine::NavMesh::AllAreas))
      positionsAroundUnit.push_back(hit.position);
  }
  indexSearchPositions = 0;
  // Despite its name, true means the points are already built; SearchPositions builds only while
  // it is false.
  createSearchPositions = true;
  populateListofPositions = true;
}

void SearchBehavior::SearchPositions() {
  if (!createSearchPositions) BuildSearchPositions();
  // No walkable ground around the unit: decide again rather than walk to nothing.
  if (positionsAroundUnit.empty()) {
    createSearchPositions = false;
    DropDecision();
    return;
  }
  EnemyAI& ai = *enAI_main;
  // The index is also a reflected field, so it may not fit the current list; the empty list was
  // ruled out above.
  if (indexSearchPositions < 0 || indexSearchPositions >= static_cast<int>(positionsAroundUnit.size()))
    indexSearchPositions = 0;
  const engine::Vector3 point = positionsAroundUnit[static_cast<size_t>(indexSearchPositions)];
  ai.charStats->MoveToPosition(point);
  if (engine::Distance(ai.transform()->position(), point) >= kSearchArrivalDistance) return;
  // A timer of exactly 0 marks the first call at this point, so the draw to carry on is made on
  // arrival and not on every frame of the wait. At a threshold of 8, draws of 8, 9 and 10 end the
  // search.
  if (_timerTillNewBehaviour == 0 && !DrawBelow(decideBehaviorThreshold)) {
    DropDecision();
    return;
  }
  _timerTillNewBehaviour += engine::Time::deltaTime;
  if (_timerTillNewBehaviour <= delayTillNewBehaviour) return;
  _timerTillNewBehaviour = 0;
  // Wraps around, so of four points index 3 leads back to 0; the round repeats until a draw fails.
  indexSearchPositions = (indexSearchPositions + 1) % static_cast<int>(positionsAroundUnit.size());
}

void SearchBehavior::SearchTargetLocationOrBody() {
  EnemyAI& ai = *enAI_main;
  CharacterStats& stats = *ai.charStats;
  // Read anew on each call, so a body that moves is followed. A set curBody needs its
  // enableOnUnconsious marker, whose position is used.
  const engine::Vector3 target = curBody ? curBody->enableOnUnconsious->transform()->position() : targetLocation;
  _timerTillNewBehaviour += engine::Time::deltaTime;
  switch (searchPhase) {
    case 0:
      ai.LookAtTarget(target);
      stats.StopMoving();
      if (_timerTillNewBehaviour > delayTillNewBehaviour) searchPhase = 1;
      break;
    case 1:
      stats.MoveToPosition(target);
      // The timer is not reset on leaving phase 0, so the delay has normally passed already and
      // arrival alone ends the walk.
      if (engine::Distance(ai.transform()->position(), target) < kSearchArrivalDistance &&
          _timerTillNewBehaviour > delayTillNewBehaviour) {
        // Phase 2 does not use the target, so the body can be released here.
        curBody = nullptr;
        stats.StopMoving();
        searchPhase = 2;
        _timerTillNewBehaviour = 0;
      }
      break;
    default:
      // The final wait is twice the delay: with a delay of 3 it ends once the timer passes 6.
      if (_timerTillNewBehaviour > delayTillNewBehaviour + delayTillNewBehaviour) {
        // The search is over; the next one starts from the beginning.
        searchPhase = 0;
        _timerTillNewBehaviour = 0;
        ai.AI_State_Normal();
      }
      break;
  }
}

KESTREL_COMPONENT(SearchBehavior, Behaviour) {
  using S = SearchBehavior;
  t.Field("decideBehavior", &S::decideBehavior);
  t.Field("decideBehaviorThreshold", &S::decideBehaviorThreshold);
  t.Field("possibleHidingPlaces", &S::possibleHidingPlaces);
  t.Field("positionsAroundUnit", &S::positionsAroundUnit);
  t.Field("getPossibleHidingPositions", &S::getPossibleHidingPositions);
  t.Field("populateListofPositions", &S::populateListofPositions);
  t.Field("searchAtPositions", &S::searchAtPositions);
  t.Field("createSearchPositions", &S::createSearchPositions);
  t.Field("indexSearchPositions", &S::indexSearchPositions);
  t.Field("searchHidingSpots", &S::searchHidingSpots);
  t.Field("targetHidingSpot", &S::targetHidingSpot);
  t.Field("enAI_main", &S::enAI_main);
  t.Field("delayTillNewBehaviour", &S::delayTillNewBehaviour);
  t.Field("_timerTillNewBehaviour", &S::_timerTillNewBehaviour);
  t.Field("curBody", &S::curBody);
  t.Field("targetLocation", &S::targetLocation);
  t.Field("searchPhase", &S::searchPhase);
  t.Method("Init", &S::Init);
  t.Method("SearchBehaviour", &S::SearchBehaviour);
  t.Method("SearchTargetLocationOrBody", &S::SearchTargetLocationOrBody);
}

}  // namespace game
