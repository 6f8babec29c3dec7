/*
 * Runs a play clock and a list of live particles that do not depend on each other: Emit works on a
 * stopped system, and Stop leaves the live particles to run out. Play, Emit and SetParticles
 * enlist the system with the current world's RenderSystem, which then calls Advance for the clock
 * and Simulate for the particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine {

void ParticleSystem::Track() {
  if (RenderSystem* r = RenderSystem::Get()) r->TrackPlaying(this);
}

void ParticleSystem::Play(bool withChildren) {
  // A system already playing keeps its clock; one that has stopped starts again from 0.
  if (!playing_) {
    playing_ = true;
    time_ = 0;
  }
  Track();
  if (withChildren && gameObject()) {
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
      // Children get false so that they do not walk their own children again.
      if (child != this) child->Play(false);
    }
  }
}

void ParticleSystem::Stop(bool withChildren) {
  playing_ = false;
  if (withChildren && gameObject()) {
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
      if (child != this) child->Stop(false);
    }
  }
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren && gameObject()) {
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
      if (child != this) child->Clear(false);
    }
  }
}

void ParticleSystem::Emit(int count) {
  if (count < 1) return;
  // Tests against INT_MAX - count before adding, so the total sticks at INT_MAX instead of
  // overflowing.
  totalEmitted_ = totalEmitted_ > INT_MAX - count ? INT_MAX : totalEmitted_ + count;
  ++emitCalls_;
  lastEmitted_ = count;
  GameObject* go = gameObject();
  // The counters above are already updated, so a request on an inactive object is counted though
  // it makes no particles.
  if (!go || !go->activeInHierarchy()) return;
  // With a limit of 1000 and 990 live, Emit(25) makes 10, while lastEmitted_ still says 25. The
  // max with 0 covers a limit lowered below the live count.
  const int room = std::max(0, main.maxParticles - particleCount());
  const int made = std::min(count, room);
  if (made == 0) return;
  const Transform* t = go->transform();
  Particle p;
  p.position = t->position();
  p.velocity = t->forward() * main.startSpeed.constant;
  p.remainingLifetime = main.startLifetime.constant;
  // The burst is copies of one particle, added at the end to keep the list oldest first.
  particles_.insert(particles_.end(), static_cast<std::size_t>(made), p);
  Track();
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
  if (!buffer || size < 1) return 0;
  const int n = std::min(size, particleCount());
  std::copy_n(particles_.begin(), n, buffer);
  return n;
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
  if (!buffer || count < 1) return;
  // With 3 live, a limit of 5 and a count of 8, n is 5: 3 are overwritten and 2 added. Taking the
  // larger of limit and live count lets live particles above a lowered limit still be overwritten.
  const int n = std::min(count, std::max(main.maxParticles, particleCount()));
  const int overwrite = std::min(n, particleCount());
  std::copy_n(buffer, overwrite, particles_.begin());
  particles_.insert(particles_.end(), buffer + overwrite, buffer + n);
  // A stopped system that had no particles may no longer be listed, and without this its new ones
  // would not move or age.
  if (!particles_.empty()) Track();
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::Advance(float dt) {
  if (!playing_) return;
  time_ += dt;
  if (!main.loop && time_ >= main.duration) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
  if (particles_.empty()) return;
  for (Particle& p : particles_) {
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  // The erase keeps the order of the survivors, so the list stays oldest first.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  // A lowered limit takes the particles above it away at once.
  const std::size_t limit = static_cast<std::size_t>(std::max(0, main.maxParticles));
  // Cuts from the end, so the newest particles go and the oldest stay.
  if (particles_.size() > limit) particles_.resize(limit);
}

KESTREL_RECORD(MinMaxCurve) { t.Field("constant", &MinMaxCurve::constant); }

KESTREL_RECORD(MainModule) {
  t.Field("duration", &MainModule::duration);
  t.Field("loop", &MainModule::loop);
  t.Field("playOnAwake", &MainModule::playOnAwake);
  t.Field("startSpeed", &MainModule::startSpeed);
  t.Field("startLifetime", &MainModule::startLifetime);
  t.Field("startSize", &MainModule::startSize);
  t.Field("startColor", &MainModule::startColor);
  t.Field("maxParticles", &MainModule::maxParticles);
}

KESTREL_RECORD(EmissionModule) {
  t.Field("enabled", &EmissionModule::enabled);
  t.Field("rateOverTime", &EmissionModule::rateOverTime);
}

KESTREL_COMPONENT(ParticleSystem, Component) {
  t.Field("main", &ParticleSystem::main);
  t.Field("emission", &ParticleSystem::emission);
}

}  // namespace engine
