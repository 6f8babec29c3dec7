#pragma once
// Keeps heavy scene objects off on devices with little memory: under 1500 MB both lists and the
// grenade explosion's first three effect parts go, from 1500 to 2000 MB only the 2 GB list.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class AdjustingScenenodesAccordingtoSystemSettings : public engine::Behaviour {
 public:
  static engine::Ref<AdjustingScenenodesAccordingtoSystemSettings> Instance;

  std::vector<engine::Ref<engine::GameObject>> Objs;
  std::vector<engine::Ref<engine::GameObject>> ObjsToDisableFor_2GB_Device;
  engine::Ref<engine::GameObject> GrenadeExplosionParticle;

  void Awake() override;
  void DeactiveObjs();
  // Under 1500 MB of system memory.
  bool SystemMemoryIsLess();
};

}  // namespace game
