/*
 * Moves one property of a game object between two values over time. Enabling a tween registers it
 * with the world's TweenSystem, whose AfterUpdate calls Advance on the active ones. Advance turns
 * the clock into a fraction of the current loop, and Apply eases that fraction and writes the
 * pose. Play, Pause, Rewind and Complete work on the same clock and flags, so a tween moves by
 * itself only while it is both enabled and playing.
 */
#include "engine/packages/tween/TweenAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Steps the tweens after the frame's Update calls, delayed calls and sequences (with the
// animators), so a tween started or restarted there moves in that same frame.
class TweenSystem : public System {
 public:
  SystemPhase phase() const override { return SystemPhase::Animation; }
  void Track(TweenAnimation* tween) {
    // The flag keeps a tween in the list once: one disabled and enabled again before the sweep is
    // still listed and must not be stepped twice.
    if (tween->tracked_) return;
    tween->tracked_ = true;
    tweens_.emplace_back(tween);
  }
  void AfterUpdate() override {
    // Index loop: a tween's step may enable another, which is appended.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
      TweenAnimation* t = tweens_[i].get();
      if (!t || !t->isActiveAndEnabled()) continue;
      Guarded(t, "TweenAnimation.Update", [&] { t->Advance(Time::deltaTime); });
    }
    // Dropping waits until the stepping is over, so no index shifts under the loop. Clearing
    // tracked_ lets a later OnEnable add the tween again.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](Ref<TweenAnimation>& r) {
                                   TweenAnimation* t = r.get();
                                   if (t && t->isActiveAndEnabled()) return false;
                                   if (t) t->tracked_ = false;
                                   return true;
                                 }),
                  tweens_.end());
  }

 private:
  std::vector<Ref<TweenAnimation>> tweens_;
};

float TweenAnimation::Eased(TweenEase ease, float t) {
  switch (ease) {
    case TweenEase::Linear:
      return t;
    case TweenEase::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case TweenEase::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case TweenEase::OutBack: {
      const float c1 = 1.70158f;
      // u runs from -1 to 0, so the curve starts at 0 and ends at 1; t = 0.5 gives about 1.09,
      // past the target.
      const float u = t - 1;
      return 1 + (c1 + 1) * u * u * u + c1 * u * u;
    }
  }
  return t;
}

void TweenAnimation::Play() {
  if (complete_ || playing_) return;
  playing_ = true;
  // A new or rewound tween takes its start pose at once, so a delay shows `from`, not the old pose.
  if (elapsed_ == 0 && loopsDone_ == 0) Apply(0);
}
void TweenAnimation::Pause() { playing_ = false; }
void TweenAnimation::Rewind() {
  playing_ = false;
  complete_ = false;
  elapsed_ = 0;
  loopsDone_ = 0;
  Apply(0);
}
void TweenAnimation::Restart() {
  Rewind();
  Play();
}
void TweenAnimation::Complete() {
  playing_ = false;
  complete_ = true;
  Apply(1);
}
void TweenAnimation::Start() {
  if (autoPlay) Play();
}

void TweenAnimation::OnEnable() {
  if (World* w = World::Current()) w->GetSystem<TweenSystem>().Track(this);
}

void TweenAnimation::Advance(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  float local = elapsed_ - delay;  // the delay runs before the first loop only
  if (local < 0) return;
  // Also true for NaN. A zero duration ends here even when looping for ever, as the loop below
  // would never shrink `local`.
  if (!(duration > 0)) {
    Complete();
    return;
  }
  // A long frame may finish several loops. With delay 0.5, duration 1 and loops 3, elapsed_ 1.7
  // gives local 1.2: one loop is done, local becomes 0.2 and elapsed_ 0.7. The delay stays counted
  // in elapsed_, so it is not waited for again.
  while (local >= duration) {
    ++loopsDone_;
    // Zero loops acts like one, since the test comes after the count.
    if (loops >= 0 && loopsDone_ >= loops) {
      Complete();
      return;
    }
    local -= duration;
    elapsed_ -= duration;
  }
  Apply(local / duration);
}

void TweenAnimation::Apply(float t) {
  GameObject* go = gameObject();
  if (!go) return;
  const float e = Eased(ease, t);
  const Vector3 v = from + (to - from) * e;
  switch (kind) {
    case TweenKind::AnchorPos:
      if (auto* rt = go->GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
      break;
    case TweenKind::LocalMove:
      transform()->SetLocalPosition(v);
      break;
    case TweenKind::Scale:
      transform()->SetLocalScale(v);
      break;
    case TweenKind::Fade:
      if (auto* group = go->GetComponent<CanvasGroup>()) group->SetAlpha(v.x);
      break;
  }
}

KESTREL_COMPONENT(TweenAnimation, Behaviour) {
  t.Field("kind", &TweenAnimation::kind);
  t.Field("from", &TweenAnimation::from);
  t.Field("to", &TweenAnimation::to);
  t.Field("duration", &TweenAnimation::duration);
  t.Field("delay", &TweenAnimation::delay);
  t.Field("ease", &TweenAnimation::ease);
  t.Field("autoPlay", &TweenAnimation::autoPlay);
  t.Field("loops", &TweenAnimation::loops);
  t.Field("id", &TweenAnimation::id);
  t.Method("Play", &TweenAnimation::Play);
  t.Method("Pause", &TweenAnimation::Pause);
  t.Method("Rewind", &TweenAnimation::Rewind);
  t.Method("Restart", &TweenAnimation::Restart);
  t.Method("Complete", &TweenAnimation::Complete);
}

}  // namespace engine
