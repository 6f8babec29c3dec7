#pragma once
// A particle system as state: playing or not, how long it has played, and every burst asked of
// it by Emit, so tests can observe effects without drawing them. A system that does not loop
// stops playing once its duration has passed (advanced after Update while its object is active).
#include "engine/scene/Component.h"

namespace engine {

struct MinMaxCurve {
  float constant = 0;
};

struct MainModule {
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;  // plays each time the system is enabled
};

struct EmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime{10};
};

class ParticleSystem : public Component {
 public:
  MainModule main;
  EmissionModule emission;

  // With children: the particle systems of the child objects as well.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Emit(int count);  // a count below 1 emits nothing

  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  int totalEmitted() const { return totalEmitted_; }  // particles asked for by Emit, ever
  int emitCalls() const { return emitCalls_; }
  int lastEmitted() const { return lastEmitted_; }    // count of the latest Emit

  void OnEnable() override;

 private:
  friend class RenderSystem;
  void Advance(float dt);

  bool playing_ = false;
  float time_ = 0;
  int totalEmitted_ = 0;
  int emitCalls_ = 0;
  int lastEmitted_ = 0;
};

}  // namespace engine
