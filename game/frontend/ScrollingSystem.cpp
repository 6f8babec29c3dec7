/*
 * Creates the slides in Awake and moves them all together in Update. Each frame handles the drag
 * first, then the slowing after a fling, then the snap, and only then applies the one shared speed
 * to every slide; scale and alpha follow from the final positions. Letting go of a drag sets the
 * speed and cancels a running snap, and once the speed has nearly died out the slide nearest x = 0
 * is chosen for the next one.
 */
#include "game/frontend/ScrollingSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace game {

namespace {

engine::Camera& SlidesCamera() {
  engine::Camera* camera = engine::Camera::main();
  // While a scene is being created its cameras are not enabled yet: look for the tagged one.
  if (!camera) {
    engine::GameObject* tagged = engine::GameObject::FindWithTag("MainCamera");
    camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
  }
  if (!camera) throw std::runtime_error("ScrollingSystem: no main camera");
  return *camera;
}

// Zero counts as positive, so the result is never 0.
float SlideSign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

void ScrollingSystem::Awake() {
  length = static_cast<int>(SlideBlueprints.size());
  const engine::Vector3 corner = SlidesCamera().ScreenToWorldPoint(
      {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height), 0});
  screenSize = {corner.x, corner.y};
  Slides.assign(length, nullptr);
  originalPosArrangement.assign(length, {0, 0});
  originalSclArrangement.assign(length, {0, 0});
  for (int i = 0; i < length; ++i) {
    engine::GameObject* slide = engine::Instantiate(SlideBlueprints.at(i).get());
    engine::Transform* t = slide->transform();
    // Each slide is placed by its own width: with an x scale of 5 and offset 0 the slides stand at
    // 0, 5 and 10.
    t->SetPosition({t->localScale().x * static_cast<float>(i) + offset, 0, 0});
    t->SetParent(transform(), true);
    Slides.at(i) = slide;
  }
  if (length > 0) {
    const engine::Vector3 s = Slides.at(0)->transform()->localScale();
    originalScale = {s.x, s.y};
  }
  // Recorded after parenting and before Update first rescales the slides. Update multiplies these
  // values, not the current scale, so the shrinking does not build up from frame to frame.
  for (int i = 0; i < length; ++i) {
    const engine::Vector3 s = Slides.at(i)->transform()->localScale();
    originalSclArrangement.at(i) = {s.x, s.y};
  }
}

void ScrollingSystem::Update() {
  const float dt = engine::Time::deltaTime;
  const engine::Vector3 pointer = SlidesCamera().ScreenToWorldPoint(engine::Input::mousePosition());
  mousePosition = {pointer.x, pointer.y};
  // The band is centred on y = 0 and as high as the first slide: a y scale of 4 accepts -2 to 2.
  // The x position is not tested.
  inBwy = -originalScale.y / 2 <= mousePosition.y && mousePosition.y <= originalScale.y / 2;

  if (!isDrawerGrabbed && inBwy && engine::Input::GetMouseButtonDown(0)) {
    // While held, slides are placed from these start positions plus the whole pointer movement, so
    // rounding does not add up over a long drag.
    for (int i = 0; i < length; ++i) {
      const engine::Vector3 p = Slides.at(i)->transform()->position();
      originalPosArrangement.at(i) = {p.x, p.y};
    }
    isDrawerGrabbed = true;
    timeTakenToDrag = 0;
    initialMousePosition = mousePosition;
  }
  if (isDrawerGrabbed) {
    const float dx = mousePosition.x - initialMousePosition.x;
    if (engine::Input::GetMouseButton(0)) {
      for (int i = 0; i < length; ++i) {
        const engine::Vector2 o = originalPosArrangement.at(i);
        Slides.at(i)->transform()->SetPosition({o.x + dx, o.y, 0});
      }
      timeTakenToDrag += dt;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
      isDrawerGrabbed = false;
      // A press and release with no held frame between them has no duration: no fling.
      speed = timeTakenToDrag > 0 ? dx / timeTakenToDrag : 0;
      TEMPspeed = speed;
      TEMPsimulateInertia = true;
      // The fling takes over from a snap in progress; a new slide is picked once the speed has
      // dropped.
      TEMPisSnap = false;
    }
  }

  if (TEMPsimulateInertia && speed != 0) {
    speed -= dt * Damping * SlideSign(speed);
    // TEMPspeed still holds the speed before this step, so a negative product means damping went
    // past zero. With speed 0.01, Damping 1 and a 0.02 s frame the result is -0.01, which is set
    // to 0 instead of drifting backwards.
    if (TEMPspeed * speed < 0) {
      speed = 0;
      TEMPsimulateInertia = false;
    } else {
      TEMPspeed = speed;
    }
  }

  snapLands_ = false;
  if (TEMPisSnap) {
    SnapStep(dt);
  } else if (std::fabs(speed) <= 0.01f) {
    ToBeSnapSlide = nullptr;
    float nearest = 0;
    for (int i = 0; i < length; ++i) {
      const float x = std::fabs(Slides.at(i)->transform()->position().x);
      if (!ToBeSnapSlide || x < nearest) {
        ToBeSnapSlide = Slides.at(i);
        nearest = x;
      }
    }
    if (ToBeSnapSlide) {
      const float x = ToBeSnapSlide->transform()->position().x;
      // Constant acceleration that covers x from rest in SnapTime: x = 2 and SnapTime = 1 give 4,
      // and after 1 s the distance is 4 / 2 = 2. It has the sign of x, and SnapStep subtracts it,
      // so the pull is towards 0. SnapTime must not be 0.
      retardation = 2 * x / (SnapTime * SnapTime);
      displacement = x;
    }
    TEMPisSnap = true;
    SnapStep(dt);
  }

  for (int i = 0; i < length; ++i) {
    engine::Transform* t = Slides.at(i)->transform();
    engine::Vector3 p = t->position();
    p.x += speed * dt;
    t->SetPosition(p);
  }
  // The landing speed is needed for the move above, so it can be cleared only now.
  if (snapLands_) {
    speed = 0;
    TEMPisSnap = false;
  }

  const float half = screenSize.x / 2;
  for (int i = 0; i < length; ++i) {
    engine::GameObject& slide = *Slides.at(i);
    // Distance as a share of half the corner's x: with the corner at 8, a slide at 2 gets 0.5 and,
    // at the default scales, s = 0.75. The share can exceed 1, which takes s below
    // UnfocusedSlideScale.
    const float tDist = std::fabs(slide.transform()->position().x) / half;
    const float s = UnfocusedSlideScale * tDist + FocusedSlideScale * (1 - tDist);
    const engine::Vector2 recorded = originalSclArrangement.at(i);
    slide.transform()->SetLocalScale({s * recorded.x, s * recorded.y, 0});
    // The clamp keeps the base of the power within 0 to 1 even where s is not.
    if (auto* sprite = slide.GetComponent<engine::SpriteRenderer>())
      sprite->color.a = std::pow(std::clamp(s, 0.0f, 1.0f), AlphaOutOrder);
  }
}

void ScrollingSystem::SnapStep(float dt) {
  if (!ToBeSnapSlide) return;
  speed -= retardation * dt;
  const float x = ToBeSnapSlide->transform()->position().x;
  // Close enough counts as arrived: the slide rests where it is, up to 0.15 off centre.
  if (std::fabs(x) < 0.15f) {
    TEMPisSnap = false;
    speed = 0;
    return;
  }
  // A long frame could carry the slide over the centre and out of the stop window, and the snap
  // would then accelerate it away for good: end such a frame at the centre instead.
  if (dt > 0 && (x + speed * dt) * x <= 0) {
    // The speed that makes this frame's move end exactly at 0: x = 0.2 and a 0.1 s frame give -2.
    speed = -x / dt;
    snapLands_ = true;
  }
}

KESTREL_COMPONENT(ScrollingSystem, Behaviour) {
  t.Field("SlideBlueprints", &ScrollingSystem::SlideBlueprints);
  t.Field("FocusedSlideScale", &ScrollingSystem::FocusedSlideScale);
  t.Field("UnfocusedSlideScale", &ScrollingSystem::UnfocusedSlideScale);
  t.Field("Damping", &ScrollingSystem::Damping);
  t.Field("SnapTime", &ScrollingSystem::SnapTime);
  t.Field("AlphaOutOrder", &ScrollingSystem::AlphaOutOrder);
  t.Field("offset", &ScrollingSystem::offset);
  t.Field("length", &ScrollingSystem::length);
  t.Field("Slides", &ScrollingSystem::Slides);
  t.Field("originalScale", &ScrollingSystem::originalScale);
  t.Field("ToBeSnapSlide", &ScrollingSystem::ToBeSnapSlide);
  t.Field("originalPosArrangement", &ScrollingSystem::originalPosArrangement);
  t.Field("originalSclArrangement", &ScrollingSystem::originalSclArrangement);
  t.Field("mousePosition", &ScrollingSystem::mousePosition);
  t.Field("initialMousePosition", &ScrollingSystem::initialMousePosition);
  t.Field("inBwy", &ScrollingSystem::inBwy);
  t.Field("isDrawerGrabbed", &ScrollingSystem::isDrawerGrabbed);
  t.Field("screenSize", &ScrollingSystem::screenSize);
  t.Field("speed", &ScrollingSystem::speed);
  t.Field("timeTakenToDrag", &ScrollingSystem::timeTakenToDrag);
  t.Field("TEMPspeed", &ScrollingSystem::TEMPspeed);
  t.Field("TEMPsimulateInertia", &ScrollingSystem::TEMPsimulateInertia);
  t.Field("TEMPisSnap", &ScrollingSystem::TEMPisSnap);
  t.Field("retardation", &ScrollingSystem::retardation);
  t.Field("displacement", &ScrollingSystem::displacement);
}

}  // namespace game
