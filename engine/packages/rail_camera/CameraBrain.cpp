/*
 * Picks one virtual camera per LateUpdate and copies its world position onto the brain's own
 * transform, with rotation from the look-at target or else the shot.
 */
#include "engine/packages/rail_camera/CameraBrain.h"

#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

KESTREL_COMPONENT(CameraBrain, Behaviour) {}

VirtualCamera* CameraBrain::LiveCamera() {
  VirtualCamera* live = nullptr;
  for (const Ref<VirtualCamera>& ref : VirtualCamera::Live()) {
    VirtualCamera* cam = ref.get();
    if (!cam || !cam->isActiveAndEnabled()) continue;
    // Priorities 10, 20, 20 with stamps 7, 3, 5 select the last one.
    if (!live || cam->Priority > live->Priority ||
        (cam->Priority == live->Priority && cam->EnabledStamp() > live->EnabledStamp())) {
      live = cam;
    }
  }
  return live;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* live = LiveCamera();
  if (!live) return;
  Transform* own = transform();
  const Transform* shot = live->transform();
  own->SetPosition(shot->position());
  if (const Transform* target = live->LookAt.get()) {
    const Vector3 towards = target->position() - shot->position();
    // A target at the shot's own position gives no direction to turn to.
    own->SetRotation(glm::length(towards) > 1e-6f ? LookRotation(towards) : shot->rotation());
  } else {
    own->SetRotation(shot->rotation());
  }
}

}  // namespace engine
