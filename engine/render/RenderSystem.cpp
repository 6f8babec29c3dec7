/*
 * Keeps references to cameras, particle systems and trails, and steps the last two after Update.
 * Any of these may be gone by the next step, so dead references are skipped or erased.
 */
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
    // The lowest instance id wins, so the order in which cameras were added does not matter.
    if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
  }
  return best;
}

void RenderSystem::TrackPlaying(ParticleSystem* system) {
  // A match counts only while the reference is alive, so a dead entry with the same address cannot
  // keep a new system off the list.
  for (const auto& p : playing_)
    if (p.raw() == system && p) return;
  // A system stays listed while it plays or has live particles.
  playing_.emplace_back(system);
}

void RenderSystem::TrackTrail(TrailRenderer* trail) {
  for (const auto& t : trails_)
    if (t.raw() == trail && t) return;
  trails_.emplace_back(trail);
}

void RenderSystem::AfterUpdate() {
  // Comes before the early return, which would otherwise skip the trails whenever no particle
  // system is listed.
  AdvanceTrails();
  if (playing_.empty()) return;
  const float dt = Time::deltaTime;
  for (const auto& ref : playing_) {
    ParticleSystem* p = ref.get();
    if (!p) continue;
    GameObject* go = p->gameObject();
    // An inactive object misses the step but stays listed while NeedsStep holds, so it resumes
    // where it was.
    if (!go || !go->activeInHierarchy()) continue;
    p->Advance(dt);
    p->Simulate(dt);
  }
  // Erases only after the loop, so the list does not shrink while it is walked. A system dropped
  // here is listed again by its next Track call.
  std::erase_if(playing_, [](const Ref<ParticleSystem>& p) { return !p || !p->NeedsStep(); });
}

void RenderSystem::AdvanceTrails() {
  if (trails_.empty()) return;
  std::erase_if(trails_, [](const Ref<TrailRenderer>& t) { return !t; });
  // A switched-off trail keeps its points as they were until it is on again.
  for (const auto& ref : trails_) {
    TrailRenderer* t = ref.get();
    // Passes the current time, not a step length as the particle systems get.
    if (t->isActiveAndEnabled()) t->Advance(Time::time);
  }
}

}  // namespace engine
