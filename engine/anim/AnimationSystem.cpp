/*
 * Steps the active Animator and Animation components after Update, then the timelines, and
 * delivers clip events to methods found by name. Components enter entries_ through Track, and
 * their tracked_ flag mirrors membership so that repeated calls add no duplicate. AfterUpdate
 * removes those that are gone or inactive and clears the flag. FireAnimationEvent runs in the
 * middle of that pass, so receivers can change the list while it is being walked.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/timeline/TimelineSystem.h"

namespace engine {

// Null when there is no current world, so callers test the result.
AnimationSystem* AnimationSystem::Get() {
  World* w = World::Current();
  return w ? &w->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Track(Animator* animator) {
  if (animator->tracked_) return;
  animator->tracked_ = true;
  entries_.push_back({animator, nullptr});
}

void AnimationSystem::Track(Animation* animation) {
  if (animation->tracked_) return;
  animation->tracked_ = true;
  entries_.push_back({nullptr, animation});
}

void AnimationSystem::AfterUpdate() {
  // Index loop: an event may enable another animator, which is appended.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The pointer is taken out of the entry before the call, because tracking another component
    // during it may reallocate entries_.
    if (Animator* a = entries_[i].animator.get()) {
      if (!a->isActiveAndEnabled()) continue;
      // An animator on unscaled time keeps moving while the time scale is 0.
      const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
      Guarded(a, "Animator.Update", [&] { a->AdvanceAnimation(dt); });
    } else if (Animation* l = entries_[i].animation.get()) {
      if (!l->isActiveAndEnabled()) continue;
      Guarded(l, "Animation.Update", [&] { l->AdvanceAnimation(Time::deltaTime); });
    }
  }
  // Drop what is gone or switched off; OnEnable tracks it again.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](Entry& e) {
                                  Component* c = e.animator ? static_cast<Component*>(e.animator.get())
                                                            : static_cast<Component*>(e.animation.get());
                                  if (c && c->isActiveAndEnabled()) return false;
                                  // Without this reset, Track would return early when the
                                  // component is enabled again and it would not advance any more.
                                  if (Animator* a = e.animator.get()) a->tracked_ = false;
                                  if (Animation* l = e.animation.get()) l->tracked_ = false;
                                  return true;
                                }),
                 entries_.end());
  // Timelines step right after the animators.
  if (TimelineSystem* timelines = TimelineSystem::Get()) timelines->Advance();
}

// Calls the method on every live component of the owner's object that has it, not just the first.
// An inactive object drops the event without an error.
void FireAnimationEvent(Component* owner, const std::string& functionName, const Value& parameter,
                        const std::string& clipName) {
  GameObject* go = owner->gameObject();
  if (!go || !go->activeInHierarchy()) return;
  std::vector<Value> args;
  // An empty parameter becomes a call with no arguments rather than one empty argument.
  if (!parameter.empty()) args.push_back(parameter);
  bool any = false;
  const auto& comps = go->components();
  // Indexing with a fresh size each turn tolerates a receiver that adds components to this object.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsAlive() || !c->typeInfo()) continue;
    const MethodInfo* m = c->typeInfo()->FindMethod(functionName);
    if (!m) continue;
    any = true;
    // A sequence method has to run as a coroutine, which only a Behaviour can start, so it is
    // started by name instead of called.
    if (m->isSequence()) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartCoroutine(functionName, parameter);
    } else {
      Guarded(c, functionName.c_str(), [&] { m->call(c, args); });
    }
  }
  if (!any)
    Log::Error("AnimationEvent '" + functionName + "' of clip \"" + clipName + "\" on \"" + go->GetName() +
               "\" has no receiver");
}

}  // namespace engine
