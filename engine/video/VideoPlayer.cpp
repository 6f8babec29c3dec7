/*
 * Advances a clock by frame time while playing_ is set, wraps or stops it at the clip's length,
 * then runs the handlers.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace engine {

void VideoPlayer::Play() { playing_ = true; }
void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Pause(); }

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime;
  if (time_ < length) return;
  // Length 0 stops here, since subtracting it would never end. With length 5, time 12 wraps to 2
  // with one notification.
  if (isLooping && length > 0) {
    while (time_ >= length) time_ -= length;
  } else {
    time_ = length;
    playing_ = false;
  }
  // The copy lets a handler add another without disturbing this loop.
  const auto handlers = loopPointReached_;
  for (const auto& handler : handlers) Guarded(this, "loopPointReached", [&] { handler(this); });
}

KESTREL_COMPONENT(VideoPlayer, Behaviour) {
  t.Field("url", &VideoPlayer::url);
  t.Field("length", &VideoPlayer::length);
  t.Field("playOnAwake", &VideoPlayer::playOnAwake);
  t.Field("isLooping", &VideoPlayer::isLooping);
}

}  // namespace engine
