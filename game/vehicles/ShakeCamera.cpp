/*
 * Records the local position once and writes it back on every physics step, which undoes any local
 * movement made in between.
 */
#include "game/vehicles/ShakeCamera.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

void ShakeCamera::Start() { position = transform()->localPosition(); }

void ShakeCamera::FixedUpdate() { transform()->SetLocalPosition(position); }

KESTREL_COMPONENT(ShakeCamera, Behaviour) {
  t.Field("positionShakeSpeed", &ShakeCamera::positionShakeSpeed);
  t.Field("positionShakeRange", &ShakeCamera::positionShakeRange);
  t.Field("position", &ShakeCamera::position);
}

}  // namespace game
