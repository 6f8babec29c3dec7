/*
 * Turns hits into points and draws the running score, the best distance and a short line about the
 * last hit. AddScore stores that hit's figures and restarts a timer; Update lowers showdistance
 * once the time is up, and OnGUI draws the centre line only while the flag is set.
 */
#include "game/sniper/ScoreManager.h"

#include <array>

#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/Gui.h"

namespace game {

namespace {
constexpr float kShowSeconds = 3;
// AddScore indexes this by suffix, so the order is part of its contract.
const std::array<const char*, 5> kHitTypes = {"Body shot", "Head shot", "Arm shot", "Leg shot", "Ass shot"};

// The limits are strict: exactly 500 still gives 1, while 501 gives 2.
int DistanceMultiplier(float distance) {
  if (distance > 1500) return 10;
  if (distance > 1000) return 5;
  if (distance > 500) return 2;
  return 1;
}
}  // namespace

// Only the score starts over; BestDistance is left as it is.
void ScoreManager::Start() { Score = 0; }

void ScoreManager::Update() {
  if (showdistance && engine::Time::time >= timeTemp + kShowSeconds) showdistance = false;
}

void ScoreManager::AddScore(int score, float distance, int suffix) {
  if (suffix >= 0 && suffix < static_cast<int>(kHitTypes.size())) hitType = kHitTypes.at(suffix);
  // Distance counts twice, through the multiplier and through one extra share of the score per ten
  // metres. A score of 10 at 625 metres gives 2 times 10 times 63, or 1260. The + 1 keeps hits
  // under ten metres from scoring nothing.
  scorePlus = DistanceMultiplier(distance) * score * (static_cast<int>(distance * 0.1f) + 1);
  Score += scorePlus;
  lastestDistance = distance;
  if (distance > BestDistance) BestDistance = distance;
  showdistance = true;
  timeTemp = engine::Time::time;
}

void ScoreManager::OnGUI() {
  engine::GUIStyle style;
  style.fontSize = 35;
  style.textColor = {0, 0, 0, 1};
  style.alignment = engine::TextAnchor::MiddleLeft;
  engine::GUI::Label({20, 20, 300, 40}, "SCORE " + std::to_string(Score), style);
  style.fontSize = 20;
  engine::GUI::Label({20, 60, 300, 40},
                     "BEST " + std::to_string(static_cast<long>(engine::Mathf::Floor(BestDistance))) + " M.", style);
  if (!showdistance) return;
  style.fontSize = 35;
  style.alignment = engine::TextAnchor::MiddleCenter;
  const float cx = static_cast<float>(engine::Screen::width) / 2, cy = static_cast<float>(engine::Screen::height) / 2;
  engine::GUI::Label({cx - 150, cy - 50, 300, 100},
                     hitType + " " + std::to_string(static_cast<long>(engine::Mathf::Floor(lastestDistance))) + " M.\n+" +
                         std::to_string(scorePlus),
                     style);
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
