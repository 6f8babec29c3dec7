/*
 * Keeps the menu's download-panel references on one lasting object and turns a loaded bundle into
 * weapons in the menu soldier's hands. Awake settles which object stays, and
 * GivingReferenceToObjects copies the menu's references into it. DownloadAssetsFromAssetBundle
 * then takes the bundle from AssetBundleSceneLoader, sends each arm model through PlaceArmModel
 * and swaps its download button for the acquire button. The remaining methods lock and unlock the
 * panels around a download, and one of them starts the level download.
 */
#include "game/ads_content/LoadAddressables.h"

#include <exception>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "game/ads_content/AssetBundleSceneLoader.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace game {

using engine::PlayerPrefs;
using engine::Vector3;
using Showcase = Button_Which_Show_Weapon_OneByOne;

engine::Ref<LoadAddressables> LoadAddressables::Instance2;

KESTREL_STATICS(LoadAddressables) { LoadAddressables::Instance2 = nullptr; }

namespace {

// Where each downloaded arm model goes in the menu soldier's hands.
struct Placement {
  const char* model;
  bool pistol;  // the pistol showcase, else the primary one
  int slot;     // entry of the showcase's WeaponInHand
  int child;    // the child of the model's copy that becomes the in-hand model
  bool active;
  // Relative to the hand transform the part is attached to, not to the model it came from.
  Vector3 position, angles, scale;
};

// The dual colts come without a hand transform of their own: they sit in the pistol hand as the
// Luger does.
const Placement kArmPlacements[] = {
    {"arms@ppsh", false, 6, 3, false, {1.163807f, -1.819441f, 0.01284585f}, {147.884f, -89.20999f, 118.137f},
     {2.857955f, 2.857943f, 2.857949f}},
    {"arms@trenchgun", false, 4, 5, true, {1.354f, -1.881f, -0.04f}, {135.455f, -86.755f, 104.301f},
     {4.188196f, 4.188179f, 4.188188f}},
    {"arms@sten", false, 5, 5, true, {1.230821f, -1.878651f, -0.07949786f}, {38.275f, 89.05701f, -88.48f},
     {4.436556f, 4.436538f, 4.436548f}},
    {"arms@stg44", false, 7, 5, false, {1.388f, -1.999f, 0.091f}, {37.122f, 106.356f, -67.443f},
     {3.004685f, 3.004673f, 3.004679f}},
    {"arms@bar", false, 8, 0, false, {1.329f, -1.897f, -0.136f}, {43.396f, 84.61501f, -80.37801f},
     {4.188196f, 4.188179f, 4.188188f}},
    {"arms@fg43", false, 9, 0, false, {1.396f, -1.964f, 0.053f}, {40.691f, 105.053f, -67.05f},
     {4.188196f, 4.188179f, 4.188188f}},
    {"arms@mg43", false, 10, 3, false, {1.454f, -1.963f, -0.003f}, {41.35f, 101.551f, -70.383f},
     {4.188196f, 4.188179f, 4.188188f}},
    {"arms@dualcolts", true, 1, 3, false, {-0.197f, 0.684f, 0.239f}, {-89.692f, -10.12f, 97.769f},
     {5.330179f, 5.330181f, 5.33018f}},
    {"arms@luger", true, 2, 3, false, {-0.197f, 0.684f, 0.239f}, {-89.692f, -10.12f, 97.769f},
     {5.330179f, 5.330181f, 5.33018f}},
};

// The array behind this list lives as long as the list itself, so the pointers HolderWeaponOfModel
// returns stay valid.
const std::initializer_list<DownloadableWeapon<LoadAddressables>> kHolderDownloadables =
    KESTREL_DOWNLOADABLE_WEAPONS(LoadAddressables);

// Matches on the model name because the download name can differ from it: "arms@fg43" belongs to
// "Fg42". Null when no weapon uses the model.
const DownloadableWeapon<LoadAddressables>* HolderWeaponOfModel(const std::string& model) {
  for (const auto& w : kHolderDownloadables)
    if (model == w.armModel) return &w;
  return nullptr;
}

// Puts one model's in-hand part into its showcase slot; false when the slot, the showcase or the
// model's part is not there to take it.
bool PlaceArmModel(LoadAddressables& holder, const Placement& row, engine::GameObject* model) {
  // `pistol` selects the showcase and the hand together, so a row cannot end up with one list and
  // the other hand.
  const auto& showcaseObj = row.pistol ? holder.SecondaryWeapon_SelectButtonScript : holder.PrimaryWeapon_SelectButtonScript;
  Showcase* showcase = showcaseObj ? showcaseObj->GetComponent<Showcase>() : nullptr;
  engine::Transform* anchor = (row.pistol ? holder.Hand_SecondaryWeapon : holder.Hand_PrimaryWeapon).get();
  if (!showcase || !anchor) return false;
  auto& slots = showcase->WeaponInHand;
  // This makes repeated calls harmless to the slots: a weapon placed earlier is kept and no second
  // copy is made.
  if (row.slot < static_cast<int>(slots.size()) && slots[row.slot]) return false;  // a filled slot stays
  // Checked on the model before copying, so a refusal leaves no copy behind. Child 3 needs at
  // least four children.
  if (model->transform()->childCount() <= row.child) {
    engine::Log::Warning(std::string("LoadAddressables: ") + row.model + " has no child " + std::to_string(row.child));
    return false;
  }
  engine::GameObject* copy = engine::Instantiate(model);
  if (!copy) return false;
  // The whole copy is switched off because only one child of it is wanted; that child gets its own
  // state from the table and then moves to the hand.
  copy->SetActive(false);
  engine::Transform* part = copy->transform()->GetChild(row.child);
  part->gameObject()->SetActive(row.active);
  // Only this model has its shader changed, on the renderer of the part's first child; without
  // such a child or renderer it keeps the shader it came with.
  if (row.model == std::string("arms@ppsh") && part->childCount() > 0) {
    if (auto* renderer = part->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
      renderer->material()->SetShader("MatCap/Vertex/Textured Multiply");
  }
  // Attached first, because the position, angles and scale set next are measured from the parent.
  part->SetParent(anchor, false);
  part->SetLocalPosition(row.position);
  part->SetLocalEulerAngles(row.angles);
  part->SetLocalScale(row.scale);
  // Rows do not come in slot order, so the list grows as needed. From an empty list, "arms@ppsh"
  // in slot 6 makes seven entries, six of them empty, and "arms@trenchgun" then fills slot 4
  // without another resize.
  if (row.slot >= static_cast<int>(slots.size())) slots.resize(row.slot + 1);
  slots[row.slot] = part->gameObject();
  return true;
}

}  // namespace

// A later copy still goes on to the last line. The references are written to Instance2, not to
// `this`, so a copy created with a reloaded menu refreshes the object that stays.
void LoadAddressables::Awake() {
  if (!Instance2) {
    Instance2 = this;
    engine::DontDestroyOnLoad(gameObject());
  } else if (Instance2.get() != this) {
    engine::Destroy(gameObject());
  }
  GivingReferenceToObjects();
}

// Does nothing unless both the menu and the lasting holder exist. Otherwise every listed reference
// is overwritten, so one that is empty in the menu becomes empty here too.
void LoadAddressables::GivingReferenceToObjects() {
  LoadAddressables_Ref* menu = LoadAddressables_Ref::Instance.get();
  LoadAddressables* holder = Instance2.get();
  if (!menu || !holder) return;
// Plain assignment suits single references and lists alike, so one macro serves as both X and L. A
// name added to the shared list is copied here without further work.
#define KESTREL_COPY_REF(type, name) holder->name = menu->name;
  KESTREL_DOWNLOAD_PANEL_REFS(KESTREL_COPY_REF, KESTREL_COPY_REF)
#undef KESTREL_COPY_REF
}

// The weapons are placed with the references copied earlier, since the fresh copy is made only at
// the end. That first call also stands outside the try, so its exceptions reach the caller.
void LoadAddressables::LoadDownloadedWeaponsAndGuns() {
  DownloadAssetsFromAssetBundle();
  try {
    // AssetBundleSceneLoader::Record sets this mark. Without it the level download button is shown
    // through both the menu's reference and this object's own, which may not be the same object.
    if (PlayerPrefs::GetInt("Level_Downloaded") == 1) {
      Downloaded_Levels();
    } else {
      if (LoadAddressables_Ref::Instance) ShowIfThere(LoadAddressables_Ref::Instance->DownloadingLevelButton, true);
      ShowIfThere(DownloadingLevelButton, true);
    }
    GivingReferenceToObjects();
  } catch (const std::exception&) {
    // Dropped, as the menu goes on without it.
  }
}

void LoadAddressables::DownloadAssetsFromAssetBundle() {
  AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance.get();
  engine::AssetBundle* bundle = loader ? loader->bundle.get() : nullptr;
  // Both tests are needed: the mark survives a restart, but the bundle is null until it has been
  // fetched in this run. If either fails, only the loading object is hidden.
  if (PlayerPrefs::GetInt("AssetBundleDownloaded") != 0 && bundle) {
    // Shares its index with kArmPlacements; a null entry is a model the bundle did not give.
    engine::GameObject* models[std::size(kArmPlacements)] = {};
    // Loaded in the order the bundle lists them, placed in the table's order.
    static const char* kLoadOrder[] = {"arms@ppsh", "arms@trenchgun", "arms@sten", "arms@stg44", "arms@bar",
                                       "arms@fg43", "arms@mg43", "arms@dualcolts", "arms@luger"};
    for (const char* name : kLoadOrder) {
      engine::GameObject* model = bundle->LoadAsset(name);
      for (std::size_t i = 0; i < std::size(kArmPlacements); ++i)
        if (name == std::string(kArmPlacements[i].model)) models[i] = model;
    }
    for (std::size_t i = 0; i < std::size(kArmPlacements); ++i) {
      // A weapon without its model keeps both its buttons as they are.
      if (!models[i]) continue;
      PlaceArmModel(*this, kArmPlacements[i], models[i]);
      // The buttons follow the model, not the result of PlaceArmModel. On a repeat call the slot
      // is already filled and the result is false, yet the weapon is there and must stay
      // acquirable.
      if (const auto* weapon = HolderWeaponOfModel(kArmPlacements[i].model)) {
        ShowIfThere(this->*(weapon->acquireButton), true);
        ShowIfThere(this->*(weapon->downloadButton), false);
      }
    }
  }
  if (LoadAddressables_Ref::Instance) ShowIfThere(LoadAddressables_Ref::Instance->DownloadingMainMenuObj, false);
}

void LoadAddressables::Downloaded_Levels() {
  if (DownloadingLevelButton && DownloadingLevelButton->activeInHierarchy()) DownloadingLevelButton->SetActive(false);
}

// Covers three groups: the listed panel buttons, the buttons of both showcases and the nine
// download buttons. Anything that is gone is skipped, so a partly filled holder can still be
// locked or unlocked.
void LoadAddressables::SetWeaponPanelInteractable(bool interactable) {
  for (const auto& button : WeaponPanelButtons)
    if (button) button->interactable = interactable;
  for (const auto* obj : {&PrimaryWeapon_SelectButtonScript, &SecondaryWeapon_SelectButtonScript}) {
    Showcase* showcase = *obj ? (*obj)->GetComponent<Showcase>() : nullptr;
    if (!showcase) continue;
    if (interactable) showcase->ActiveAllButtons();
    else showcase->DeactiveAllButtons();
  }
  for (const auto& weapon : kHolderDownloadables) SetButtonInteractable(this->*(weapon.downloadButton), interactable);
}

void LoadAddressables::ActiveAllButtons_InWeaponPanel() { SetWeaponPanelInteractable(true); }
void LoadAddressables::DeactiveAllButtons_InWeaponPanel() { SetWeaponPanelInteractable(false); }

void LoadAddressables::AcitiveAllButtons_InLevelSelectionPanel() {
  for (const auto& button : LevelSelectionButton)
    if (button) button->interactable = true;
}

// Closing this notice, or the memory one below, also unlocks the weapon panel; hiding the notice
// alone would leave buttons locked earlier unusable.
void LoadAddressables::CloseButtonForInternetCheckPanel() {
  ActiveAllButtons_InWeaponPanel();
  ShowIfThere(NotConnectedToTheInternet, false);
}

void LoadAddressables::CloseButtonForFreeUpMemoryCheckPanel() {
  ActiveAllButtons_InWeaponPanel();
  ShowIfThere(NotEnoughMemoryInMobile, false);
}

// Offline, only the notice appears: no download starts and the question panel stays open for
// another try. Online, the bar and text are set to zero here, and AssetBundleSceneLoader::Update
// overwrites them as the fetch moves on.
void LoadAddressables::YesLevelButtonFunc() {
  if (!DeviceOnline()) {
    ShowIfThere(NotConnectedToTheInternet2, true);
    return;
  }
  if (AssetBundleSceneLoader::Instance) AssetBundleSceneLoader::Instance->StartDownloading_LevelPanel(ProgressBar2.get());
  ShowIfThere(DownloadLevels_Panel, false);
  if (ProgressBar2) ProgressBar2->SetFillAmount(0);
  if (ProgressText2) ProgressText2->text = "0";
  ShowIfThere(ProgressBar_Panel2, true);
}

void LoadAddressables::ClearCache() {}

KESTREL_COMPONENT(LoadAddressables, Behaviour) {
// Each entry takes its string from the member's own name, so here, unlike in the method list
// below, renaming a reference renames its entry as well.
#define KESTREL_FIELD(type, name) t.Field(#name, &LoadAddressables::name);
  KESTREL_DOWNLOAD_PANEL_REFS(KESTREL_FIELD, KESTREL_FIELD)
#undef KESTREL_FIELD
  t.Field("WeaponName", &LoadAddressables::WeaponName);
  t.Method("GivingReferenceToObjects", &LoadAddressables::GivingReferenceToObjects);
  t.Method("LoadDownloadedWeaponsAndGuns", &LoadAddressables::LoadDownloadedWeaponsAndGuns);
  t.Method("DownloadAssetsFromAssetBundle", &LoadAddressables::DownloadAssetsFromAssetBundle);
  t.Method("Downloaded_Levels", &LoadAddressables::Downloaded_Levels);
  t.Method("ActiveAllButtons_InWeaponPanel", &LoadAddressables::ActiveAllButtons_InWeaponPanel);
  t.Method("DeactiveAllButtons_InWeaponPanel", &LoadAddressables::DeactiveAllButtons_InWeaponPanel);
  t.Method("AcitiveAllButtons_InLevelSelectionPanel", &LoadAddressables::AcitiveAllButtons_InLevelSelectionPanel);
  t.Method("CloseButtonForInternetCheckPanel", &LoadAddressables::CloseButtonForInternetCheckPanel);
  t.Method("CloseButtonForFreeUpMemoryCheckPanel", &LoadAddressables::CloseButtonForFreeUpMemoryCheckPanel);
  t.Method("YesLevelButtonFunc", &LoadAddressables::YesLevelButtonFunc);
  t.Method("ClearCache", &LoadAddressables::ClearCache);
}

}  // namespace game
