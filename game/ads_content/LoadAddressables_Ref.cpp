/*
 * Runs the main menu's weapon and level download prompts and switches the menu soldier's model on
 * and off. The panels and buttons it acts on mostly come from LoadAddressables::Instance2, while
 * the download itself is handed to AssetBundleSceneLoader::Instance. For a weapon,
 * WeaponDownloadButton locks the panel, records the name and arms the Yes button; a press then
 * starts the download, and NoButton disarms and unlocks again. Either shared object may be absent,
 * and the steps that need it are then skipped.
 */
#include "game/ads_content/LoadAddressables_Ref.h"

#include <initializer_list>

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace game {

using MenuHolder = LoadAddressables_Ref;

engine::Ref<LoadAddressables_Ref> LoadAddressables_Ref::Instance;

KESTREL_STATICS(LoadAddressables_Ref) { LoadAddressables_Ref::Instance = nullptr; }

namespace {

// The entries hold pointers to members of LoadAddressables, so a weapon's button is reached
// through the persistent holder and not through this menu's own copy.
const std::initializer_list<DownloadableWeapon<LoadAddressables>> kMenuDownloadables =
    KESTREL_DOWNLOADABLE_WEAPONS(LoadAddressables);

// Exact, case-sensitive match: the first entry with the name wins and an unknown name gives null.
// The result points into the static table, so callers do not own it.
const DownloadableWeapon<LoadAddressables>* MenuWeaponNamed(const std::string& name) {
  for (const auto& w : kMenuDownloadables)
    if (name == w.downloadName) return &w;
  return nullptr;
}

void MenuActivateLoader() {
  if (AssetBundleSceneLoader::Instance) AssetBundleSceneLoader::Instance->gameObject()->SetActive(true);
}

}  // namespace

void MenuHolder::Awake() { Instance = this; }

void MenuHolder::Start() {
  // The parts start hidden whatever state the scene gave them, until EnableModelParts is called.
  DisableModelParts();
  engine::PlayerPrefs::SetInt("FirstTime", 1);
}

void MenuHolder::EnableModelParts() {
  for (const auto& part : SoldierModelParts)
    if (part) part->SetActive(true);
}

void MenuHolder::DisableModelParts() {
  for (const auto& part : SoldierModelParts)
    if (part) part->SetActive(false);
}

void MenuHolder::WeaponDownloadButton(const std::string& Name) {
  LoadAddressables* holder = LoadAddressables::Instance2.get();
  if (!holder) return;
  holder->DeactiveAllButtons_InWeaponPanel();
  // Kept on the persistent holder because YesButtonFunc looks the weapon up again by this name to
  // hide its download button.
  holder->WeaponName = Name;
  if (!MenuWeaponNamed(Name)) return;
  // Offline, the prompt is not armed and the weapon buttons stay locked until
  // CloseButtonForInternetCheckPanel unlocks them.
  if (!DeviceOnline()) {
    ShowIfThere(holder->DownloadThisWeapon_Panel, false);
    ShowIfThere(holder->NotConnectedToTheInternet, true);
    return;
  }
  ShowIfThere(holder->DownloadThisWeapon_Panel, true);
  // One listener on the Yes button, armed by each opening: a press starts one download however
  // often the prompt was opened before.
  engine::Button* yes = holder->YesButton.get();
  if (!yes) return;
  yesArmed_ = true;
  // The holder's references can be refreshed to another Yes button, so the check is on the button
  // itself. Three openings with the same button add one listener and set the flag three times; a
  // different button gets a listener of its own.
  if (yesListened_.get() != yes) {
    yesListened_ = yes;
    // The listener sits on the button, so it goes through a Ref and checks at press time that
    // there is still a menu behind it.
    engine::Ref<MenuHolder> self = this;
    yes->onClick.AddListener([self] {
      MenuHolder* menu = self.get();
      if (!menu || !menu->yesArmed_) return;
      // Cleared before the loader is called, so a second press starts nothing until the prompt is
      // opened again.
      menu->yesArmed_ = false;
      if (AssetBundleSceneLoader::Instance)
        AssetBundleSceneLoader::Instance->StartDownloading_WeaponPanel(menu->ProgressBar.get());
    });
  }
}

void MenuHolder::YesButtonFunc() {
  MenuActivateLoader();
  LoadAddressables* holder = LoadAddressables::Instance2.get();
  if (!holder) return;
  ShowIfThere(holder->DownloadThisWeapon_Panel, false);
  if (holder->ProgressBar) holder->ProgressBar->SetFillAmount(0);
  if (holder->ProgressText) holder->ProgressText->text = "0";
  ShowIfThere(holder->ProgressBar_Panel, true);
  // The table entry is a member pointer, applied to the holder here; a name without an entry hides
  // no button.
  if (const auto* weapon = MenuWeaponNamed(holder->WeaponName)) ShowIfThere(holder->*(weapon->downloadButton), false);
}

void MenuHolder::NoButton() {
  LoadAddressables* holder = LoadAddressables::Instance2.get();
  if (!holder) return;
  // The listener stays on the button after a refusal, so clearing the flag is what keeps it from
  // starting a download.
  yesArmed_ = false;
  ShowIfThere(holder->DownloadThisWeapon_Panel, false);
  holder->ActiveAllButtons_InWeaponPanel();
  // This menu's own secondary object decides the choice: active in the hierarchy, it selects the
  // holder's secondary showcase; inactive or unset, the primary one.
  const bool pistols = SecondaryWeapon_SelectButtonScript && SecondaryWeapon_SelectButtonScript->activeInHierarchy();
  const auto& obj = pistols ? holder->SecondaryWeapon_SelectButtonScript : holder->PrimaryWeapon_SelectButtonScript;
  auto* showcase = obj ? obj->GetComponent<Button_Which_Show_Weapon_OneByOne>() : nullptr;
  if (!showcase) return;
  showcase->DisableAllWeapons();
  showcase->LatestWeaponActive();
  ShowIfThere(showcase->SelectButtonObj, true);
  showcase->DeactiveAllPointingHandForWeapons();
}

void MenuHolder::CloseButtonForInternetCheckPanel() {
  LoadAddressables* holder = LoadAddressables::Instance2.get();
  if (!holder) return;
  holder->ActiveAllButtons_InWeaponPanel();
  ShowIfThere(holder->NotConnectedToTheInternet, false);
}

void MenuHolder::YesLevelButtonFunc() {
  // Tested before anything changes, so offline the level prompt stays as it was and no download
  // starts.
  if (!DeviceOnline()) {
    ShowIfThere(NotConnectedToTheInternet2, true);
    return;
  }
  MenuActivateLoader();
  if (LoadAddressables::Instance2) ShowIfThere(LoadAddressables::Instance2->DownloadLevels_Panel, false);
  // Reset before the download starts, so values left by an earlier one are gone and new progress
  // is not overwritten.
  if (ProgressBar2) ProgressBar2->SetFillAmount(0);
  if (ProgressText2) ProgressText2->text = "0%";
  if (AssetBundleSceneLoader::Instance) AssetBundleSceneLoader::Instance->StartDownloading_LevelPanel(ProgressBar2.get());
  ShowIfThere(ProgressBar_Panel2, true);
}

void MenuHolder::ActiveAllButtons_InWeaponPanel() {
  if (LoadAddressables::Instance2) LoadAddressables::Instance2->ActiveAllButtons_InWeaponPanel();
}

void MenuHolder::DeactiveAllButtons_InWeaponPanel() {
  if (LoadAddressables::Instance2) LoadAddressables::Instance2->DeactiveAllButtons_InWeaponPanel();
}

void MenuHolder::LoadDownloadedWeaponsAndGuns() {
  if (LoadAddressables::Instance2) LoadAddressables::Instance2->LoadDownloadedWeaponsAndGuns();
}

void MenuHolder::AcitiveAllButtons_InLevelSelectionPanel() {
  if (!LoadAddressables::Instance2) return;
  // Only `interactable` changes, so a hidden button stays hidden; unset entries are skipped.
  for (const auto& button : LoadAddressables::Instance2->LevelSelectionButton)
    if (button) button->interactable = true;
}

void MenuHolder::DeacitiveAllButtons_InLevelSelectionPanel() {
  if (!LoadAddressables::Instance2) return;
  for (const auto& button : LoadAddressables::Instance2->LevelSelectionButton)
    if (button) button->interactable = false;
}

KESTREL_COMPONENT(LoadAddressables_Ref, Behaviour) {
// The list macro takes two field macros and gets this one for both, so each shared reference is
// registered under its own member name.
#define KESTREL_FIELD(type, name) t.Field(#name, &MenuHolder::name);
  KESTREL_DOWNLOAD_PANEL_REFS(KESTREL_FIELD, KESTREL_FIELD)
#undef KESTREL_FIELD
  t.Field("SoldierModelParts", &MenuHolder::SoldierModelParts);
  t.Field("DownloadingMainMenuObj", &MenuHolder::DownloadingMainMenuObj);
  t.Method("EnableModelParts", &MenuHolder::EnableModelParts);
  t.Method("DisableModelParts", &MenuHolder::DisableModelParts);
  t.Method("WeaponDownloadButton", &MenuHolder::WeaponDownloadButton);
  t.Method("YesButtonFunc", &MenuHolder::YesButtonFunc);
  t.Method("NoButton", &MenuHolder::NoButton);
  t.Method("CloseButtonForInternetCheckPanel", &MenuHolder::CloseButtonForInternetCheckPanel);
  t.Method("YesLevelButtonFunc", &MenuHolder::YesLevelButtonFunc);
  t.Method("ActiveAllButtons_InWeaponPanel", &MenuHolder::ActiveAllButtons_InWeaponPanel);
  t.Method("DeactiveAllButtons_InWeaponPanel", &MenuHolder::DeactiveAllButtons_InWeaponPanel);
  t.Method("LoadDownloadedWeaponsAndGuns", &MenuHolder::LoadDownloadedWeaponsAndGuns);
  t.Method("AcitiveAllButtons_InLevelSelectionPanel", &MenuHolder::AcitiveAllButtons_InLevelSelectionPanel);
  t.Method("DeacitiveAllButtons_InLevelSelectionPanel", &MenuHolder::DeacitiveAllButtons_InLevelSelectionPanel);
}

}  // namespace game
