#pragma once
// The clocks. In the headless runner and in tests every clock is virtual and advances with the
// frames the world steps, so runs are deterministic. The world writes these; game code reads them
// and may write timeScale and fixedDeltaTime.
namespace engine {

struct Time {
  static float time;                  // scaled seconds since start
  static float deltaTime;             // scaled, capped frame time (fixedDeltaTime inside fixed steps)
  static float unscaledDeltaTime;
  static float unscaledTime;
  static float smoothDeltaTime;
  static float fixedDeltaTime;        // writable; default 0.02
  static float fixedTime;
  static float timeScale;             // writable; default 1
  static float maximumDeltaTime;      // cap of an unscaled frame before scaling; default 1/3
  static float realtimeSinceStartup;
  static float timeSinceLevelLoad;
  static long long frameCount;
  static bool inFixedTimeStep;
  static void Reset();
};

struct AudioSettings {
  static double dspTime;  // the audio clock in seconds; advances with unscaled time
};

}  // namespace engine
