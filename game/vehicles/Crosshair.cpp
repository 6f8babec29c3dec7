/*
 * Runs two independent animations each frame: an ease of currentSpread towards targetSpread, and a
 * timed spin. Spread requests go through EaseTo, which sets the target and restarts the ease;
 * Update advances it and ApplySpread moves the parts. The static image switches reach the
 * crosshair through ThisRef, so they need one of that kind to have started.
 */
#include "game/vehicles/Crosshair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

template <int Kind>
engine::Ref<engine::GameObject> CrosshairOf<Kind>::ThisRef;

template <int Kind>
void CrosshairOf<Kind>::Start() {
  ThisRef = gameObject();
  defaultRotation = transform()->rotation();
  currentSpread = defaultSpread;
  if (allowSpread) EaseTo(defaultSpread);
}

template <int Kind>
void CrosshairOf<Kind>::Update() {
  const float dt = engine::Time::deltaTime;
  if (isSpreadWorking) {
    // spreadT is the ease's progress from 0 to 1: with spreadSpeed 0.2, a frame of 0.02 seconds
    // adds 0.1.
    spreadT += dt / spreadSpeed;
    if (spreadT > 1) {
      spreadT = 0;
      // Lands exactly on the target, since the curve is not evaluated past 1.
      currentSpread = targetSpread;
      if (wiggle) {
        // The wiggle timer grows once per finished ease, not per frame.
        if (wiggleTimer < wiggleSpreadMaxTimer) {
          wiggleTimer += dt;
        } else {
          wiggleTimer = 0;
          wiggle = false;
          // isSpreadWorking stays set, so one more ease carries the parts back to defaultSpread;
          // the flag drops when that ease ends.
          targetSpread = defaultSpread;
        }
      } else {
        isSpreadWorking = false;
      }
    } else {
      // The start passed in is the current spread, not the one the ease began with, so each frame
      // covers a share of what is left. From 15 towards 50, t = 0.5 gives 32.5; t = 0.6 then
      // covers about 65% of the remaining 17.5, to about 44.
      currentSpread = AccelDecelInterpolation(currentSpread, targetSpread, spreadT);
    }
    ApplySpread();
  }
  if (isRotating) {
    if (rotationTimer > 0) {
      rotationTimer -= dt;
      const engine::Vector3 e = transform()->eulerAngles();
      // At rotationSpeed 0.5, a frame of 0.02 seconds turns it by 3.6 degrees.
      transform()->SetEulerAngles({e.x, e.y, e.z + dt * 360 * rotationSpeed});
    } else {
      isRotating = false;
      // A spin may stop at any angle, so the rotation saved in Start is put back.
      transform()->SetRotation(defaultRotation);
      if (spreadWhileRotating && allowSpread) EaseTo(defaultSpread);
    }
  }
}

// Leaves currentSpread alone, so a request made in the middle of an ease heads for the new target
// without a jump.
template <int Kind>
void CrosshairOf<Kind>::EaseTo(float value) {
  targetSpread = value;
  isSpreadWorking = true;
  spreadT = 0;
}

template <int Kind>
void CrosshairOf<Kind>::ChangeCursorSpread(float value) {
  if (allowSpread) EaseTo(value);
}

// wiggleTimer is not reset here, so a call during a wiggle does not extend it.
template <int Kind>
void CrosshairOf<Kind>::WiggleCrosshair() {
  if (!allowSpread) return;
  EaseTo(wiggleSpread);
  wiggle = true;
}

// A call during a spin replaces the time left instead of adding to it.
template <int Kind>
void CrosshairOf<Kind>::rotateCursor(float seconds) {
  if (!allowRotating) return;
  isRotating = true;
  rotationTimer = seconds;
  if (spreadWhileRotating && allowSpread) EaseTo(rotationSpread);
}

template <int Kind>
void CrosshairOf<Kind>::ApplySpread() {
  for (CrosshairPart& part : parts) {
    engine::RectTransform& rect = *engine::Ref<engine::RectTransform>(part.image->gameObject()->GetComponent<engine::RectTransform>());
    // A part with up (0, 1) sits at (0, 15) when the spread is 15.
    rect.anchoredPosition = currentSpread * part.up;
  }
}

// A cosine curve, slow at both ends: t = 0 gives start, 0.5 the midpoint and 1 gives end.
template <int Kind>
float CrosshairOf<Kind>::AccelDecelInterpolation(float start, float end, float t) {
  return start + (end - start) * (std::cos((t + 1) * engine::Mathf::PI) * 0.5f + 0.5f);
}

// Only direct children are switched, and those without an Image are skipped.
template <int Kind>
void CrosshairOf<Kind>::SetChildImages(bool enabled) {
  for (engine::Transform* child : ThisRef->transform()->children()) {
    if (auto* image = child->gameObject()->GetComponent<engine::Image>()) image->SetEnabled(enabled);
  }
}

template <int Kind>
void CrosshairOf<Kind>::DisableCursorImage() {
  SetChildImages(false);
}

template <int Kind>
void CrosshairOf<Kind>::EnableCursorImage() {
  SetChildImages(true);
}

// The member bodies are in this .cpp and the header declares these instantiations extern, so a
// further kind needs a line both here and there to link.
template class CrosshairOf<2>;
template class CrosshairOf<3>;
template class CrosshairOf<4>;

KESTREL_RECORD(CrosshairPart) {
  t.Field("image", &CrosshairPart::image);
  t.Field("up", &CrosshairPart::up);
}

namespace {

template <class C>
void DescribeCrosshair(engine::TypeBuilder<C>& t) {
  t.Field("CrosshairName", &C::CrosshairName);
  t.Field("defaultSpread", &C::defaultSpread);
  t.Field("maxSpread", &C::maxSpread);
  t.Field("wiggleSpread", &C::wiggleSpread);
  t.Field("wiggleSpreadMaxTimer", &C::wiggleSpreadMaxTimer);
  t.Field("currentSpread", &C::currentSpread);
  t.Field("targetSpread", &C::targetSpread);
  t.Field("spreadT", &C::spreadT);
  t.Field("defaultRotation", &C::defaultRotation);
  t.Field("isSpreadWorking", &C::isSpreadWorking);
  t.Field("spreadSpeed", &C::spreadSpeed);
  t.Field("rotationSpeed", &C::rotationSpeed);
  t.Field("allowRotating", &C::allowRotating);
  t.Field("rotationTimer", &C::rotationTimer);
  t.Field("isRotating", &C::isRotating);
  t.Field("spreadWhileRotating", &C::spreadWhileRotating);
  t.Field("rotationSpread", &C::rotationSpread);
  t.Field("allowSpread", &C::allowSpread);
  t.Field("wiggle", &C::wiggle);
  t.Field("wiggleTimer", &C::wiggleTimer);
  t.Field("parts", &C::parts);
  t.Method("ChangeCursorSpread", &C::ChangeCursorSpread);
  t.Method("WiggleCrosshair", &C::WiggleCrosshair);
  t.Method("rotateCursor", &C::rotateCursor);
}

}  // namespace

// Each kind has its own static, so each needs its own reset.
KESTREL_STATICS(Crosshair2) { Crosshair2::ThisRef = nullptr; }
KESTREL_STATICS(Crosshair3) { Crosshair3::ThisRef = nullptr; }
KESTREL_STATICS(Crosshair4) { Crosshair4::ThisRef = nullptr; }

KESTREL_COMPONENT(Crosshair2, Behaviour) { DescribeCrosshair(t); }
KESTREL_COMPONENT(Crosshair3, Behaviour) { DescribeCrosshair(t); }
KESTREL_COMPONENT(Crosshair4, Behaviour) { DescribeCrosshair(t); }

}  // namespace game
