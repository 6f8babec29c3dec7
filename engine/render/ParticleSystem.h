#pragma once
// A particle system as state: playing or not, how long it has played, every burst asked of it by
// Emit, and its live particles, so tests can observe effects without drawing them. A system that
// does not loop stops playing once its duration has passed (advanced after Update while its object
// is active).
//
// Particles are made only by Emit (the rate over time is read by the callers as a burst size):
// at the system's world position, moving along its forward at the start speed, living for the
// start lifetime. They move and age in the render step, in world space, and die when their
// lifetime runs out; a system keeps at most main.maxParticles (a lowered limit removes the rest
// at the next step). An object that is not active in
// the hierarchy emits nothing, and its particles wait until it is active again.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct MinMaxCurve {
  float constant = 0;
};

struct MainModule {
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;  // plays each time the system is enabled
  MinMaxCurve startSpeed{5};
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSize{1};         // drawn size of every particle, metres
  Color startColor{1, 1, 1, 1};     // drawn colour of every particle
  int maxParticles = 1000;
};

struct EmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime{10};
};

struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  float remainingLifetime = 0;
};

class ParticleSystem : public Component {
 public:
  MainModule main;
  EmissionModule emission;

  // With children: the particle systems of the child objects as well.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Emit(int count);  // a count below 1 emits nothing
  // Removes every live particle.
  void Clear(bool withChildren = true);

  // Copies the live particles, oldest first, into the buffer; returns how many (at most size).
  int GetParticles(Particle* buffer, int size) const;
  // Writes the buffer over the first `count` live particles, oldest first; a count above the live
  // count adds the rest (up to maxParticles). Particles past `count` stay as they are.
  void SetParticles(const Particle* buffer, int count);
  int particleCount() const { return static_cast<int>(particles_.size()); }

  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  int totalEmitted() const { return totalEmitted_; }  // particles asked for by Emit, ever
  int emitCalls() const { return emitCalls_; }
  int lastEmitted() const { return lastEmitted_; }    // count of the latest Emit

  void OnEnable() override;

 private:
  friend class RenderSystem;
  void Advance(float dt);     // the play clock
  void Simulate(float dt);    // the particles
  bool NeedsStep() const { return playing_ || !particles_.empty(); }
  void Track();

  bool playing_ = false;
  float time_ = 0;
  int totalEmitted_ = 0;
  int emitCalls_ = 0;
  int lastEmitted_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
