#pragma once
// The animation service of a world: advances every enabled animator and legacy clip player on an
// active object once per frame, after Update (frame step 6), in the order they were first enabled;
// then it steps the timelines.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/World.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem : public System {
 public:
  // The current world's animation system, or null without a world.
  static AnimationSystem* Get();

  SystemPhase phase() const override { return SystemPhase::Animation; }
  void AfterUpdate() override;
  void Track(Animator* animator);
  void Track(Animation* animation);

 private:
  struct Entry {
    Ref<Animator> animator;
    Ref<Animation> animation;
  };
  std::vector<Entry> entries_;
};

// Calls the event's method by name on every component of `owner`'s object that describes it
// (each call guarded); an event nobody receives is logged as an error.
void FireAnimationEvent(Component* owner, const std::string& functionName, const Value& parameter,
                        const std::string& clipName);

}  // namespace engine
