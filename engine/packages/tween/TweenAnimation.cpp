#include "engine/packages/tween/TweenAnimation.h"

#include "engine/scene/Reflection.h"

namespace engine {

// First cut: state only; the target does not move yet.
void TweenAnimation::Play() {
  if (!complete_) playing_ = true;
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
void TweenAnimation::Update() {}
void TweenAnimation::Apply(float) {}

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
}

}  // namespace engine
