#include "engine/render/ParticleSystem.h"

#include <climits>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
  if (!playing_) {
    playing_ = true;
    time_ = 0;
  }
  if (RenderSystem* r = RenderSystem::Get()) r->TrackPlaying(this);
  if (withChildren && gameObject()) {
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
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

void ParticleSystem::Emit(int count) {
  if (count < 1) return;
  totalEmitted_ = totalEmitted_ > INT_MAX - count ? INT_MAX : totalEmitted_ + count;
  ++emitCalls_;
  lastEmitted_ = count;
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::Advance(float dt) {
  time_ += dt;
  if (!main.loop && time_ >= main.duration) playing_ = false;
}

KESTREL_RECORD(MinMaxCurve) { t.Field("constant", &MinMaxCurve::constant); }

KESTREL_RECORD(MainModule) {
  t.Field("duration", &MainModule::duration);
  t.Field("loop", &MainModule::loop);
  t.Field("playOnAwake", &MainModule::playOnAwake);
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
