/*
 * Holds five unrelated components that share no state. The fade and the arrows run as coroutines
 * started by name, so their Method entries below must keep those strings; the other three work
 * from Update. Fade and scroll advance by the frame's delta time and so keep their pace at any
 * frame rate, while the arrows pause for FrameWait between steps.
 */
#include "game/story/SceneEffects.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace game {

// ---- CameraFade ----

void CameraFade::OnEnable() { StartCoroutine("FadeFromBlack"); }

engine::Sequence CameraFade::FadeFromBlack() {
  engine::Color colour = fadeImage->color;
  colour.a = 1;
  fadeImage->color = colour;
  float elapsed = 0;
  // The time is added before the alpha is set, so with a duration of 1.5 and 0.3 seconds elapsed
  // the alpha is 1 - 0.2 = 0.8. A duration of 0 or less skips the loop, which also keeps the
  // division away from zero.
  while (elapsed < fadeDuration) {
    elapsed += engine::Time::deltaTime;
    colour.a = 1 - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    fadeImage->color = colour;
    co_await engine::NextFrame();
  }
  colour.a = 0;
  fadeImage->color = colour;
  fadeImage->raycastTarget = false;
  gameObject()->SetActive(false);
}

// ---- ArrowHandling ----

void ArrowHandling::Start() { StartCoroutine("ArrowAnimation"); }

engine::Sequence ArrowHandling::ArrowAnimation() {
  auto at = [this](int k) -> engine::Transform& { return *Arrows.at(static_cast<size_t>(k))->transform(); };
  do {
    const int count = static_cast<int>(Arrows.size());
    // Each step moves arrows 0 to i onto arrow i + 1, so after i = 3 the first four lie on the
    // fifth, say at x = 240.
    for (int i = 0; i < count - 1; ++i) {
      if (i <= 3) {
        for (int k = 0; k <= i; ++k) at(k).SetLocalPosition(at(i + 1).localPosition());
      }
      co_await engine::Wait(FrameWait);
    }
    // On the way back the stack at x = 240 opens in steps of 60: at i = 4 the first four go to
    // 180, then three to 120, two to 60 and one to 0. Ascending k matters, since each arrow must
    // read its neighbour before that one moves. Index 4 is read here, so a filled list needs at
    // least five arrows.
    for (int i = count; i >= 1; --i) {
      if (i <= 4) {
        for (int k = 0; k < i; ++k) at(k).SetLocalPosition(at(k + 1).localPosition() - engine::Vector3{60, 0, 0});
      }
      co_await engine::Wait(FrameWait);
    }
  } while (InLoop);
}

// ---- SideScrolling ----

void SideScrolling::Update() {
  engine::Material* material = bgRend->material();
  const float step = bgSpeed * engine::Time::deltaTime;
  material->SetMainTextureOffset(material->mainTextureOffset() + engine::Vector2{step, step});
}

// ---- LackFixer ----

engine::Ref<LackFixer> LackFixer::Instance;

KESTREL_STATICS(LackFixer) { LackFixer::Instance = nullptr; }

void LackFixer::Awake() { Instance = this; }

void LackFixer::Update() {
  if (DestroyObj || CombineObjs.size() <= 1) engine::Destroy(gameObject());
  if (!RunLackFixer || CombineObjs.empty()) return;
  constexpr float kDrawDistance = 90;
  for (auto& entry : CombineObjs) {
    engine::Transform* parent = entry->transform()->parent();
    if (!parent) throw engine::MissingReference("LackFixer: " + entry->GetName() + " has no parent");
    if (parent->gameObject()->GetName() == "Static") continue;
    auto* renderer = entry->GetComponent<engine::Renderer>();
    if (!renderer) throw engine::MissingReference("LackFixer: " + entry->GetName() + " has no renderer");
    // The distance is taken to the parent's position, not the mesh object's own; exactly 90 units
    // already counts as too far.
    renderer->SetEnabled(engine::Distance(Player->transform()->position(), parent->position()) < kDrawDistance);
  }
}

// ---- AverageFrameRateInCurrentDevice ----

void AverageFrameRateInCurrentDevice::Awake() {
  frameDeltaTimeArray.assign(static_cast<size_t>(std::max(FrameLength, 0)), 0.0f);
}

void AverageFrameRateInCurrentDevice::Update() {
  const int size = static_cast<int>(frameDeltaTimeArray.size());
  // A FrameLength of 0 or less gives an empty array; returning here keeps the modulo below from
  // dividing by zero.
  if (lastFrameIndex < 0 || lastFrameIndex >= size) return;
  frameDeltaTimeArray[static_cast<size_t>(lastFrameIndex)] = engine::Time::deltaTime;
  lastFrameIndex = (lastFrameIndex + 1) % size;
  if (lastFrameIndex + 1 == size) engine::Destroy(gameObject());
}

float AverageFrameRateInCurrentDevice::CalculateFPS() {
  total = 0;
  for (float frame : frameDeltaTimeArray) total += frame;
  return static_cast<float>(frameDeltaTimeArray.size()) / total;
}

KESTREL_COMPONENT(CameraFade, Behaviour) {
  t.Field("fadeImage", &CameraFade::fadeImage);
  t.Field("fadeDuration", &CameraFade::fadeDuration);
  t.Method("FadeFromBlack", &CameraFade::FadeFromBlack);
}

KESTREL_COMPONENT(ArrowHandling, Behaviour) {
  t.Field("Arrows", &ArrowHandling::Arrows);
  t.Field("FrameWait", &ArrowHandling::FrameWait);
  t.Field("InLoop", &ArrowHandling::InLoop);
  t.Method("ArrowAnimation", &ArrowHandling::ArrowAnimation);
}

KESTREL_COMPONENT(SideScrolling, Behaviour) {
  t.Field("bgRend", &SideScrolling::bgRend);
  t.Field("bgSpeed", &SideScrolling::bgSpeed);
}

KESTREL_COMPONENT(LackFixer, Behaviour) {
  t.Field("CombineObjs", &LackFixer::CombineObjs);
  t.Field("Player", &LackFixer::Player);
  t.Field("RunLackFixer", &LackFixer::RunLackFixer);
  t.Field("DestroyObj", &LackFixer::DestroyObj);
}

KESTREL_COMPONENT(AverageFrameRateInCurrentDevice, Behaviour) {
  t.Field("FrameLength", &AverageFrameRateInCurrentDevice::FrameLength);
  t.Field("frameDeltaTimeArray", &AverageFrameRateInCurrentDevice::frameDeltaTimeArray);
  t.Field("lastFrameIndex", &AverageFrameRateInCurrentDevice::lastFrameIndex);
  t.Field("total", &AverageFrameRateInCurrentDevice::total);
  t.Method("CalculateFPS", &AverageFrameRateInCurrentDevice::CalculateFPS);
}

}  // namespace game
