/*
 * Keeps one shared list of enabled cameras, which enabling appends to and disabling erases from,
 * and turns each camera to its target in LateUpdate.
 */
#include "engine/packages/rail_camera/VirtualCamera.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace engine {

namespace {
std::uint64_t nextStamp = 0;
std::vector<Ref<VirtualCamera>> live;  // a destroyed one reads null until its entry goes
}  // namespace

KESTREL_STATICS(VirtualCamera) {
  nextStamp = 0;
  live.clear();
}

// Returns the shared list itself, so enabling or disabling a camera while looping over it can
// invalidate the loop.
const std::vector<Ref<VirtualCamera>>& VirtualCamera::Live() {
  std::erase_if(live, [](const Ref<VirtualCamera>& cam) { return !cam; });
  return live;
}

KESTREL_COMPONENT(VirtualCamera, Behaviour) {
  t.Field("LookAt", &VirtualCamera::LookAt);
  t.Field("Priority", &VirtualCamera::Priority);
}

void VirtualCamera::OnEnable() {
  // Stamps start at 1, and enabling again takes a newer one.
  enabledStamp_ = ++nextStamp;
  live.push_back(this);
}

void VirtualCamera::OnDisable() {
  std::erase_if(live, [this](const Ref<VirtualCamera>& cam) { return !cam || cam.get() == this; });
}

void VirtualCamera::LateUpdate() {
  if (Transform* target = LookAt.get()) gameObject()->transform()->LookAt(target);
}

}  // namespace engine
