/*
 * Holds the storage and start values of the world's clocks, gives the core's FrameTime the address
 * of deltaTime, and registers Reset with Statics so that each run or test can start the clocks
 * afresh.
 */
#include "engine/scene/Time.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Statics.h"

namespace engine {

float Time::time = 0;
float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::unscaledTime = 0;
float Time::smoothDeltaTime = 0;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0;
float Time::timeScale = 1;
float Time::maximumDeltaTime = 1.0f / 3.0f;
float Time::realtimeSinceStartup = 0;
float Time::timeSinceLevelLoad = 0;
long long Time::frameCount = 0;
bool Time::inFixedTimeStep = false;
double AudioSettings::dspTime = 0;

namespace {
// The core's spring helpers default to this clock's frame time.
const bool frameTimeHooked = (FrameTime::SetSource(&Time::deltaTime), true);
}  // namespace

// These values repeat the definitions above and must be changed together with them, or the clocks
// after Statics::ResetAll would differ from those at program load.
void Time::Reset() {
  time = 0;
  deltaTime = 0;
  unscaledDeltaTime = 0;
  unscaledTime = 0;
  smoothDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  fixedTime = 0;
  timeScale = 1;
  maximumDeltaTime = 1.0f / 3.0f;
  realtimeSinceStartup = 0;
  timeSinceLevelLoad = 0;
  frameCount = 0;
  inFixedTimeStep = false;
  AudioSettings::dspTime = 0;
}

KESTREL_STATICS(Time) { Time::Reset(); }

}  // namespace engine
