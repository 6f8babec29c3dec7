/*
 * Switches off scene objects according to the device's system memory, first in Awake and once more
 * 0.2 seconds later. Objects are only deactivated here, never turned back on, so the second pass
 * affects just those that were activated in between. Instance holds the component that woke last,
 * until the statics reset clears it.
 */
#include "game/core/AdjustingScenenodesAccordingtoSystemSettings.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

namespace {
constexpr int kLowMemoryMB = 1500;
constexpr int kTwoGigabyteMB = 2000;
constexpr int kGrenadeEffectParts = 3;

void Deactivate(const std::vector<engine::Ref<engine::GameObject>>& objs) {
  // Empty slots in the scene's lists are passed over.
  for (const auto& o : objs) {
    if (o) o->SetActive(false);
  }
}
}  // namespace

engine::Ref<AdjustingScenenodesAccordingtoSystemSettings> AdjustingScenenodesAccordingtoSystemSettings::Instance;

KESTREL_STATICS(AdjustingScenenodesAccordingtoSystemSettings) {
  AdjustingScenenodesAccordingtoSystemSettings::Instance = nullptr;
}

void AdjustingScenenodesAccordingtoSystemSettings::Awake() {
  Instance = this;
  DeactiveObjs();
  // Again once the scene's late objects are up.
  Invoke("DeactiveObjs", 0.2f);
}

bool AdjustingScenenodesAccordingtoSystemSettings::SystemMemoryIsLess() {
  return engine::Device::systemMemorySize() < kLowMemoryMB;
}

void AdjustingScenenodesAccordingtoSystemSettings::DeactiveObjs() {
  const int memory = engine::Device::systemMemorySize();
  // At the edges, 1499 takes this branch, 1500 and 2000 take the next one, and 2001 leaves
  // everything on.
  if (memory < kLowMemoryMB) {
    Deactivate(Objs);
    Deactivate(ObjsToDisableFor_2GB_Device);
    if (engine::GameObject* grenade = GrenadeExplosionParticle.get()) {
      engine::Transform* t = grenade->transform();
      // Limits the loop to children that exist: an effect with two children has parts 0 and 1
      // switched off and GetChild(2) is not asked for.
      const int parts = std::min(kGrenadeEffectParts, t->childCount());
      for (int i = 0; i < parts; ++i) t->GetChild(i)->gameObject()->SetActive(false);
    }
  } else if (memory <= kTwoGigabyteMB) {
    Deactivate(ObjsToDisableFor_2GB_Device);
  }
}

KESTREL_COMPONENT(AdjustingScenenodesAccordingtoSystemSettings, Behaviour) {
  using A = AdjustingScenenodesAccordingtoSystemSettings;
  t.Field("Objs", &A::Objs);
  t.Field("ObjsToDisableFor_2GB_Device", &A::ObjsToDisableFor_2GB_Device);
  t.Field("GrenadeExplosionParticle", &A::GrenadeExplosionParticle);
  // Awake's delayed call finds the method by this name, so the two strings must change together.
  t.Method("DeactiveObjs", &A::DeactiveObjs);
  t.Method("SystemMemoryIsLess", &A::SystemMemoryIsLess);
}

}  // namespace game
