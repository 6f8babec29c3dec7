/*
 * Moves a camera's local position at random until a countdown runs out. Awake picks the transform
 * and OnEnable records its rest position; Update relies on both.
 */
#include "game/player/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

engine::Ref<CameraShake> CameraShake::Instance;

KESTREL_STATICS(CameraShake) { CameraShake::Instance = nullptr; }

void CameraShake::Awake() {
  Instance = this;
  if (!camTransform) camTransform = transform();
}

void CameraShake::OnEnable() {
  if (!DisableCameraShake) originalPos = camTransform->localPosition();
}

void CameraShake::Update() {
  if (DisableCameraShake) return;
  engine::Transform& cam = *camTransform;
  if (shakeDuration > 0) {
    // Offsets from the rest position, not the current one, so the jitter never drifts.
    cam.SetLocalPosition(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
    // The shake lasts shakeDuration divided by decreaseFactor: 1 with a factor of 2 takes half a
    // second.
    shakeDuration -= engine::Time::deltaTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    cam.SetLocalPosition(originalPos);
  }
}

KESTREL_COMPONENT(CameraShake, Behaviour) {
  t.Field("camTransform", &CameraShake::camTransform);
  t.Field("shakeDuration", &CameraShake::shakeDuration);
  t.Field("shakeAmount", &CameraShake::shakeAmount);
  t.Field("decreaseFactor", &CameraShake::decreaseFactor);
  t.Field("originalPos", &CameraShake::originalPos);
  t.Field("DisableCameraShake", &CameraShake::DisableCameraShake);
}

}  // namespace game
