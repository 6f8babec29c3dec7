/*
 * Turns each hit into points that grow with distance and keeps the total, the best distance and a
 * display flag, which Update drops three seconds after the latest hit.
 */
#include "game/sniper/ScoreManager.h"

#include <array>

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

namespace {
constexpr float kShowSeconds = 3;
const std::array<const char*, 5> kHitTypes = {"Body shot", "Head shot", "Arm shot", "Leg shot", "Ass shot"};

// The bounds are exclusive: exactly 500 still gives 1, and exactly 1500 gives 5.
int DistanceMultiplier(float distance) {
  if (distance > 1500) return 10;
  if (distance > 1000) return 5;
  if (distance > 500) return 2;
  return 1;
}
}  // namespace

void ScoreManager::Start() { Score = 0; }

void ScoreManager::Update() {
  if (showdistance && engine::Time::time >= timeTemp + kShowSeconds) showdistance = false;
}

void ScoreManager::AddScore(int score, float distance, int suffix) {
  if (suffix >= 0 && suffix < static_cast<int>(kHitTypes.size())) hitType = kHitTypes.at(suffix);
  // Distance counts twice, in the stepped multiplier and in the factor that gains one per ten
  // metres: score 10 at 600 gives 2 * 10 * 61 = 1220.
  scorePlus = DistanceMultiplier(distance) * score * (static_cast<int>(distance * 0.1f) + 1);
  Score += scorePlus;
  lastestDistance = distance;
  if (distance > BestDistance) BestDistance = distance;
  showdistance = true;
  timeTemp = engine::Time::time;
}

KESTREL_COMPONENT(ScoreManager, Behaviour) {
  t.Field("Score", &ScoreManager::Score);
  t.Field("BestDistance", &ScoreManager::BestDistance);
  t.Field("lastestDistance", &ScoreManager::lastestDistance);
  t.Field("showdistance", &ScoreManager::showdistance);
  t.Field("scorePlus", &ScoreManager::scorePlus);
  t.Field("hitType", &ScoreManager::hitType);
  t.Method("AddScore", &ScoreManager::AddScore);
}

}  // namespace game
