#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

RenderSystem* RenderSystem::Get() {
  World* w = World::Current();
  return w ? &w->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::AddCamera(Camera* camera) {
  for (const auto& c : cameras_)
    if (c.raw() == camera) return;
  cameras_.emplace_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
  std::erase_if(cameras_, [camera](const Ref<Camera>& c) { return c.raw() == camera || !c; });
}

Camera* RenderSystem::MainCamera() {
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  Camera* best = nullptr;
  for (const auto& ref : cameras_) {
    Camera* c = ref.get();
    if (!c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
    if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
  }
  return best;
}

void RenderSystem::TrackPlaying(ParticleSystem* system) {
  for (const auto& p : playing_)
    if (p.raw() == system && p) return;
  // A system stays listed while it plays or has live particles.
  playing_.emplace_back(system);
}

void RenderSystem::AfterUpdate() {
  if (playing_.empty()) return;
  const float dt = Time::deltaTime;
  for (const auto& ref : playing_) {
    ParticleSystem* p = ref.get();
    if (!p) continue;
    GameObject* go = p->gameObject();
    if (!go || !go->activeInHierarchy()) continue;
    p->Advance(dt);
    p->Simulate(dt);
  }
  std::erase_if(playing_, [](const Ref<ParticleSystem>& p) { return !p || !p->NeedsStep(); });
}

}  // namespace engine
