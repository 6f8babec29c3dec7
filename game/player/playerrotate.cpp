/*
 * Sets the body's rotation each frame from one of two sources: the ladder's direction while
 * climbing is set, otherwise the camera's yaw. playercontroller writes climbing and ladderforward.
 */
#include "game/player/playerrotate.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

using engine::Vector3;

void playerrotate::Update() {
  engine::Transform* body = transform();
  if (climbing) {
    const Vector3 flat(ladderforward.x, 0, ladderforward.z);
    // A ladder facing straight up or down has no level direction, so the body keeps its rotation.
    if (glm::length(flat) > 1e-4f) body->SetRotation(engine::LookRotation(flat));
    return;
  }
  engine::Transform* view = mycamera.get();
  if (!view) return;
  const float yaw = view->eulerAngles().y;
  // DeltaAngle compares across the wrap, so 359.9995 and 0 count as equal.
  if (std::abs(engine::Mathf::DeltaAngle(body->eulerAngles().y, yaw)) < 1e-3f) return;
  // The camera usually rides on the body: turn the body under it without turning the view.
  const engine::Quaternion look = view->rotation();
  body->SetRotation(engine::Euler(0, yaw, 0));
  view->SetRotation(look);
}

KESTREL_COMPONENT(playerrotate, Behaviour) {
  t.Field("mycamera", &playerrotate::mycamera);
  t.Field("climbing", &playerrotate::climbing);
  t.Field("ladderforward", &playerrotate::ladderforward);
}

}  // namespace game
