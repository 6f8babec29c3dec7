#include "game/weapons/AppleFall.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace game {

void AppleFall::ApplyDamage(float /*damage*/) {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (body && !body->useGravity) body->useGravity = true;
}

KESTREL_COMPONENT(AppleFall, Behaviour) {
  t.Method("ApplyDamage", &AppleFall::ApplyDamage);
}

}  // namespace game
