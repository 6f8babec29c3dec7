/*
 * Switches the global time scale between a settable slow value, normal speed and a fixed
 * gun-interior value; the last call wins.
 */
#include "game/sniper/TimeScaleController.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

namespace {
constexpr float kGunInteriorTimeScale = 0.45f;
}

// Reads slowTimeScale at the moment of the call, so it has to be set beforehand; a later change
// needs another call to take effect.
void TimeScaleController::SlowDownTime() { engine::Time::timeScale = slowTimeScale; }
void TimeScaleController::SpeedUpTime() { engine::Time::timeScale = 1; }
void TimeScaleController::GunInterior_SlowDownTime() { engine::Time::timeScale = kGunInteriorTimeScale; }

KESTREL_COMPONENT(TimeScaleController, Behaviour) {
  t.Field("slowTimeScale", &TimeScaleController::slowTimeScale);
  t.Method("SlowDownTime", &TimeScaleController::SlowDownTime);
  t.Method("SpeedUpTime", &TimeScaleController::SpeedUpTime);
  t.Method("GunInterior_SlowDownTime", &TimeScaleController::GunInterior_SlowDownTime);
}

}  // namespace game
