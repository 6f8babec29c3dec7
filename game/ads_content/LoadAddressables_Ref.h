#pragma once
// The main menu's download holder: the menu soldier's model parts and the download indicator.
// It belongs to its main-menu scene (the newest one is `Instance`).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class LoadAddressables_Ref : public engine::Behaviour {
 public:
  static engine::Ref<LoadAddressables_Ref> Instance;

  std::vector<engine::Ref<engine::GameObject>> SoldierModelParts;  // the menu soldier's model
  engine::Ref<engine::GameObject> DownloadingMainMenuObj;          // the main-menu download indicator

  void Awake() override;

  void EnableModelParts();
  void DisableModelParts();
};

}  // namespace game
