/*
 * Spins the model first, then corrects its steer, then places it by a ray cast down from the
 * collider.
 */
#include "game/vehicles/truck/AIWheelScript.h"

#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void AIWheelScript::Update() {
  engine::WheelCollider& wheel = *myWheelCollider;
  engine::Transform& self = *transform();
  // At 60 rpm a 0.02 s frame turns it 7.2 degrees.
  self.Rotate({wheel.rpm() / 60 * 360 * engine::Time::deltaTime, 0, 0});
  Temp = self.localEulerAngles();
  // Angles read back can come with y and z both turned by 180; subtracting z keeps the steer right
  // in that form.
  Temp.y = wheel.steerAngle - Temp.z;
  self.SetLocalEulerAngles(Temp);

  const engine::Transform& at = *wheel.transform();
  const engine::Vector3 up = at.up();
  engine::RaycastHit hit;
  engine::Vector3 position;
  if (engine::Physics::Raycast(at.position(), -up, hit, wheel.radius + wheel.suspensionDistance)) {
    position = hit.point + up * wheel.radius;
  } else {
    // With no ground in reach, the wheel hangs at full suspension travel.
    position = at.position() - up * wheel.suspensionDistance;
  }
  self.SetPosition(position + Offset);
}

KESTREL_COMPONENT(AIWheelScript, Behaviour) {
  t.Field("myWheelCollider", &AIWheelScript::myWheelCollider);
  t.Field("Temp", &AIWheelScript::Temp);
  t.Field("Offset", &AIWheelScript::Offset);
}

}  // namespace game
