/*
 * Turns its object toward LookAt in each late update, and leaves the rotation alone without a
 * target.
 */
#include "engine/packages/rail_camera/VirtualCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine {

KESTREL_COMPONENT(VirtualCamera, Behaviour) { t.Field("LookAt", &VirtualCamera::LookAt); }

void VirtualCamera::LateUpdate() {
  if (Transform* target = LookAt.get()) gameObject()->transform()->LookAt(target);
}

}  // namespace engine
