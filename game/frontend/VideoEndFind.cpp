/*
 * Lets the video's end and a fallback timer compete: the first to arrive loads the next scene, and
 * a flag turns later calls into no-ops.
 */
#include "game/frontend/VideoEndFind.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"

namespace game {

void VideoEndFind::Start() {
  if (videoPlayer) {
    // The callback tests this reference, so an end event arriving after the component is gone does
    // nothing.
    engine::Ref<VideoEndFind> self = this;
    videoPlayer->AddLoopPointReached([self](engine::VideoPlayer* player) {
      if (self) self->EndReached(player);
    });
  }
  Invoke("LoadNextScene", MaxWaitSeconds);
}

void VideoEndFind::EndReached(engine::VideoPlayer*) { LoadNextScene(); }

void VideoEndFind::LoadNextScene() {
  if (loading_) return;  // a looping video ends again and again
  loading_ = true;
  // Drops the fallback timer when the video ended first.
  CancelInvoke("LoadNextScene");
  engine::SceneManager::LoadScene(SceneName);
}

KESTREL_COMPONENT(VideoEndFind, Behaviour) {
  t.Field("videoPlayer", &VideoEndFind::videoPlayer);
  t.Field("SceneName", &VideoEndFind::SceneName);
  t.Field("MaxWaitSeconds", &VideoEndFind::MaxWaitSeconds);
  t.Method("LoadNextScene", &VideoEndFind::LoadNextScene);
}

}  // namespace game
