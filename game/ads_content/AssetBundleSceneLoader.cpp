/*
 * Fetches the content bundle for the main menu and keeps the saved marks for it and for levels 21
 * to 31 in step. Each start method sets its own flag and runs DownloadBundle, while Update polls
 * `www` for progress. A good fetch goes through Record and then, if the main menu is the active
 * scene, Completion. A failed one only clears `www`; the next Update takes that null as the
 * failure signal and runs FailurePath. The three flags tell Update, Completion and FailurePath
 * which panel to serve.
 */
#include "game/ads_content/AssetBundleSceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads_content/AssetBundleManager.h"
#include "game/ads_content/LoadAddressables.h"
#include "game/ads_content/LoadAddressables_Ref.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace game {

using engine::PlayerPrefs;
using Loader = AssetBundleSceneLoader;
using Showcase = Button_Which_Show_Weapon_OneByOne;

engine::Ref<AssetBundleSceneLoader> AssetBundleSceneLoader::Instance;

KESTREL_STATICS(AssetBundleSceneLoader) { AssetBundleSceneLoader::Instance = nullptr; }

namespace {

// Saved-progress keys: 21 gives "Level21Completed", and the helper below gives
// "PreviousVersion_Level21Completed" for the note. Changing either text would orphan what players
// have already saved.
std::string LoaderLevelKey(int n) { return "Level" + std::to_string(n) + "Completed"; }
std::string LoaderPreviousKey(int n) { return "PreviousVersion_Level" + std::to_string(n) + "Completed"; }

bool LoaderInMainMenu() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name() == "MainMenu";
}

// Null when the object is gone or carries no showcase. The two helpers below add a third case, a
// missing holder, so their callers test the result before using it.
Showcase* LoaderShowcaseOn(const engine::Ref<engine::GameObject>& holderObj) {
  return holderObj ? holderObj->GetComponent<Showcase>() : nullptr;
}
Showcase* LoaderPrimary() {
  return LoadAddressables::Instance2 ? LoaderShowcaseOn(LoadAddressables::Instance2->PrimaryWeapon_SelectButtonScript)
                                     : nullptr;
}
Showcase* LoaderSecondary() {
  return LoadAddressables::Instance2 ? LoaderShowcaseOn(LoadAddressables::Instance2->SecondaryWeapon_SelectButtonScript)
                                     : nullptr;
}

// Both showcases back on their first entries, the pistols first.
void LoaderShowcasesToFirstWeapons(bool pistolFirst) {
  Showcase* primary = LoaderPrimary();
  Showcase* secondary = LoaderSecondary();
  if (primary) primary->DisableAllWeapons();
  if (secondary) secondary->DisableAllWeapons();
  // The flag decides only which list is activated last: true ends with the primary list, false
  // with the pistols.
  if (pistolFirst) {
    if (secondary) secondary->WeaponActive2(1);
    if (primary) primary->WeaponActive(1);
  } else {
    if (primary) primary->WeaponActive(1);
    if (secondary) secondary->WeaponActive2(1);
  }
}

// The nine download buttons (in the order PPSH ... DualColt, Luger) and the menu's level download
// button.
void LoaderSetDownloadButtonsInteractable(bool interactable) {
  if (LoadAddressables* holder = LoadAddressables::Instance2.get()) {
    for (auto member : {&LoadAddressables::PPSH_DownloadButton, &LoadAddressables::ShootGun_DownloadButton,
                        &LoadAddressables::Sten_DownloadButton, &LoadAddressables::Stg_DownloadButton,
                        &LoadAddressables::Bar_DownloadButton, &LoadAddressables::FG42_DownloadButton,
                        &LoadAddressables::MG42_DownloadButton, &LoadAddressables::DualColt_DownloadButton,
                        &LoadAddressables::Luger_DownloadButton})
      SetButtonInteractable(holder->*member, interactable);
  }
  if (LoadAddressables_Ref* menu = LoadAddressables_Ref::Instance.get())
    SetButtonInteractable(menu->DownloadingLevelButton, interactable);
}

// The showcase entry of each weapon a weapon-panel download fetched: primary list button or pistol one.
void LoaderShowDownloadedWeapon(const std::string& name) {
  struct Entry {
    const char* name;
    bool pistol;
    int i;
  };
  // The numbers are arguments for WeaponActive and WeaponActive2, not the `slot` values of
  // kArmPlacements in LoadAddressables.cpp: the Sten is 7 here and 5 there.
  static const Entry kEntries[] = {{"PPSH", false, 5}, {"Shootgun", false, 6}, {"Sten", false, 7},
                                   {"Stg", false, 8},  {"Bar", false, 9},      {"Fg42", false, 10},
                                   {"Mg42", false, 11}, {"Luger", true, 3},    {"Dualcolt", true, 2}};
  // The match is exact, case included. "Luger" calls WeaponActive2(3) on the pistol showcase,
  // "Sten" calls WeaponActive(7) on the primary one, and an unknown name changes nothing.
  for (const Entry& e : kEntries) {
    if (name != e.name) continue;
    if (e.pistol) {
      if (Showcase* s = LoaderSecondary()) s->WeaponActive2(e.i);
    } else if (Showcase* s = LoaderPrimary()) {
      s->WeaponActive(e.i);
    }
  }
}

}  // namespace

// A later copy does not return after asking for its own removal, so LevelHandling runs for it too.
// That works from any copy, because LevelHandling touches saved values and no members.
void Loader::Awake() {
  if (!Instance) {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
  } else if (Instance.get() != this) {
    engine::Destroy(gameObject());
  }
  LevelHandling();
}

std::string Loader::Address() const { return url.empty() ? engine::BundleSource::address() : url; }

// The note is written before the reset, or the completion would be lost. With level 24 completed,
// its note becomes 1 and its key 0; the next run reads 0 and so leaves the note alone, and Record
// later turns the key back to 1. Once AssetBundleDownloaded is set, nothing here runs.
void Loader::LevelHandling() {
  if (PlayerPrefs::GetInt("AssetBundleDownloaded") != 0) return;
  // Level 31 is locked with the others, so its completion is noted with theirs.
  for (int n = 21; n <= 31; ++n)
    if (PlayerPrefs::GetInt(LoaderLevelKey(n)) != 0) PlayerPrefs::SetInt(LoaderPreviousKey(n), 1);
  for (int n = 21; n <= 31; ++n) PlayerPrefs::SetInt(LoaderLevelKey(n), 0);
  PlayerPrefs::SetInt("AddressablesWeaponActiveFirst", 1);
}

void Loader::StartDownloading() {
  // FailurePath switches this object off, so each start method has to switch it on again before a
  // new attempt.
  gameObject()->SetActive(true);
  LoaderSetDownloadButtonsInteractable(false);
  StartTheProcess = true;
  StartCoroutine(DownloadBundle());
}

// `Bar` may be null: Update tests it before filling it, and still writes the progress text.
void Loader::StartDownloading_WeaponPanel(engine::Image* Bar) {
  gameObject()->SetActive(true);
  progressbar_WeaponPanel = Bar;
  StartTheProcess_WeaponPanel = true;
  StartCoroutine(DownloadBundle());
}

void Loader::StartDownloading_LevelPanel(engine::Image* Bar) {
  gameObject()->SetActive(true);
  progressbar_LevelPanel = Bar;
  StartTheProcess_LevelPanel = true;
  StartCoroutine(DownloadBundle());
}

// Runs one fetch to its end. The outcome reaches the rest of the class through `bundle`, `www` and
// `downloaded`; there is no result to wait for.
engine::Sequence Loader::DownloadBundle() {
  // `downloaded` belongs to this object, while the AssetBundleDownloaded mark outlives the run.
  // After a restart the mark can be 1 with `downloaded` at 0, and the bundle is then fetched again
  // so that it is in memory.
  if (downloaded != 0) co_return;
  // Null unless AssetBundleManager has this bundle registered. The bundle fetched below replaces
  // it but is not added to that registry.
  bundle = AssetBundleManager::getAssetBundle(Address(), version);
  std::shared_ptr<engine::BundleFetch> fetch = engine::BundleFetch::LoadFromCacheOrDownload(Address(), 0);
  www = fetch;
  co_await engine::Until(engine::FetchDone(fetch));
  // A fetch without an error but without a bundle is a failure too: nothing must be recorded.
  std::string error = fetch->error();
  if (error.empty() && !fetch->assetBundle()) error = "the download gave no bundle";
  if (!error.empty()) {
    // A warning: no network or a server fault is an everyday outcome on a phone, and the menu goes on.
    engine::Debug::LogWarning("WWW download had an error:" + error);
    // Another start may have put a newer fetch into `www` during the wait, so the routine releases
    // only its own.
    if (www == fetch) www = nullptr;
    co_return;
  }
  bundle = fetch->assetBundle();
  if (www == fetch) www = nullptr;
  // Leaving here records nothing. With `www` null and `downloaded` still 0, the next Update of a
  // started download goes to FailurePath.
  if (!engine::Caching::ready()) co_return;
  // Record comes before Completion because DownloadAssetsFromAssetBundle places weapons only when
  // the saved mark is set and `bundle` is held.
  Record();
  if (LoaderInMainMenu()) Completion();
}

void Loader::Record() {
  // Read before the mark is set below; afterwards it would be false every time and the noted
  // completions would never come back.
  const bool first = PlayerPrefs::GetInt("AssetBundleDownloaded") == 0;
  downloaded = 1;
  PlayerPrefs::SetInt("AssetBundleDownloaded", 1);
  PlayerPrefs::SetInt("Level_Downloaded", 1);
  // The reset took back what the player had completed without the bundle; now it is here, so is that.
  if (first)
    for (int n = 21; n <= 31; ++n)
      if (PlayerPrefs::GetInt(LoaderPreviousKey(n)) == 1) PlayerPrefs::SetInt(LoaderLevelKey(n), 1);
}

void Loader::Completion() {
  LoadAddressables_Ref* menu = LoadAddressables_Ref::Instance.get();
  if (menu) ShowIfThere(menu->DownloadingMainMenuObj, false);
  if (menu) menu->LoadDownloadedWeaponsAndGuns();
  LoadAddressables* holder = LoadAddressables::Instance2.get();
  if (StartTheProcess) {
    LoaderSetDownloadButtonsInteractable(true);
    LoaderShowcasesToFirstWeapons(true);
  }
  // The showcases go back to their first entries before the fetched weapon is shown; the other way
  // round, the reset would hide it again.
  if (StartTheProcess_WeaponPanel) {
    LoaderShowcasesToFirstWeapons(false);
    if (holder) {
      LoaderShowDownloadedWeapon(holder->WeaponName);
      ShowIfThere(holder->ProgressBar_Panel, false);
      holder->ActiveAllButtons_InWeaponPanel();
    }
  }
  if (StartTheProcess_LevelPanel) {
    if (holder) {
      ShowIfThere(holder->ProgressBar_Panel2, false);
      holder->AcitiveAllButtons_InLevelSelectionPanel();
    }
    if (menu) ShowIfThere(menu->DownloadingLevelButton, false);
    LoaderShowcasesToFirstWeapons(true);
  }
  if (menu) ShowIfThere(menu->DownloadingLevelButton, false);
}

// The exceptions thrown here are caught at the end of the same method, so any missing piece of a
// running download leads to the one FailurePath call. After Record has set `downloaded` to 1, a
// cleared `www` no longer counts as a failure.
void Loader::Update() {
  try {
    if (downloaded == 1) return;
    if (StartTheProcess) {
      if (!www) throw std::runtime_error("the download was released");
      progress = std::max(0.f, www->progress());
      if (progressbar) progressbar->SetFillAmount(progress);
    }
    // Pass 0 serves the weapon panel and pass 1 the level panel; both read the same fetch, so two
    // started panels show the same figure.
    for (int panel = 0; panel < 2; ++panel) {
      const bool started = panel == 0 ? StartTheProcess_WeaponPanel : StartTheProcess_LevelPanel;
      if (!started) continue;
      if (!www) throw std::runtime_error("the download was released");
      progress = www->progress();
      LoadAddressables_Ref* menu = LoadAddressables_Ref::Instance.get();
      engine::Text* text = menu ? (panel == 0 ? menu->ProgressText : menu->ProgressText2).get() : nullptr;
      // A missing menu ends here as well, since `text` is then null.
      if (!text) throw std::runtime_error("the download's progress text is gone");
      // Progress is a fraction: 0.25 becomes 25 before the sign is added.
      text->text = engine::ToString(progress * 100) + " %";
      const engine::Ref<engine::Image>& bar = panel == 0 ? progressbar_WeaponPanel : progressbar_LevelPanel;
      if (bar) bar->SetFillAmount(progress);
    }
  } catch (const std::exception&) {
    FailurePath();
  }
}

// Gives back what each started panel had taken: the loading object and download buttons, the
// weapon's own download button, or the level download button. Outside the main menu there is
// nothing to restore and the object is only switched off.
void Loader::FailurePath() {
  if (LoaderInMainMenu()) {
    LoadAddressables_Ref* menu = LoadAddressables_Ref::Instance.get();
    LoadAddressables* holder = LoadAddressables::Instance2.get();
    if (StartTheProcess) {
      if (menu) ShowIfThere(menu->DownloadingMainMenuObj, false);
      LoaderSetDownloadButtonsInteractable(true);
    }
    if (StartTheProcess_WeaponPanel && holder) {
      ShowIfThere(holder->ProgressBar_Panel, false);
      holder->ActiveAllButtons_InWeaponPanel();
      for (const auto& weapon : std::initializer_list<DownloadableWeapon<LoadAddressables>>
               KESTREL_DOWNLOADABLE_WEAPONS(LoadAddressables))
        if (holder->WeaponName == weapon.downloadName) ShowIfThere(holder->*weapon.downloadButton, true);
    }
    if (StartTheProcess_LevelPanel) {
      if (holder) {
        ShowIfThere(holder->ProgressBar_Panel2, false);
        holder->AcitiveAllButtons_InLevelSelectionPanel();
      }
      if (menu) ShowIfThere(menu->DownloadingLevelButton, true);
      LoaderShowcasesToFirstWeapons(true);
    }
  }
  // With `www` still null, another Update would throw and come back here; the object stays off
  // until a start method activates it.
  gameObject()->SetActive(false);
}

// The three folders become siblings of the cache root: a root of data/bundles gives data/Cache1 to
// data/Cache3. The error_code overload keeps a failed creation from throwing, and a folder that
// already exists is no error.
void Loader::ClearCacheExample() {
  // Beside the download cache in the data folder, not wherever the process happens to run.
  const std::filesystem::path base = engine::Caching::cacheRoot().parent_path();
  for (const char* name : {"Cache1", "Cache2", "Cache3"}) {
    std::error_code ec;
    std::filesystem::create_directories(base / name, ec);
    engine::Caching::AddCache(base / name);
  }
  engine::Caching::ClearCache();
}

// The strings are separate from the member names, so renaming a member does not rename its entry.
// `www` is left out, as it only means something while a fetch is held.
KESTREL_COMPONENT(AssetBundleSceneLoader, Behaviour) {
  t.Field("url", &Loader::url);
  t.Field("downloaded", &Loader::downloaded);
  t.Field("bundle", &Loader::bundle);
  t.Field("progressbar", &Loader::progressbar);
  t.Field("progressbar_WeaponPanel", &Loader::progressbar_WeaponPanel);
  t.Field("progressbar_LevelPanel", &Loader::progressbar_LevelPanel);
  t.Field("progress", &Loader::progress);
  t.Field("version", &Loader::version);
  t.Field("StartTheProcess", &Loader::StartTheProcess);
  t.Field("StartTheProcess_WeaponPanel", &Loader::StartTheProcess_WeaponPanel);
  t.Field("StartTheProcess_LevelPanel", &Loader::StartTheProcess_LevelPanel);
  t.Method("StartDownloading", &Loader::StartDownloading);
  t.Method("StartDownloading_WeaponPanel", &Loader::StartDownloading_WeaponPanel);
  t.Method("StartDownloading_LevelPanel", &Loader::StartDownloading_LevelPanel);
  t.Method("LevelHandling", &Loader::LevelHandling);
  t.Method("ClearCacheExample", &Loader::ClearCacheExample);
}

}  // namespace game
