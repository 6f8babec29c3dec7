/*
 * Keeps a static reference to the AddressableManagerWeapons that woke last; the statics block
 * clears it, and both components are registered without fields.
 */
#include "game/ads_content/AddressableManagerWeapons.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<AddressableManagerWeapons> AddressableManagerWeapons::Instance;

KESTREL_STATICS(AddressableManagerWeapons) { AddressableManagerWeapons::Instance = nullptr; }

void AddressableManagerWeapons::Awake() { Instance = this; }

KESTREL_COMPONENT(AddressableManager_Weapons, Behaviour) {}
KESTREL_COMPONENT(AddressableManagerWeapons, Behaviour) {}

}  // namespace game
