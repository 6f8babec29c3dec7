/*
 * Publishes the current menu's holder as Instance and switches the soldier's model parts on or off
 * as a group.
 */
#include "game/ads_content/LoadAddressables_Ref.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"

namespace game {

engine::Ref<LoadAddressables_Ref> LoadAddressables_Ref::Instance;

KESTREL_STATICS(LoadAddressables_Ref) { LoadAddressables_Ref::Instance = nullptr; }

// The assignment has no test, so a newly loaded menu's holder replaces the previous one.
void LoadAddressables_Ref::Awake() { Instance = this; }

void LoadAddressables_Ref::EnableModelParts() {
  for (const auto& part : SoldierModelParts) {
    // Empty slots are skipped, so a part that is not set does not stop the ones after it.
    if (part) part->SetActive(true);
  }
}

void LoadAddressables_Ref::DisableModelParts() {
  for (const auto& part : SoldierModelParts) {
    if (part) part->SetActive(false);
  }
}

KESTREL_COMPONENT(LoadAddressables_Ref, Behaviour) {
  t.Field("SoldierModelParts", &LoadAddressables_Ref::SoldierModelParts);
  t.Field("DownloadingMainMenuObj", &LoadAddressables_Ref::DownloadingMainMenuObj);
  t.Method("EnableModelParts", &LoadAddressables_Ref::EnableModelParts);
  t.Method("DisableModelParts", &LoadAddressables_Ref::DisableModelParts);
}

}  // namespace game
