/*
 * Copies the main camera's orientation onto the object each tick and places it at a fixed distance
 * from its recorded local position; Init must come first, as it records that position.
 */
#include "game/story/CameraBillboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace game {

void CameraBillboard::Init() { localStartPosition = transform()->localPosition(); }

void CameraBillboard::Tick() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Transform* self = transform();
  const engine::Transform* view = camera->transform();
  self->LookAt(self->position() + view->forward(), view->up());
  if (!BillboardX || !BillboardY || !BillboardZ) {
    const engine::Vector3 e = self->eulerAngles();
    self->SetEulerAngles({BillboardX ? e.x : 0, BillboardY ? e.y : 0, BillboardZ ? e.z : 0});
  }
  // Going back to the start each tick keeps the offset from piling up: with OffsetToCamera 2, the
  // object stays 2 units out instead of moving to 4, then 6.
  self->SetLocalPosition(localStartPosition);
  self->Translate({0, 0, OffsetToCamera});
}

KESTREL_COMPONENT(CameraBillboard, Behaviour) {
  t.Field("BillboardX", &CameraBillboard::BillboardX);
  t.Field("BillboardY", &CameraBillboard::BillboardY);
  t.Field("BillboardZ", &CameraBillboard::BillboardZ);
  t.Field("OffsetToCamera", &CameraBillboard::OffsetToCamera);
  t.Field("localStartPosition", &CameraBillboard::localStartPosition);
}

}  // namespace game
