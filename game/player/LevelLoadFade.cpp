/*
 * Fades a screen image by changing its alpha in a coroutine. FadeAndLoadLevel prepares the object
 * and starts one of two sequences: DoFadeIn goes from opaque to clear and hides the object, while
 * DoFadeOut goes from clear to opaque, opens the game-over screen and then hides it.
 */
#include "game/player/LevelLoadFade.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/missions/GameOverAndCompleteHandler.h"

namespace game {

namespace {
constexpr int kFadeLayer = 14;  // the layer the fade canvas is drawn on
}

void LevelLoadFade::FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn) {
  // A broken fade must never stop the caller (the death and level-start paths).
  try {
    LevelLoadFadeobj->layer = kFadeLayer;
    fadeImage->color = color;
    LevelLoadFadeobj->SetActive(true);
    fadeImage->SetEnabled(true);
    gameObject()->SetActive(true);
    transform()->SetParent(nullptr);
    if (fadeIn) {
      StartCoroutine(DoFadeIn(fadeLength));
    } else {
      StartCoroutine(DoFadeOut(fadeLength));
    }
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("LevelLoadFade: ") + e.what());
  }
}

engine::Sequence LevelLoadFade::DoFadeIn(float fadeLength) {
  float time = 0;
  while (time < fadeLength) {
    // Time counts only once the level has run for 0.8 s, so the opening frames stay covered. With
    // a fadeLength of 2, alpha is 0.75 after 0.5 counted seconds.
    if (engine::Time::timeSinceLevelLoad > 0.8f) {
      time += engine::Time::deltaTime;
      fadeImage->color.a = fadeLength > 0 ? std::clamp(1 - time / fadeLength, 0.0f, 1.0f) : 0.0f;
    }
    co_await engine::NextFrame();
  }
  LevelLoadFadeobj->SetActive(false);
}

engine::Sequence LevelLoadFade::DoFadeOut(float fadeLength) {
  fadeImage->color.a = 0;
  float time = 0;
  // A length of 0 skips the loop, and the game-over call follows without waiting for a frame.
  while (time < fadeLength) {
    time += engine::Time::deltaTime;
    fadeImage->color.a = fadeLength > 0 ? std::clamp(time / fadeLength, 0.0f, 1.0f) : 0.0f;
    co_await engine::NextFrame();
  }
  GameOverAndCompleteHandler::Instance->GameOverFunc();
  // The image stays for another second after the game-over call.
  co_await engine::Wait(1.0f);
  LevelLoadFadeobj->SetActive(false);
}

KESTREL_COMPONENT(LevelLoadFade, Behaviour) {
  t.Field("LevelLoadFadeobj", &LevelLoadFade::LevelLoadFadeobj);
  t.Field("fadeImage", &LevelLoadFade::fadeImage);
  t.Method("DoFadeIn", &LevelLoadFade::DoFadeIn);
  t.Method("DoFadeOut", &LevelLoadFade::DoFadeOut);
}

}  // namespace game
