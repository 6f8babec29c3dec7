#pragma once
// The main menu's download holder: the download panels as the scene wires them, the menu
// soldier's model parts and the download indicator. It belongs to its main-menu scene (the newest
// one is `Instance`); most of its button operations act on the persistent holder.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ads_content/DownloadPanelRefs.h"

namespace game {

class LoadAddressables_Ref : public engine::Behaviour {
 public:
  static engine::Ref<LoadAddressables_Ref> Instance;

  KESTREL_DOWNLOAD_PANEL_MEMBERS
  std::vector<engine::Ref<engine::GameObject>> SoldierModelParts;  // the menu soldier's model
  engine::Ref<engine::GameObject> DownloadingMainMenuObj;          // the main-menu download indicator

  void Awake() override;
  void Start() override;

  void EnableModelParts();
  void DisableModelParts();
  void WeaponDownloadButton(const std::string& Name);
  void YesButtonFunc();
  void NoButton();
  void CloseButtonForInternetCheckPanel();
  void YesLevelButtonFunc();
  void ActiveAllButtons_InWeaponPanel();
  void DeactiveAllButtons_InWeaponPanel();
  void LoadDownloadedWeaponsAndGuns();
  void AcitiveAllButtons_InLevelSelectionPanel();
  void DeacitiveAllButtons_InLevelSelectionPanel();

 private:
  bool yesArmed_ = false;                  // the prompt's next Yes starts one download
  engine::Ref<engine::Button> yesListened_;  // the Yes button our listener is on
};

}  // namespace game
