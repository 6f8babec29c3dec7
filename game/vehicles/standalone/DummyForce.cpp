/*
 * Gives the Rigidbody on this object one backward kick per press of the key.
 */
#include "game/vehicles/standalone/DummyForce.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

void DummyForce::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::I)) return;
  engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  // VelocityChange ignores mass, so light and heavy bodies gain the same speed.
  body.AddForce(-transform()->forward() * force, engine::ForceMode::VelocityChange);
}

KESTREL_COMPONENT(DummyForce, Behaviour) { t.Field("force", &DummyForce::force); }

}  // namespace game
