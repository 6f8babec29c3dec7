/*
 * Drives the alpha of one image from two sequences, which both write the same colour, so Init must
 * have found the image before either starts. FadeIn leaves the object active when it ends, while
 * BombFadeIn switches it off.
 */
#include "game/player/PainFade.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace game {

void PainFade::Init() { painImageComponent = GetComponent<engine::Image>(); }

engine::Sequence PainFade::FadeIn(engine::Color color, float fadeLength) {
  painImageComponent->color = engine::Color(color.r, color.g, color.b, 0.0f);
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  float time = 0;
  while (time < 3 * fadeLength) {
    time += engine::Time::deltaTime * 1.15f;
    // With a fadeLength of 2, time 1 leaves half the alpha and time 2 leaves none. A length of 0
    // never enters the loop, so the image stays at the zero alpha set above.
    const float left = fadeLength > 0 ? std::clamp(1 - time / fadeLength, 0.0f, 1.0f) : 0.0f;
    painImageComponent->color.a = alpha * left;
    co_await engine::NextFrame();
  }
}

engine::Sequence PainFade::BombFadeIn() {
  engine::Color c = painImageComponent->color;
  c.a = 2.5f;
  painImageComponent->color = c;
  co_await engine::Wait(0.001f);
  // Alpha falls from 2.45 to 0 in 50 steps of 0.05 and stays at 1 or more for the first 30.
  for (int i = 49; i >= 0; --i) {
    painImageComponent->color.a = static_cast<float>(i) / 20.0f;
    co_await engine::Wait(0.001f);
  }
  gameObject()->SetActive(false);
}

KESTREL_COMPONENT(PainFade, Behaviour) {
  t.Field("painImageComponent", &PainFade::painImageComponent);
  t.Method("BombFadeIn", &PainFade::BombFadeIn);
}

}  // namespace game
