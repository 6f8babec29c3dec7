/*
 * Advances a clock while playing and turns it into the band's position, starting over after a
 * pause when looping and stopping at 1 otherwise.
 */
#include "engine/packages/ui_shine/UIShine.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace engine {

void UIShine::Play() {
  playing_ = true;
  clock_ = 0;
}

void UIShine::Stop() {
  playing_ = false;
  location_ = 0;
}

void UIShine::OnEnable() {
  if (playOnEnable) Play();
}

void UIShine::Update() {
  if (!playing_ || !(duration > 0)) return;
  clock_ += Time::deltaTime;
  const float cycle = duration + (loop ? interval : 0);
  // Drops whole cycles: with duration 1 and interval 2, clock_ 7.5 becomes 1.5, which falls in the
  // pause, so the location is 0.
  if (loop && clock_ >= cycle) clock_ -= cycle * static_cast<float>(static_cast<int>(clock_ / cycle));
  location_ = clock_ >= duration ? (loop ? 0.0f : 1.0f) : clock_ / duration;
  if (!loop && clock_ >= duration) playing_ = false;
}

KESTREL_COMPONENT(UIShine, Behaviour) {
  t.Field("duration", &UIShine::duration);
  t.Field("interval", &UIShine::interval);
  t.Field("loop", &UIShine::loop);
  t.Field("playOnEnable", &UIShine::playOnEnable);
}

}  // namespace engine
