/*
 * Keeps the list of playing directors and steps them once per frame. Track adds a director, and
 * its tracked_ flag keeps it from being listed twice. Advance first steps the active ones, each
 * with scaled or unscaled frame time, then drops those no longer playing.
 */
#include "engine/timeline/TimelineSystem.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {

TimelineSystem* TimelineSystem::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  w->GetSystem<AnimationSystem>();
  return &w->GetSystem<TimelineSystem>();
}

void TimelineSystem::Track(PlayableDirector* director) {
  if (director->tracked_) return;
  director->tracked_ = true;
  directors_.emplace_back(director);
}

void TimelineSystem::Advance() {
  // Index loop: a signal may start another director, which is appended and stepped this frame.
  for (size_t i = 0; i < directors_.size(); ++i) {
    // Copied out of the list because a director started during the step can make directors_
    // reallocate.
    PlayableDirector* d = directors_[i].get();
    if (!d || !d->isActiveAndEnabled()) continue;
    const float dt = d->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Guarded(d, "PlayableDirector.Update", [&] { d->AdvanceTimeline(dt); });
  }
  // Drop what stopped, paused or is gone; Play and Resume track it again.
  directors_.erase(std::remove_if(directors_.begin(), directors_.end(),
                                  [](Ref<PlayableDirector>& r) {
                                    PlayableDirector* d = r.get();
                                    if (d && d->isActiveAndEnabled() && d->built_ && d->state_ == PlayState::Playing)
                                      return false;
                                    // Cleared together with the removal; otherwise Track would
                                    // return early and the director would not be stepped again.
                                    if (d) d->tracked_ = false;
                                    return true;
                                  }),
                   directors_.end());
}

}  // namespace engine
