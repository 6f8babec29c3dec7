#pragma once
// Two leftovers of the weapon download: an empty component, and one that only registers itself.
#include "engine/scene/Component.h"

namespace game {

class AddressableManager_Weapons : public engine::Behaviour {};

class AddressableManagerWeapons : public engine::Behaviour {
 public:
  static engine::Ref<AddressableManagerWeapons> Instance;  // the last one made; nothing reads it

  void Awake() override;
};

}  // namespace game
