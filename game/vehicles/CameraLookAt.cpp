/*
 * Places the object behind the target's heading, easing yaw and height separately, then turns it
 * to face the target. The current yaw and height are read back from the transform each frame, so
 * the easing keeps no state of its own.
 */
#include "game/vehicles/CameraLookAt.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"

namespace game {

void CameraLookAt::LateUpdate() {
  if (!target) return;
  engine::Transform& self = *transform();
  const float dt = engine::Time::deltaTime;
  const float currentYaw = self.eulerAngles().y;
  // DeltaAngle gives the shorter way round: from 350 to 10 it is +20, not -340. Clamp01 keeps a
  // long frame from overshooting; damping 3 over 0.02 seconds covers 6% of the gap.
  const float yaw = currentYaw + engine::Mathf::DeltaAngle(currentYaw, target->eulerAngles().y) *
                                     engine::Mathf::Clamp01(rotationDamping * dt);
  const float currentHeight = self.position().y;
  const float wantedHeight = target->position().y + height;
  const float newHeight = currentHeight + (wantedHeight - currentHeight) * engine::Mathf::Clamp01(heightDamping * dt);
  // Only yaw enters the offset, so the target's pitch and roll do not move the camera.
  engine::Vector3 at = target->position() - engine::Euler(0, yaw, 0) * engine::Vec3::forward * distance;
  at.y = newHeight;
  self.SetPosition(at);
  self.LookAt(target.get());
}

KESTREL_COMPONENT(CameraLookAt, Behaviour) {
  t.Field("target", &CameraLookAt::target);
  t.Field("distance", &CameraLookAt::distance);
  t.Field("height", &CameraLookAt::height);
  t.Field("heightDamping", &CameraLookAt::heightDamping);
  t.Field("rotationDamping", &CameraLookAt::rotationDamping);
}

}  // namespace game
