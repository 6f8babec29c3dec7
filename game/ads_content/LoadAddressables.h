#pragma once
// The persistent download-panel holder. It lives on across scene loads (the first one stays, later
// copies remove themselves; every copy refreshes the references) and keeps copies of the current
// main menu's download-panel references. It puts the downloaded arm models into the menu
// soldier's hands and locks and unlocks the menu's button groups around a download.
#include <string>

#include "engine/scene/Component.h"
#include "game/ads_content/DownloadPanelRefs.h"

namespace game {

class LoadAddressables : public engine::Behaviour {
 public:
  static engine::Ref<LoadAddressables> Instance2;

  KESTREL_DOWNLOAD_PANEL_MEMBERS
  std::string WeaponName;  // the download name of the weapon whose prompt was opened last

  void Awake() override;

  void GivingReferenceToObjects();
  void LoadDownloadedWeaponsAndGuns();
  void DownloadAssetsFromAssetBundle();
  void Downloaded_Levels();
  void ActiveAllButtons_InWeaponPanel();
  void DeactiveAllButtons_InWeaponPanel();
  void AcitiveAllButtons_InLevelSelectionPanel();
  void CloseButtonForInternetCheckPanel();
  void CloseButtonForFreeUpMemoryCheckPanel();
  void YesLevelButtonFunc();
  void ClearCache();

 private:
  void SetWeaponPanelInteractable(bool interactable);
};

}  // namespace game
