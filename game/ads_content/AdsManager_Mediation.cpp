/*
 * Runs the game's adverts through the Mediation SDK: starts it, loads, shows and reloads
 * full-screen adverts, and shows and hides two banner sizes. Requests pass gates (connection,
 * memory, switches) and then up to three stages: SDK start-up, start-up of the kind, and the load
 * or show itself. A request that finds a stage missing starts it and hands itself over as the
 * follow-up action. AdvertisementData, keyed by advert id, is the shared record of what has been
 * requested or loaded. SDK events update it and answer the caller's stored callback.
 */
#include "game/ads_content/AdsManager_Mediation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/device/Device.h"
#include "engine/packages/platform_bridge/PlatformClass.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::AdFormat;
using engine::AdViewPosition;
using engine::Mediation;
using Type = AdsManager_Mediation::AdvertisementType;
using Status = AdsManager_Mediation::InitilizeStatus;

AdsManager_Mediation::InstanceProperty AdsManager_Mediation::Instance;
engine::Ref<AdsManager_Mediation> AdsManager_Mediation::_instance;
int AdsManager_Mediation::memoryAvailable = 0;

// With _instance null again, the next manager to run Awake registers itself.
KESTREL_STATICS(AdsManager_Mediation) {
  AdsManager_Mediation::_instance = nullptr;
  AdsManager_Mediation::memoryAvailable = 0;
}

// ---- the registered manager ----

AdsManager_Mediation* AdsManager_Mediation::InstanceProperty::get() const {
  if (_instance) return _instance.get();
  if (!engine::World::Current()) return nullptr;
  if (AdsManager_Mediation* found = engine::FindObjectOfType<AdsManager_Mediation>()) {
    // A manager found before its own Awake has run is registered here as Awake would do it; Awake
    // then returns at its first test.
    _instance = found;
    engine::DontDestroyOnLoad(found->gameObject());
  }
  return _instance.get();
}

// Throws instead of returning null, so a call through Instance without a manager ends in a clear
// error. Code that can do without a manager uses get() and tests the result.
AdsManager_Mediation* AdsManager_Mediation::InstanceProperty::operator->() const {
  AdsManager_Mediation* m = get();
  if (!m) throw engine::MissingReference("AdsManager_Mediation.Instance is not set");
  return m;
}

AdsManager_Mediation::InstanceProperty& AdsManager_Mediation::InstanceProperty::operator=(
    AdsManager_Mediation* manager) {
  _instance = manager;
  return *this;
}

// ---- the kinds ----

std::string AdsManager_Mediation::AdvertisementTypeName(AdvertisementType type) {
  switch (type) {
    case Type::Interstitial: return "Interstitial";
    case Type::Rewarded: return "Rewarded";
    case Type::AppOpen: return "AppOpen";
    case Type::SmallBanner: return "SmallBanner";
    case Type::LargeBanner: return "LargeBanner";
  }
  return std::to_string(static_cast<int>(type));
}

// One row of settings for a full-screen kind, which lets the three kinds share their load, show
// and event code. Switches and floor are copies made when Kind() is called, while the pointers
// reach into the manager's own members, so fetch a row afresh for each use and do not let it
// outlive the manager.
struct AdsManager_Mediation::FullScreen {
  AdFormat format;
  std::vector<std::string>* ids;
  bool on;
  int floor;
  Status* status;
  float* retry;
  bool reloadSwitch;
  actionAfterAd* pending;
};

AdsManager_Mediation::FullScreen AdsManager_Mediation::Kind(AdvertisementType kind) {
  switch (kind) {
    case Type::Interstitial:
      return {AdFormat::Interstitial, &InterstitialID, isInterstitial, NoInterstitialBelow,
              &initilizeInterstitialStatus, &interstitialAutoReloadTime, isInterstitialReloadAfterShow,
              &interstitialActionAfterAd};
    case Type::Rewarded:
      return {AdFormat::Rewarded, &RewardedID, isRewarded, NoRewardedBelow, &initilizeRewardedVideoStatus,
              &rewardedAutoReloadTime, isRewardedReloadAfterShow, &rewardedActionAfterAd};
    case Type::AppOpen:
      return {AdFormat::AppOpen, &AppOpenID, isAppOpen, NoAppOpenBelow, &initilizeAppOpenStatus,
              &appOpenAutoReloadTime, isAppOpenReloadAfterShow, &appOpenActionAfterAd};
    default: break;
  }
  // Banner kinds have no such row, so callers must pass one of the three full-screen kinds.
  throw std::invalid_argument("not a full-screen kind: " + AdvertisementTypeName(kind));
}

// Reports true as soon as the request is handed to the SDK, not when the advert has closed.
// ShowFullScreenInternal therefore passes an empty callback and leaves the real answer to the
// SDK's events.
void AdsManager_Mediation::InterstitialClass::ShowAd(const actionAfterAd& callback) {
  Mediation::ShowInterstitial(ID);
  if (callback) callback(true);
}

void AdsManager_Mediation::RewardedClass::ShowAd(const actionAfterAd&) { Mediation::ShowRewardedAd(ID); }

void AdsManager_Mediation::AppOpenClass::ShowAd(const actionAfterAd& callback) {
  Mediation::ShowAppOpenAd(ID);
  if (callback) callback(true);
}

void AdsManager_Mediation::BannerClass::ShowAd(const actionAfterAd& callback) {
  if (callback) callback(true);
}

// ---- frame calls ----

void AdsManager_Mediation::Awake() {
  // The first manager stays for the run; a later one is left as it is and runs its own start-up.
  if (_instance) return;
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AdsManager_Mediation::Start() {
  ActionsPerformWithDelay([this] {
    if (isAutoInitilize) InitilizeSDK();
  }, 0.2f);
}

// The subscriptions were made with this as owner and their lambdas capture this, so one left in
// place could call into a destroyed manager.
void AdsManager_Mediation::OnDestroy() { Mediation::UnsubscribeAll(this); }

void AdsManager_Mediation::OnApplicationPause(bool paused) {
  if (!paused) ActionsPerformWithDelay([this] { OnAppStateChanged(); }, 0.3f);
}

// Losing focus hides with isFromFocus true, which keeps the showing flags set, so the same flags
// tell what to bring back when focus returns. Centered means the last position used: a banner last
// shown at TopRight comes back at TopRight.
void AdsManager_Mediation::OnApplicationFocus(bool focused) {
  if (focused) {
    if (isBannerShowing) ShowSmallBanner(AdViewPosition::Centered);
    else if (isMRecShowing) ShowLargeBanner(AdViewPosition::Centered);
  } else {
    if (isBannerShowing) HideSmallBanner(true);
    if (isMRecShowing) HideLargeBanner(true);
  }
}

// ---- gates ----

bool AdsManager_Mediation::IsInternetConnection() const {
  try {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
  } catch (const std::exception&) {
    return false;
  }
}

// The verdict is worked out once and stored in PlayerPrefs; while that key exists, a changed
// NoAdsBelowTotalRAM has no effect. The limit itself counts as low: with _2048MB, a size of 2048
// gives true and 2049 gives false.
bool AdsManager_Mediation::IsLowTotalRAM() {
  if (engine::PlayerPrefs::HasKey("IsLowTotalRAM")) return engine::PlayerPrefs::GetInt("IsLowTotalRAM") == 1;
  const int size = engine::Device::systemMemorySize();
  bool low = false;
  switch (NoAdsBelowTotalRAM) {
    case MemoryThreshold::_512MB: low = size <= 512; break;
    case MemoryThreshold::_1024MB: low = size <= 1024; break;
    case MemoryThreshold::_1536MB: low = size <= 1536; break;
    case MemoryThreshold::_2048MB: low = size <= 2048; break;
    case MemoryThreshold::_3072MB: low = size <= 3072; break;
    case MemoryThreshold::_4096MB: low = size <= 4096; break;
    default: low = false; break;
  }
  engine::PlayerPrefs::SetInt("IsLowTotalRAM", low ? 1 : 0);
  return low;
}

// True when available memory is at or below the threshold. The two platforms named below, a
// switched-off check and a file that cannot be opened give false, so adverts stay allowed; a
// figure that cannot be parsed throws in LoadMemoryInfo and gives true, so they are held back.
bool AdsManager_Mediation::IsLowMemory(int threshold) {
  const engine::RuntimePlatform platform = engine::Device::platform();
  if (platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXEditor)
    return false;
  if (!isMemoryThreshold) return false;
  try {
    if (threshold == -1) threshold = memoryThreshHold;
    if (!LoadMemoryInfo()) return false;
    // Integer division drops the remainder: 615423 / 1024 is 600, which a threshold of 600 still
    // treats as low, while 615424 gives 601 and passes.
    return threshold >= memoryAvailable / 1024;
  } catch (const std::exception&) {
    return true;
  }
}

// Scans the file for the memavailable line and keeps its number in the static memoryAvailable. A
// result of true means that the file was read, not that the line was found: without it the former
// value stays.
bool AdsManager_Mediation::LoadMemoryInfo() {
  const std::filesystem::path& path = engine::Device::memoryInfoPath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::string flat;
    // Dropping spaces and case makes the match independent of layout: "MemAvailable:   614400 kB"
    // becomes "memavailable:614400kb", from which 614400 is cut out below. The cast is needed
    // because tolower is undefined for negative char values.
    for (char c : line)
      if (c != ' ') flat += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (flat.find("memavailable") == std::string::npos) continue;
    // The first run of digits; none, or one too large, is a parse failure.
    const auto first = std::find_if(flat.begin(), flat.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const auto last = std::find_if(first, flat.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    memoryAvailable = std::stoi(std::string(first, last));
  }
  if (in.bad()) return false;
  return true;
}

void AdsManager_Mediation::ShowDebugLog(const std::string& text) const {
  if (isDebugLog) engine::Debug::Log("<color=green>Mediation Log :</color> " + text);
}

// ---- SDK start-up ----

void AdsManager_Mediation::InitilizeSDK(Action afterInitilize) {
  // Start-up is accepted from status None alone. A request that arrives during or after start-up
  // returns here and its afterInitilize is not kept.
  if (!IsInternetConnection() || IsLowTotalRAM() || IsLowMemory(NoInitilizationBelow) ||
      initilizeSDKStatus != Status::None)
    return;
  initilizeSDKStatus = Status::Initilizing;
  ShowDebugLog("Mediation SDK Initilizing.");
  if (afterInitilize) afterInitilizeSDKActionPerform = std::move(afterInitilize);
  // Subscribing comes before Initialize, or an answer given during that call would be missed.
  Mediation::OnSdkInitialized().Subscribe(this, [this](const engine::SdkConfiguration& config) {
    // Another manager's request is answered to every listener: only the first success counts here.
    if (!config.isSuccessfullyInitialized || initilizeSDKStatus != Status::Initilizing) return;
    ShowDebugLog("Mediation SDK Initilized.");
    // Must be set before the kept action and LoadInitialAds run, because the methods they lead to
    // test for Initilized and would otherwise ask for start-up again.
    initilizeSDKStatus = Status::Initilized;
    Mediation::SetExtraParameter("pisw", "true");
    if (afterInitilizeSDKActionPerform) {
      Action kept = afterInitilizeSDKActionPerform;  // may replace itself
      kept();
    }
    LoadInitialAds();
  });
  Mediation::Initialize();
}

// Spreads the first loads over time instead of sending them together. The delays count from the
// same moment: the default order gives AppOpen 0.1, SmallBanner 2.1, Interstitial 4.1, LargeBanner
// 6.1 and Rewarded 8.1.
void AdsManager_Mediation::LoadInitialAds() {
  if (adLoadPriority.empty()) {
    for (AdLoadPriority p : {AdLoadPriority::AppOpen, AdLoadPriority::SmallBanner, AdLoadPriority::Interstitial,
                             AdLoadPriority::LargeBanner, AdLoadPriority::Rewarded})
      adLoadPriority.push_back(static_cast<int>(p));
  }
  float d = 0.1f;
  for (int entry : adLoadPriority) {
    Action load;
    switch (static_cast<AdLoadPriority>(entry)) {
      case AdLoadPriority::AppOpen: load = [this] { LoadAppOpenAd(); }; break;
      case AdLoadPriority::SmallBanner: load = [this] { InitializeBannerAds(AdViewPosition::Centered, nullptr); }; break;
      case AdLoadPriority::LargeBanner: load = [this] { InitializeMRecAds(AdViewPosition::Centered, nullptr); }; break;
      case AdLoadPriority::Interstitial: load = [this] { LoadInterstitial(); }; break;
      case AdLoadPriority::Rewarded: load = [this] { LoadRewardedAd(); }; break;
      // This continue belongs to the for loop, so an unknown entry leaves no gap: the next known
      // entry takes the delay it would have had.
      default: continue;
    }
    ActionsPerformWithDelay(std::move(load), d);
    d += 2.0f;
  }
}

// ---- full-screen loads ----

void AdsManager_Mediation::LoadInterstitial() { LoadFullScreen(Type::Interstitial); }
void AdsManager_Mediation::LoadRewardedAd() { LoadFullScreen(Type::Rewarded); }
void AdsManager_Mediation::LoadAppOpenAd() { LoadFullScreen(Type::AppOpen); }

// Climbs one stage per call. Until the load itself is reached, again is handed on as the follow-up
// action and calls this method anew, so the gates are tested on each pass. A first rewarded
// request can take three passes: InitilizeSDK, then InitializeFullScreen, then LoadAd.
void AdsManager_Mediation::LoadFullScreen(AdvertisementType kind) {
  try {
    const FullScreen k = Kind(kind);
    if (!IsInternetConnection() || IsLowTotalRAM() || IsLowMemory(k.floor) || !k.on) return;
    Action again = [this, kind] { LoadFullScreen(kind); };
    if (initilizeSDKStatus != Status::Initilized) InitilizeSDK(again);
    else if (*k.status == Status::Initilized) LoadAd(kind);
    else InitializeFullScreen(kind, again);
  } catch (const std::exception&) {
  }
}

void AdsManager_Mediation::InitializeInterstitialAds(Action after) { InitializeFullScreen(Type::Interstitial, std::move(after)); }
void AdsManager_Mediation::InitializeRewardedAds(Action after) { InitializeFullScreen(Type::Rewarded, std::move(after)); }
void AdsManager_Mediation::InitializeAppOpenAds(Action after) { InitializeFullScreen(Type::AppOpen, std::move(after)); }

// Makes the event subscriptions for one kind. Once the status has left None further calls return,
// since a second round of subscriptions could handle an event twice. The kind is captured by
// value, so the shared handlers know which settings row to fetch.
void AdsManager_Mediation::InitializeFullScreen(AdvertisementType kind, Action after) {
  const FullScreen k = Kind(kind);
  if (!k.on || *k.status != Status::None) return;
  *k.status = Status::Initilizing;
  engine::AdFormatEvents& ev = Mediation::Events(k.format);
  ev.loaded.Subscribe(this, [this, kind](const std::string& id, const engine::AdInfo&) { OnFullScreenLoaded(kind, id); });
  ev.loadFailed.Subscribe(this, [this, kind](const std::string& id, const engine::AdError& e) {
    OnFullScreenLoadFailed(kind, id, e);
  });
  ev.displayFailed.Subscribe(this, [this, kind](const std::string& id, const engine::AdError& e, const engine::AdInfo&) {
    OnFullScreenDisplayFailed(kind, id, e);
  });
  ev.hidden.Subscribe(this, [this, kind](const std::string& id, const engine::AdInfo&) { OnFullScreenHidden(kind, id); });
  ev.displayed.Subscribe(this, [this, kind](const std::string& id, const engine::AdInfo&) { OnFullScreenDisplayed(kind, id); });
  ev.revenuePaid.Subscribe(this, [this, kind](const std::string& id, const engine::AdInfo& info) {
    if (kind == Type::Interstitial)
      ShowDebugLog(AdvertisementTypeName(kind) + " Revenue Paid Event.\nID: " + id + "\nRevenue: " +
                   engine::ToString(info.revenue));
  });
  // A click may take the player out of the game; with the flag cleared, the next return skips the
  // app-open advert, see OnAppStateChanged.
  ev.clicked.Subscribe(this, [this](const std::string&, const engine::AdInfo&) { IsAppOpenCanShow = false; });
  if (kind == Type::Rewarded) {
    ev.rewardReceived.Subscribe(this, [this, kind](const std::string& id, const engine::AdReward&, const engine::AdInfo&) {
      ShowDebugLog(AdvertisementTypeName(kind) + ", GetReward.\nID: " + id);
      // Answers the caller at the moment of the reward. CallPending empties the slot, so a
      // repeated reward event for the same show finds nothing to call.
      CallPending(rewardedActionAfterAd, true);
    });
  }
  *k.status = Status::Initilized;
  // Must follow the change to Initilized: LoadFullScreen, called again from here, would otherwise
  // land back in this method, fail the None test and load nothing.
  if (after) after();
}

// Requests an advert for each non-empty id of the kind. The lists are copied first, so that
// replacing one during the loop, as AddNewAdID does, cannot invalidate the iteration. Ids already
// in AdvertisementData are passed over by the General methods.
void AdsManager_Mediation::LoadAd(AdvertisementType kind) {
  switch (kind) {
    case Type::Interstitial:
    case Type::Rewarded:
    case Type::AppOpen: {
      const std::vector<std::string> ids = *Kind(kind).ids;
      for (const std::string& id : ids)
        if (!id.empty()) LoadFullScreenGeneral(id, kind);
      break;
    }
    case Type::SmallBanner: {
      const std::vector<std::string> ids = BannerID;
      for (const std::string& id : ids)
        if (!id.empty()) LoadBannerGeneral(id, kind);
      break;
    }
    case Type::LargeBanner: {
      const std::vector<std::string> ids = MRecID;
      for (const std::string& id : ids)
        if (!id.empty()) LoadMRecGeneral(id, kind);
      break;
    }
  }
}

void AdsManager_Mediation::LoadInterstitialGeneral(const std::string& id, AdvertisementType kind) { LoadFullScreenGeneral(id, kind); }
void AdsManager_Mediation::LoadRewardedGeneral(const std::string& id, AdvertisementType kind) { LoadFullScreenGeneral(id, kind); }
void AdsManager_Mediation::LoadAppOpenGeneral(const std::string& id, AdvertisementType kind) { LoadFullScreenGeneral(id, kind); }

// An id has at most one record, from its request until RemoveLater erases it, and a second request
// in that time returns here. A repeated LoadAd therefore sends requests just for the ids that have
// no record.
void AdsManager_Mediation::LoadFullScreenGeneral(const std::string& id, AdvertisementType kind) {
  const FullScreen k = Kind(kind);
  if (!IsInternetConnection() || IsLowMemory(k.floor) || AdvertisementData.count(id)) return;
  switch (kind) {
    case Type::Interstitial:
      // The record goes in before the request, so a loaded event that comes at once finds it;
      // OnFullScreenLoaded passes over ids without a record.
      AdvertisementData[id] = std::make_unique<InterstitialClass>(id, kind, false);
      Mediation::LoadInterstitial(id);
      break;
    case Type::Rewarded:
      AdvertisementData[id] = std::make_unique<RewardedClass>(id, kind, false);
      Mediation::LoadRewardedAd(id);
      break;
    default:
      AdvertisementData[id] = std::make_unique<AppOpenClass>(id, kind, false);
      Mediation::LoadAppOpenAd(id);
      break;
  }
  ShowDebugLog(AdvertisementTypeName(kind) + " Request Send.\nID: " + id);
}

bool AdsManager_Mediation::IsInterstitialLoaded(bool loadIfNotLoaded) {
  return IsFullScreenLoaded(Type::Interstitial, loadIfNotLoaded || (isAutoReload && isInterstitialReloadAfterShow));
}
bool AdsManager_Mediation::IsRewardedLoaded(bool loadIfNotLoaded) { return IsFullScreenLoaded(Type::Rewarded, loadIfNotLoaded); }
bool AdsManager_Mediation::IsAppOpenAdLoaded(bool loadIfNotLoaded) { return IsFullScreenLoaded(Type::AppOpen, loadIfNotLoaded); }

// Before the SDK and the kind have started, or without a connection, this returns false at once
// and loadIfNotLoaded has no effect. A load started from here does not change the answer either,
// so the caller has to ask again later.
bool AdsManager_Mediation::IsFullScreenLoaded(AdvertisementType kind, bool loadIfNotLoaded) {
  const FullScreen k = Kind(kind);
  if (!IsInternetConnection() || initilizeSDKStatus != Status::Initilized || *k.status != Status::Initilized)
    return false;
  for (const auto& [id, ad] : AdvertisementData)
    if (ad->AdType == kind && ad->IsLoaded) return true;
  if (loadIfNotLoaded) LoadFullScreen(kind);
  return false;
}

// ---- full-screen events ----

void AdsManager_Mediation::OnFullScreenLoaded(AdvertisementType kind, const std::string& id) {
  ShowDebugLog(AdvertisementTypeName(kind) + (kind == Type::Rewarded ? " Loaded.\nID: " : " loaded.\nID: ") + id);
  *Kind(kind).retry = autoReloadAdTime;
  if (auto it = AdvertisementData.find(id); it != AdvertisementData.end()) it->second->Loaded();
}

// Removes the record so that the id can be requested again, and schedules a retry. matched is read
// now because the reload runs after the record is gone and could no longer tell whether the id had
// one.
void AdsManager_Mediation::OnFullScreenLoadFailed(AdvertisementType kind, const std::string& id,
                                                  const engine::AdError& error) {
  ShowDebugLog(AdvertisementTypeName(kind) + " Failed to Load.\nID: " + id +
               (kind == Type::Rewarded ? "\nError : " : "\nError: ") + engine::AdErrorCodeName(error.code));
  const bool matched = AdvertisementData.count(id) > 0;
  RemoveLater(id);
  ReloadLater(kind, id, matched, false);
}

// With IsAppOpenCanShow false, returning to the game from this advert does not bring up an
// app-open advert. The small banner's background is hidden but isBannerShowing stays set, which
// lets OnFullScreenHidden bring the banner back.
void AdsManager_Mediation::OnFullScreenDisplayed(AdvertisementType kind, const std::string& id) {
  IsAppOpenCanShow = false;
  HideBannerBG();
  ShowDebugLog(AdvertisementTypeName(kind) + " Show.\nID: " + id);
}

void AdsManager_Mediation::OnFullScreenDisplayFailed(AdvertisementType kind, const std::string& id,
                                                     const engine::AdError& error) {
  ShowDebugLog(AdvertisementTypeName(kind) + " Failed to Display.\nID: " + id + "\nError: " +
               engine::AdErrorCodeName(error.code));
  CallPending(*Kind(kind).pending, false);
  const bool matched = AdvertisementData.count(id) > 0;
  RemoveLater(id);
  ReloadLater(kind, id, matched, false);
}

void AdsManager_Mediation::OnFullScreenHidden(AdvertisementType kind, const std::string& id) {
  ShowDebugLog(AdvertisementTypeName(kind) + " Hidden.\nID: " + id);
  // A rewarded advert closed without its reward earns nothing: its callback waits for a reward.
  if (kind != Type::Rewarded) CallPending(*Kind(kind).pending, true);
  const bool matched = AdvertisementData.count(id) > 0;
  RemoveLater(id);
  ReloadLater(kind, id, matched, true);
  ActionsPerformWithDelay([this] { LoadLastBannerStatus(); }, 0.3f);
}

// The wait keeps the record alive while the event is handled. A failure reported from inside
// ShowAd would otherwise destroy the very object whose method is running. The id is copied, since
// the reference may not outlive the event.
void AdsManager_Mediation::RemoveLater(const std::string& id) {
  ActionsPerformWithDelay([this, id] { AdvertisementData.erase(id); }, 0.1f);
}

// Schedules the next request for the same id. After a close the delay is 0.5; after a failure it
// is the kind's current retry delay, which then doubles up to maxReloadAdTime: starting from 2
// with a maximum of 10, the waits are 2, 4, 8, 10, 10. The delay has to exceed the 0.1 of
// RemoveLater, or LoadFullScreenGeneral would still find the old record and return.
void AdsManager_Mediation::ReloadLater(AdvertisementType kind, const std::string& id, bool matched, bool afterHidden) {
  const FullScreen k = Kind(kind);
  if (!isAutoReload || !k.reloadSwitch) return;
  const float delay = afterHidden ? 0.5f : *k.retry;
  if (!afterHidden) *k.retry = std::min(2 * *k.retry, maxReloadAdTime);
  ActionsPerformWithDelay([this, kind, id, matched] {
    if (matched) LoadFullScreenGeneral(id, kind);
  }, delay);
}

// Calls a waiting callback at most once. The slot is emptied before the call, so a callback that
// asks for another advert can store a new one without it being wiped afterwards. The guard keeps a
// throwing callback from stopping the steps that follow, such as the reload.
void AdsManager_Mediation::CallPending(actionAfterAd& pending, bool result) {
  if (!pending) return;
  actionAfterAd call = std::move(pending);
  pending = nullptr;
  engine::Guarded(this, "actionAfterAd", [&] { call(result); });
}

// ---- delayed actions ----

engine::Sequence AdsManager_Mediation::ActionPerformIenumerator(Action action, float delay) {
  // action is a by-value parameter, so the coroutine holds its own copy across the wait; a
  // reference would point into a call that has already returned.
  co_await engine::WaitRealtime(delay);
  if (action) engine::Guarded(this, "ActionPerformIenumerator", [&] { action(); });
}

void AdsManager_Mediation::ActionsPerformWithDelay(Action action, float delay) {
  StartCoroutine(ActionPerformIenumerator(std::move(action), delay));
}

// Decides after a resume whether to show an app-open advert. If an advert was shown or clicked
// before, IsAppOpenCanShow is false: this resume just sets it back to true, and the following one
// may show an advert. IsAppOpenAdLoaded(false) merely asks, so nothing is loaded by that test.
void AdsManager_Mediation::OnAppStateChanged() {
  if (!isAutoReload || !isAppOpenReloadAfterShow) return;
  if (!IsAppOpenCanShow || !isAppOpen_OnAppStateChange || !isAppOpenOrNative_OnAppStateChange) {
    IsAppOpenCanShow = true;
    return;
  }
  if (IsAppOpenAdLoaded(false)) ShowAppOpenAd(nullptr);
}

// ---- full-screen requests ----

void AdsManager_Mediation::ShowFullScreen(AdvertisementType kind, const actionAfterAd& callback) {
  if (!IsInternetConnection()) {
    if (callback) callback(false);
    return;
  }
  *Kind(kind).pending = callback;
  ShowFullScreenInternal(kind);
}

// The time scale changes as soon as the request has been made, whether or not an advert was ready,
// and stays untouched when there is no connection or the request throws.
void AdsManager_Mediation::ShowInterstitial(float afterAdTimeScale, const actionAfterAd& actionAfterAd) {
  if (!IsInternetConnection()) {
    if (actionAfterAd) actionAfterAd(false);
    return;
  }
  interstitialActionAfterAd = actionAfterAd;
  try {
    ShowInterstitialInternal();
    engine::Time::timeScale = afterAdTimeScale;
  } catch (const std::exception&) {
  }
}

void AdsManager_Mediation::ShowRewardedAd(const actionAfterAd& actionAfterAd) {
  try {
    ShowFullScreen(Type::Rewarded, actionAfterAd);
  } catch (const std::exception&) {
  }
}

void AdsManager_Mediation::ShowAppOpenAd(const actionAfterAd& actionAfterAd) {
  try {
    ShowFullScreen(Type::AppOpen, actionAfterAd);
  } catch (const std::exception&) {
  }
}

void AdsManager_Mediation::ShowInterstitialInternal() { ShowFullScreenInternal(Type::Interstitial); }
void AdsManager_Mediation::ShowRewardedInternal() { ShowFullScreenInternal(Type::Rewarded); }
void AdsManager_Mediation::ShowAppOpenInternal() { ShowFullScreenInternal(Type::AppOpen); }

// Shows the first loaded advert in the order of the id list: with ids a and b, and just b loaded,
// b is shown. Next it tries loaded records of the same kind whose id is not in the list, as
// happens when AddNewAdID has replaced the list since the load. With nothing ready it starts a
// load for a later request and answers false.
void AdsManager_Mediation::ShowFullScreenInternal(AdvertisementType kind) {
  const FullScreen k = Kind(kind);
  // The rewarded kind's result comes from its events only.
  const actionAfterAd none = kind == Type::Rewarded ? actionAfterAd([](bool) {}) : actionAfterAd();
  for (const std::string& id : *k.ids) {
    auto it = AdvertisementData.find(id);
    if (it != AdvertisementData.end() && it->second->IsLoaded) {
      it->second->ShowAd(none);
      return;
    }
  }
  for (const auto& [id, ad] : AdvertisementData) {
    if (ad->AdType == kind && ad->IsLoaded) {
      ad->ShowAd(none);
      return;
    }
  }
  ShowDebugLog(kind == Type::Interstitial ? "No Interstitial Ads Available"
               : kind == Type::Rewarded   ? AdvertisementTypeName(kind) + " Not Available"
                                          : "No AppOpen Ads Available");
  LoadFullScreen(kind);
  CallPending(*k.pending, false);
}

void AdsManager_Mediation::GetReward() { CallPending(rewardedActionAfterAd, true); }

// ---- remote configuration and supervisor ----

void AdsManager_Mediation::RemoteConfigSuccessTrigger() {
  ShowDebugLog("RemoteConfig Triggered.");
  CheckNewIDReceivedFromRemote();
  ANRSupervisorObservation(ANRSupervisorObservingANRState::Start);
  if (initilizeSDKStatus != Status::None) LoadInitialAds();
  else InitilizeSDK();
}

void AdsManager_Mediation::CheckNewIDReceivedFromRemote() { ShowDebugLog("RemoteConfig Ad ID's Update Data\n\n"); }

// Replaces the id list whose configured remote key equals adType; if two keys are equal, the first
// match wins. Empty data leaves the current ids in place. Adverts loaded under the old ids stay in
// AdvertisementData and can still be shown.
void AdsManager_Mediation::AddNewAdID(const std::string& adType, const std::vector<std::string>& data) {
  std::vector<std::string>* list = nullptr;
  std::string key;
  const std::pair<const std::string*, std::vector<std::string>*> keys[] = {
      {&interstitialAdIDRemoteValue, &InterstitialID}, {&rewardedAdIDRemoteValue, &RewardedID},
      {&appOpenAdIDRemoteValue, &AppOpenID},           {&smallBannerAdIDRemoteValue, &BannerID},
      {&largeBannerAdIDRemoteValue, &MRecID}};
  for (const auto& [name, ids] : keys) {
    if (adType == *name) {
      list = ids;
      key = *name;
      break;
    }
  }
  if (!list) return;
  if (data.empty()) {
    ShowDebugLog("RemoteConfig " + adType + " ID's Data\n\n" + "No Remote Config Data Receive: " + key + "\n\n");
    return;
  }
  list->assign(data.begin(), data.end());
  std::string line = "RemoteConfig " + adType + " ID's Data\n\n" + key + " Add ID's:\n";
  for (const std::string& id : data) line += id + "\n";
  ShowDebugLog(line);
}

// Matches fixed names instead of the configurable keys of AddNewAdID, and here an empty newAdID
// does empty the list. The name Mediation changes no ids: it sets the SDK status back to None, so
// that InitilizeSDK accepts a request again.
void AdsManager_Mediation::SetNewAdIDsFromRemoteConfig(const std::string& adType,
                                                       const std::vector<std::string>& newAdID) {
  if (adType == "Interstitial") InterstitialID = newAdID;
  else if (adType == "Rewarded") RewardedID = newAdID;
  else if (adType == "Mediation") initilizeSDKStatus = Status::None;
  std::string text;
  for (std::size_t i = 0; i < newAdID.size(); ++i) text += (i ? ", " : "") + newAdID[i];
  ShowDebugLog("Modified :" + adType + " : " + text);
}

void AdsManager_Mediation::CheckANRSupervisor() { ANRSupervisorObservation(ANRSupervisorObservingANRState::Start); }

void AdsManager_Mediation::ANRSupervisorObservation(ANRSupervisorObservingANRState) {
  // The manager never marks the supervisor initialised: it only asks whether the platform has it.
  if (!isANRSupervisor || isANRSupervisorInitilized) return;
  try {
    engine::PlatformClass probe(engine::PlatformClass::kSupervisor);
  } catch (const std::exception&) {
  }
}

void AdsManager_Mediation::ShowMediationDebugger() { Mediation::ShowMediationDebugger(); }

// ---- banners ----

namespace {
// Converts by number, so the two enumerations must keep the same numbering from 0 to 8. Centered
// is replaced by the last position used, which the caller passes in, and a number out of range by
// outside: 9 gives TopLeft for the large banner and TopCenter for the small one.
AdViewPosition Sdk(AdsManager_Mediation::BannerPosition pos, AdViewPosition centered, AdViewPosition outside) {
  const int n = static_cast<int>(pos);
  if (n < 0 || n > 8) return outside;
  if (pos == AdsManager_Mediation::BannerPosition::Centered) return centered;
  return static_cast<AdViewPosition>(n);
}
}  // namespace

// Keeps the two sizes exclusive: the other one is hidden with isFromFocus false, which clears its
// showing flag, so a later focus change or closed advert does not bring it back.
void AdsManager_Mediation::ShowBanner(BannerType banner, BannerPosition pos) {
  if (banner == BannerType::LargeBannerType) {
    if (isBannerShowing) HideSmallBanner(false);
    ShowLargeBanner(Sdk(pos, lastMRecPosition, AdViewPosition::TopLeft));
  } else if (banner == BannerType::SmallBannerType) {
    if (isMRecShowing) HideLargeBanner(false);
    ShowSmallBanner(Sdk(pos, lastBannerPosition, AdViewPosition::TopCenter));
  }
}

void AdsManager_Mediation::HideBanner(BannerType bannerType) {
  if (bannerType == BannerType::LargeBannerType && isMRecShowing) HideLargeBanner(false);
  else if (bannerType == BannerType::SmallBannerType && isBannerShowing) HideSmallBanner(false);
}

void AdsManager_Mediation::HideBanners() {
  if (isBannerShowing) HideSmallBanner(false);
  if (isMRecShowing) HideLargeBanner(false);
}

bool AdsManager_Mediation::BannerGates() {
  return IsInternetConnection() && !IsLowTotalRAM() && !IsLowMemory(NoBannerBelow);
}

// Works in stages like LoadFullScreen and calls itself again in between. Centered stands for no
// preference and leaves lastBannerPosition alone; another value replaces it.
// smallBannerShowingResultBeforeAction records that a show is wanted while the SDK starts: if
// HideSmallBanner clears it in that time, the banner is still set up and loaded but not shown.
void AdsManager_Mediation::ShowSmallBanner(AdViewPosition pos) {
  try {
    if (!BannerGates() || !isBanner) return;
    if (initilizeSDKStatus != Status::Initilized) {
      smallBannerShowingResultBeforeAction = true;
      InitilizeSDK([this, pos] { ShowSmallBanner(pos); });
    } else if (initilizeBannerStatus == Status::Initilized) {
      if (pos != AdViewPosition::Centered) lastBannerPosition = pos;
      ShowBannerInternal(lastBannerPosition);
    } else {
      InitializeBannerAds(pos, [this, pos] {
        if (smallBannerShowingResultBeforeAction) ShowSmallBanner(pos);
      });
    }
  } catch (const std::exception&) {
  }
}

void AdsManager_Mediation::ShowLargeBanner(AdViewPosition pos) {
  try {
    if (!BannerGates() || !isMRec) return;
    if (initilizeSDKStatus != Status::Initilized) {
      MRecBannerShowingResultBeforeAction = true;
      InitilizeSDK([this, pos] { ShowLargeBanner(pos); });
    } else if (initilizeMRecStatus == Status::Initilized) {
      if (pos != AdViewPosition::Centered) lastMRecPosition = pos;
      ShowMRecInternal(lastMRecPosition);
    } else {
      InitializeMRecAds(pos, [this, pos] {
        if (MRecBannerShowingResultBeforeAction) ShowLargeBanner(pos);
      });
    }
  } catch (const std::exception&) {
  }
}

// Subscribes to the banner events and sends the first load. If the SDK is not up, it starts the
// SDK first and comes back without afterInitilize; ShowSmallBanner passes its action just when the
// SDK is ready.
void AdsManager_Mediation::InitializeBannerAds(AdViewPosition pos, Action afterInitilize) {
  if (!BannerGates() || !isBanner) return;
  if (initilizeSDKStatus != Status::Initilized) {
    InitilizeSDK([this, pos] { InitializeBannerAds(pos, nullptr); });
    return;
  }
  // Kept in a member rather than run directly, so that HideSmallBanner or a failed load can drop
  // it first.
  if (afterInitilize) afterInitilizeBannerActionPerform = std::move(afterInitilize);
  if (initilizeBannerStatus != Status::None) return;
  initilizeBannerStatus = Status::Initilizing;
  engine::AdFormatEvents& ev = Mediation::Events(AdFormat::Banner);
  ev.loaded.Subscribe(this, [this](const std::string& id, const engine::AdInfo&) { OnBannerLoaded(Type::SmallBanner, id); });
  ev.loadFailed.Subscribe(this, [this](const std::string& id, const engine::AdError& e) {
    OnBannerLoadFailed(Type::SmallBanner, id, e);
  });
  ev.revenuePaid.Subscribe(this, [this](const std::string& id, const engine::AdInfo& info) { OnAdRevenuePaidEvent(id, info); });
  ev.clicked.Subscribe(this, [this](const std::string&, const engine::AdInfo&) { IsAppOpenCanShow = false; });
  initilizeBannerStatus = Status::Initilized;
  // Has to happen before LoadAd, because LoadBannerGeneral creates the view at lastBannerPosition.
  if (pos != AdViewPosition::Centered) lastBannerPosition = pos;
  try {
    LoadAd(Type::SmallBanner);
    // Taken after LoadAd, so a load failure reported during that call has already dropped it. The
    // member is emptied before the action runs, so the action can store a new one.
    Action after = std::move(afterInitilizeBannerActionPerform);
    afterInitilizeBannerActionPerform = nullptr;
    if (after) after();
  } catch (const std::exception&) {
  }
}

// Same course as InitializeBannerAds, with the medium rectangle's own state. The order matters
// here too: status, position, load, then the kept action, which tests the status through
// ShowLargeBanner.
void AdsManager_Mediation::InitializeMRecAds(AdViewPosition pos, Action afterInitilize) {
  if (!BannerGates() || !isMRec) return;
  if (initilizeSDKStatus != Status::Initilized) {
    InitilizeSDK([this, pos] { InitializeMRecAds(pos, nullptr); });
    return;
  }
  if (afterInitilize) afterInitilizeMRecActionPerform = std::move(afterInitilize);
  if (initilizeMRecStatus != Status::None) return;
  initilizeMRecStatus = Status::Initilizing;
  engine::AdFormatEvents& ev = Mediation::Events(AdFormat::MRec);
  ev.loaded.Subscribe(this, [this](const std::string& id, const engine::AdInfo&) { OnBannerLoaded(Type::LargeBanner, id); });
  ev.loadFailed.Subscribe(this, [this](const std::string& id, const engine::AdError& e) {
    OnBannerLoadFailed(Type::LargeBanner, id, e);
  });
  ev.revenuePaid.Subscribe(this, [this](const std::string& id, const engine::AdInfo& info) { OnAdRevenuePaidEvent(id, info); });
  ev.clicked.Subscribe(this, [this](const std::string&, const engine::AdInfo&) { IsAppOpenCanShow = false; });
  initilizeMRecStatus = Status::Initilized;
  if (pos != AdViewPosition::Centered) lastMRecPosition = pos;
  try {
    LoadAd(Type::LargeBanner);
    Action after = std::move(afterInitilizeMRecActionPerform);
    afterInitilizeMRecActionPerform = nullptr;
    if (after) after();
  } catch (const std::exception&) {
  }
}

// Creates the view for an id once: the record stops a second creation until a failed load erases
// it. Full-screen records go after each show, while a banner's stays and its view is hidden and
// shown again.
void AdsManager_Mediation::LoadBannerGeneral(const std::string& id, AdvertisementType kind) {
  if (!IsInternetConnection() || IsLowMemory(NoBannerBelow) || AdvertisementData.count(id)) return;
  AdvertisementData[id] = std::make_unique<BannerClass>(id, kind, false);
  Mediation::CreateBanner(AdFormat::Banner, id, lastBannerPosition);
  Mediation::SetBannerWidth(id, 320);
  Mediation::SetBannerBackgroundColor(id, engine::Color{1, 1, 1, 0});
  ShowDebugLog(AdvertisementTypeName(Type::SmallBanner) + " Request Send.\nID: " + id);
}

void AdsManager_Mediation::LoadMRecGeneral(const std::string& id, AdvertisementType kind) {
  if (!IsInternetConnection() || IsLowMemory(NoBannerBelow) || AdvertisementData.count(id)) return;
  AdvertisementData[id] = std::make_unique<BannerClass>(id, kind, false);
  Mediation::CreateBanner(AdFormat::MRec, id, lastMRecPosition);
  ShowDebugLog(AdvertisementTypeName(Type::LargeBanner) + " Request Send.\nID: " + id);
}

// Shows one banner: the first loaded one in the order of BannerID, otherwise a loaded record whose
// id has left the list. With none loaded, isBannerShowing is not changed and LoadAd asks for the
// ids that have no record yet.
void AdsManager_Mediation::ShowBannerInternal(AdViewPosition pos) {
  auto show = [&](const std::string& id) {
    ShowDebugLog("Show " + AdvertisementTypeName(Type::SmallBanner) + " " + engine::AdViewPositionName(pos) +
                 "\nID: " + id);
    Mediation::UpdatePosition(AdFormat::Banner, id, pos);
    Mediation::ShowView(AdFormat::Banner, id);
    isBannerShowing = true;
    ShowBannerBG(lastBannerPosition);
  };
  for (const std::string& id : BannerID) {
    auto it = AdvertisementData.find(id);
    if (it != AdvertisementData.end() && it->second->IsLoaded) return show(id);
  }
  for (const auto& [id, ad] : AdvertisementData)
    if (ad->AdType == Type::SmallBanner && ad->IsLoaded) return show(id);
  ShowDebugLog("No Banner Ads Available");
  LoadAd(Type::SmallBanner);
}

void AdsManager_Mediation::ShowMRecInternal(AdViewPosition pos) {
  auto show = [&](const std::string& id) {
    ShowDebugLog("Show " + AdvertisementTypeName(Type::LargeBanner) + " " + engine::AdViewPositionName(pos) +
                 "\nID: " + id);
    Mediation::UpdatePosition(AdFormat::MRec, id, pos);
    Mediation::ShowView(AdFormat::MRec, id);
    isMRecShowing = true;
    ShowDebugLog("Show MRec :" + engine::AdViewPositionName(lastMRecPosition));
    ShowMRecBG(lastMRecPosition);
  };
  for (const std::string& id : MRecID) {
    auto it = AdvertisementData.find(id);
    if (it != AdvertisementData.end() && it->second->IsLoaded) return show(id);
  }
  for (const auto& [id, ad] : AdvertisementData)
    if (ad->AdType == Type::LargeBanner && ad->IsLoaded) return show(id);
  ShowDebugLog("No MRec Ads Available");
  LoadAd(Type::LargeBanner);
}

// Hides the views and drops a show that is still waiting. With isFromFocus true isBannerShowing
// stays set, which is how OnApplicationFocus and LoadLastBannerStatus know what to show again;
// with false the banner stays away until it is asked for.
void AdsManager_Mediation::HideSmallBanner(bool isFromFocus) {
  if (!isBanner) return;
  for (const std::string& id : BannerID) {
    auto it = AdvertisementData.find(id);
    if (it != AdvertisementData.end() && it->second->IsLoaded) Mediation::HideView(AdFormat::Banner, id);
  }
  for (const auto& [id, ad] : AdvertisementData)
    if (ad->AdType == Type::SmallBanner && ad->IsLoaded) Mediation::HideView(AdFormat::Banner, id);
  HideBannerBG();
  if (!isFromFocus) isBannerShowing = false;
  ShowDebugLog("Hide Banner");
  smallBannerShowingResultBeforeAction = false;
  afterInitilizeBannerActionPerform = nullptr;
}

void AdsManager_Mediation::HideLargeBanner(bool isFromFocus) {
  if (!isMRec) return;
  for (const std::string& id : MRecID) {
    auto it = AdvertisementData.find(id);
    if (it != AdvertisementData.end() && it->second->IsLoaded) Mediation::HideView(AdFormat::MRec, id);
  }
  for (const auto& [id, ad] : AdvertisementData)
    if (ad->AdType == Type::LargeBanner && ad->IsLoaded) Mediation::HideView(AdFormat::MRec, id);
  HideMRecBG();
  if (!isFromFocus) isMRecShowing = false;
  ShowDebugLog("Hide MRec");
  MRecBannerShowingResultBeforeAction = false;
  afterInitilizeMRecActionPerform = nullptr;
}

void AdsManager_Mediation::OnBannerLoaded(AdvertisementType kind, const std::string& id) {
  if (auto it = AdvertisementData.find(id); it != AdvertisementData.end() && it->second->AdType == kind)
    it->second->Loaded();
  ShowDebugLog(AdvertisementTypeName(kind) + " Loaded.\nID: " + id);
}

// Destroys the view and erases the record at once, without the delay and timed retry of
// full-screen adverts; the next LoadAd can then create the id anew. Exceptions from the view calls
// are swallowed so that erasing the record still follows.
void AdsManager_Mediation::OnBannerLoadFailed(AdvertisementType kind, const std::string& id,
                                              const engine::AdError& error) {
  const bool small = kind == Type::SmallBanner;
  (small ? afterInitilizeBannerActionPerform : afterInitilizeMRecActionPerform) = nullptr;
  ShowDebugLog(AdvertisementTypeName(kind) + (small ? " Failed to Load.\nID :" : " Failed to Load.\nID: ") + id +
               "\nError: " + engine::AdErrorCodeName(error.code));
  try {
    const AdFormat f = small ? AdFormat::Banner : AdFormat::MRec;
    Mediation::HideView(f, id);
    Mediation::DestroyView(f, id);
  } catch (const std::exception&) {
  }
  if (auto it = AdvertisementData.find(id); it != AdvertisementData.end() && it->second->AdType == kind)
    AdvertisementData.erase(it);
}

bool AdsManager_Mediation::IsBannerShowing(BannerType banner) const {
  if (banner == BannerType::SmallBannerType) return isBannerShowing;
  if (banner == BannerType::LargeBannerType) return isMRecShowing;
  return false;
}

bool AdsManager_Mediation::IsBannerLoaded(BannerType banner, bool loadIfNotLoaded) {
  if (banner != BannerType::SmallBannerType && banner != BannerType::LargeBannerType) return false;
  const Type kind = banner == BannerType::SmallBannerType ? Type::SmallBanner : Type::LargeBanner;
  for (const auto& [id, ad] : AdvertisementData)
    if (ad->AdType == kind && ad->IsLoaded) return true;
  if (loadIfNotLoaded) {
    if (kind == Type::SmallBanner) InitializeBannerAds(AdViewPosition::Centered, nullptr);
    else InitializeMRecAds(AdViewPosition::Centered, nullptr);
  }
  return false;
}

void AdsManager_Mediation::SaveLastBannerStatus() {
  if (isBannerShowing) HideSmallBanner(true);
  if (isMRecShowing) HideLargeBanner(true);
}

// With both flags set, showing the small banner clears the large one's flag, so the second test
// fails and the small banner alone returns.
void AdsManager_Mediation::LoadLastBannerStatus() {
  if (isBannerShowing) ShowBanner(BannerType::SmallBannerType, BannerPosition::Centered);
  if (isMRecShowing) ShowBanner(BannerType::LargeBannerType, BannerPosition::Centered);
}

// ---- backgrounds ----

namespace {
// Placement of one background and the text inside it. Each anchor serves as both minimum and
// maximum, so the rectangle hangs on a single point of its parent, and the position is the offset
// from it. For the small BottomLeft the background sits 150 right and 60 up from its parent's
// corner (0, 0), and the text 20 left and 10 down from the background's corner (1, 1). The z
// values are not used.
struct BgLayout {
  AdViewPosition where;
  engine::Vector3 bg;
  engine::Vector2 bgAnchor;
  engine::Vector3 txt;
  engine::Vector2 txtAnchor;
};
// Small banner and medium rectangle: background and its text, per position.
const BgLayout kBannerBG[] = {
    {AdViewPosition::TopLeft, {150, 0, 0}, {0, 1}, {-20, 0, 0}, {1, 0}},
    {AdViewPosition::TopCenter, {0, 0, 0}, {0.5f, 1}, {0, 0, 0}, {0, 0}},
    {AdViewPosition::TopRight, {-150, 0, 0}, {1, 1}, {0, 0, 0}, {0, 0}},
    {AdViewPosition::BottomLeft, {150, 60, 0}, {0, 0}, {-20, -10, 0}, {1, 1}},
    {AdViewPosition::BottomCenter, {0, 60, 0}, {0.5f, 0}, {0, -10, 0}, {0, 1}},
    {AdViewPosition::BottomRight, {-150, 60, 0}, {1, 0}, {0, -10, 0}, {0, 1}},
};
// Background anchors and sideways offsets equal the small banner's, but the bottom rows sit at 250
// instead of 60, and the text hangs on the middle (0.5) of its background's edge.
const BgLayout kMRecBG[] = {
    {AdViewPosition::TopLeft, {150, 0, 0}, {0, 1}, {-150, 0, 0}, {0.5f, 0}},
    {AdViewPosition::TopCenter, {0, 0, 0}, {0.5f, 1}, {-150, 0, 0}, {0.5f, 0}},
    {AdViewPosition::TopRight, {-150, 0, 0}, {1, 1}, {-150, 0, 0}, {0.5f, 0}},
    {AdViewPosition::BottomLeft, {150, 250, 0}, {0, 0}, {-150, -10, 0}, {0.5f, 1}},
    {AdViewPosition::BottomCenter, {0, 250, 0}, {0.5f, 0}, {-150, -10, 0}, {0.5f, 1}},
    {AdViewPosition::BottomRight, {-150, 250, 0}, {1, 0}, {-150, -10, 0}, {0.5f, 1}},
};
}  // namespace

// Looks the rectangle up by path and keeps it in cache; for MRecBG with text the path is
// BannerBGParent/MRecBG/AdTxt. If the object is missing, null is returned and the next call
// searches again, so callers test the result.
engine::RectTransform* AdsManager_Mediation::FindBG(engine::Ref<engine::RectTransform>& cache, const char* name,
                                                    bool text) {
  if (cache) return cache.get();
  engine::Transform* t = transform()->Find(std::string("BannerBGParent/") + name + (text ? "/AdTxt" : ""));
  cache = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  return cache.get();
}

engine::RectTransform* AdsManager_Mediation::GetBannerBG() { return FindBG(BannerBGRef, "BannerBG", false); }
engine::RectTransform* AdsManager_Mediation::GetBannerBGTxt() { return FindBG(BannerBGTxtRef, "BannerBG", true); }
engine::RectTransform* AdsManager_Mediation::GetMRecBG() { return FindBG(MRecBGRef, "MRecBG", false); }
engine::RectTransform* AdsManager_Mediation::GetMRecBGTxt() { return FindBG(MRecBGTxtRef, "MRecBG", true); }

void AdsManager_Mediation::SetRectTransformPosition(engine::RectTransform* rect, const engine::Vector3& position,
                                                    const engine::Vector2& minAnchor, const engine::Vector2& maxAnchor) {
  rect->anchoredPosition = {position.x, position.y};
  rect->anchorMin = minAnchor;
  rect->anchorMax = maxAnchor;
}

// Does nothing unless both the background and its text exist. The table covers six positions; for
// another one no row matches, and the layout last stored in the members is applied again.
void AdsManager_Mediation::ShowBannerBG(AdViewPosition pos) {
  if (!isBannerBG || !GetBannerBG() || !GetBannerBGTxt()) return;
  engine::Guarded(this, "ShowBannerBG", [&] {
    for (const BgLayout& l : kBannerBG) {
      if (l.where != pos) continue;
      bannerBGAnchorPosition = l.bg;
      bannerBGMinAnchor = bannerBGMaxAnchor = l.bgAnchor;
      bannerBGTxtAnchorPosition = l.txt;
      bannerBGTxtMinAnchor = bannerBGTxtMaxAnchor = l.txtAnchor;
    }
    SetRectTransformPosition(GetBannerBG(), bannerBGAnchorPosition, bannerBGMinAnchor, bannerBGMaxAnchor);
    SetRectTransformPosition(GetBannerBGTxt(), bannerBGTxtAnchorPosition, bannerBGTxtMinAnchor, bannerBGTxtMaxAnchor);
    GetBannerBG()->gameObject()->SetActive(true);
  });
}

void AdsManager_Mediation::HideBannerBG() {
  if (isBannerBG && GetBannerBG()) GetBannerBG()->gameObject()->SetActive(false);
}

void AdsManager_Mediation::ShowMRecBG(AdViewPosition pos) {
  if (!isBannerBG || !GetMRecBG() || !GetMRecBGTxt()) return;
  engine::Guarded(this, "ShowMRecBG", [&] {
    for (const BgLayout& l : kMRecBG) {
      if (l.where != pos) continue;
      MRecBGAnchorPosition = l.bg;
      MRecBGMinAnchor = MRecBGMaxAnchor = l.bgAnchor;
      MRecBGTxtAnchorPosition = l.txt;
      MRecBGTxtMinAnchor = MRecBGTxtMaxAnchor = l.txtAnchor;
    }
    SetRectTransformPosition(GetMRecBG(), MRecBGAnchorPosition, MRecBGMinAnchor, MRecBGMaxAnchor);
    SetRectTransformPosition(GetMRecBGTxt(), MRecBGTxtAnchorPosition, MRecBGTxtMinAnchor, MRecBGTxtMaxAnchor);
    GetMRecBG()->gameObject()->SetActive(true);
  });
}

void AdsManager_Mediation::HideMRecBG() {
  if (isBannerBG && GetMRecBG()) GetMRecBG()->gameObject()->SetActive(false);
}

// 0 hides the medium rectangle and 1 to 6 show it at kPositions[value - 1], so 5 gives
// BottomCenter; other values do nothing.
void AdsManager_Mediation::TestMRecBG(int value) {
  static const BannerPosition kPositions[] = {BannerPosition::TopLeft,    BannerPosition::TopCenter,
                                              BannerPosition::TopRight,   BannerPosition::BottomLeft,
                                              BannerPosition::BottomCenter, BannerPosition::BottomRight};
  if (value == 0) HideLargeBanner(false);
  else if (value >= 1 && value <= 6) ShowBanner(BannerType::LargeBannerType, kPositions[value - 1]);
}

// Registers fields and methods under string names. Persistent calls in content find a method by
// this name, so renaming one here breaks content that uses the old string, even though the code
// still compiles.
KESTREL_COMPONENT(AdsManager_Mediation, Behaviour) {
  using M = AdsManager_Mediation;
  t.Field("BannerID", &M::BannerID);
  t.Field("MRecID", &M::MRecID);
  t.Field("InterstitialID", &M::InterstitialID);
  t.Field("RewardedID", &M::RewardedID);
  t.Field("AppOpenID", &M::AppOpenID);
  t.Field("isBanner", &M::isBanner);
  t.Field("isMRec", &M::isMRec);
  t.Field("isInterstitial", &M::isInterstitial);
  t.Field("isRewarded", &M::isRewarded);
  t.Field("isAppOpen", &M::isAppOpen);
  t.Field("isAutoInitilize", &M::isAutoInitilize);
  t.Field("adLoadPriority", &M::adLoadPriority);
  t.Field("isAutoReload", &M::isAutoReload);
  t.Field("isInterstitialReloadAfterShow", &M::isInterstitialReloadAfterShow);
  t.Field("isRewardedReloadAfterShow", &M::isRewardedReloadAfterShow);
  t.Field("isAppOpenReloadAfterShow", &M::isAppOpenReloadAfterShow);
  t.Field("isDebugLog", &M::isDebugLog);
  t.Field("isBannerBG", &M::isBannerBG);
  t.Field("isAdsAnalytics", &M::isAdsAnalytics);
  t.Field("isMemoryThreshold", &M::isMemoryThreshold);
  t.Field("NoInitilizationBelow", &M::NoInitilizationBelow);
  t.Field("NoBannerBelow", &M::NoBannerBelow);
  t.Field("NoInterstitialBelow", &M::NoInterstitialBelow);
  t.Field("NoRewardedBelow", &M::NoRewardedBelow);
  t.Field("NoAppOpenBelow", &M::NoAppOpenBelow);
  t.Field("NoAdsBelowTotalRAM", &M::NoAdsBelowTotalRAM);
  t.Field("interstitialAdIDRemoteValue", &M::interstitialAdIDRemoteValue);
  t.Field("rewardedAdIDRemoteValue", &M::rewardedAdIDRemoteValue);
  t.Field("appOpenAdIDRemoteValue", &M::appOpenAdIDRemoteValue);
  t.Field("smallBannerAdIDRemoteValue", &M::smallBannerAdIDRemoteValue);
  t.Field("largeBannerAdIDRemoteValue", &M::largeBannerAdIDRemoteValue);
  t.Field("ANRSupervisorRemoteValue", &M::ANRSupervisorRemoteValue);
  t.Field("isANRSupervisor", &M::isANRSupervisor);
  // Run-time state that scripts and inspections read.
  t.Field("initilizeSDKStatus", &M::initilizeSDKStatus);
  t.Field("initilizeBannerStatus", &M::initilizeBannerStatus);
  t.Field("initilizeMRecStatus", &M::initilizeMRecStatus);
  t.Field("initilizeInterstitialStatus", &M::initilizeInterstitialStatus);
  t.Field("initilizeRewardedVideoStatus", &M::initilizeRewardedVideoStatus);
  t.Field("initilizeAppOpenStatus", &M::initilizeAppOpenStatus);
  t.Field("interstitialAutoReloadTime", &M::interstitialAutoReloadTime);
  t.Field("rewardedAutoReloadTime", &M::rewardedAutoReloadTime);
  t.Field("appOpenAutoReloadTime", &M::appOpenAutoReloadTime);
  t.Field("IsAppOpenCanShow", &M::IsAppOpenCanShow);
  t.Field("isBannerShowing", &M::isBannerShowing);
  t.Field("isMRecShowing", &M::isMRecShowing);
  t.Field("lastBannerPosition", &M::lastBannerPosition);
  t.Field("lastMRecPosition", &M::lastMRecPosition);
  t.Method("OnApplicationPause", &M::OnApplicationPause);
  t.Method("OnApplicationFocus", &M::OnApplicationFocus);
  // InitilizeSDK is overloaded, so the cast picks the version without parameters; its address
  // alone would be ambiguous.
  t.Method("InitilizeSDK", static_cast<void (M::*)()>(&M::InitilizeSDK));
  t.Method("LoadInitialAds", &M::LoadInitialAds);
  t.Method("LoadInterstitial", &M::LoadInterstitial);
  t.Method("LoadRewardedAd", &M::LoadRewardedAd);
  t.Method("LoadAppOpenAd", &M::LoadAppOpenAd);
  t.Method("OnAppStateChanged", &M::OnAppStateChanged);
  t.Method("HideBanners", &M::HideBanners);
  t.Method("SaveLastBannerStatus", &M::SaveLastBannerStatus);
  t.Method("LoadLastBannerStatus", &M::LoadLastBannerStatus);
  t.Method("TestMRecBG", &M::TestMRecBG);
  t.Method("GetReward", &M::GetReward);
  t.Method("ShowMediationDebugger", &M::ShowMediationDebugger);
  t.Method("CheckANRSupervisor", &M::CheckANRSupervisor);
}

}  // namespace game
