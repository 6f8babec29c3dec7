#include "engine/packages/rail_camera/VirtualCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace engine {

namespace {
std::uint64_t nextStamp = 0;
}

KESTREL_STATICS(VirtualCamera) { nextStamp = 0; }

KESTREL_COMPONENT(VirtualCamera, Behaviour) {
  t.Field("LookAt", &VirtualCamera::LookAt);
  t.Field("Priority", &VirtualCamera::Priority);
}

void VirtualCamera::OnEnable() { enabledStamp_ = ++nextStamp; }

void VirtualCamera::LateUpdate() {
  if (Transform* target = LookAt.get()) gameObject()->transform()->LookAt(target);
}

}  // namespace engine
