#pragma once
// The timeline service of a world: steps every playing director on an active object once per
// frame, right after the animators (the animation system calls Advance at the end of its pass),
// in the order they first started playing.
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class PlayableDirector;

class TimelineSystem : public System {
 public:
  SystemPhase phase() const override { return SystemPhase::Timelines; }
  // The current world's timeline system (the animation system, which steps it, comes with it);
  // null without a world.
  static TimelineSystem* Get();

  void Track(PlayableDirector* director);
  void Advance();

 private:
  std::vector<Ref<PlayableDirector>> directors_;
};

}  // namespace engine
