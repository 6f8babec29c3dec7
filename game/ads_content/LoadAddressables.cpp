/*
 * Keeps one panel holder registered as Instance2 across scene loads, and exposes its panels and
 * its placement call through reflection.
 */
#include "game/ads_content/LoadAddressables.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace game {

engine::Ref<LoadAddressables> LoadAddressables::Instance2;

KESTREL_STATICS(LoadAddressables) { LoadAddressables::Instance2 = nullptr; }

void LoadAddressables::Awake() {
  // A duplicate takes its whole game object with it, so other components on that object go too.
  if (Instance2 && Instance2.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  // Reached by the first holder, or by the registered one if it awakes again.
  Instance2 = this;
  engine::DontDestroyOnLoad(gameObject());
}

void LoadAddressables::LoadDownloadedWeaponsAndGuns() {
  engine::Debug::Log("LoadAddressables: no downloaded weapon models to place yet");
}

KESTREL_COMPONENT(LoadAddressables, Behaviour) {
  t.Field("DownloadLevels_Panel", &LoadAddressables::DownloadLevels_Panel);
  t.Field("PrimaryWeapon_SelectButtonScript", &LoadAddressables::PrimaryWeapon_SelectButtonScript);
  t.Method("LoadDownloadedWeaponsAndGuns", &LoadAddressables::LoadDownloadedWeaponsAndGuns);
}

}  // namespace game
