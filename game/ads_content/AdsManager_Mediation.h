/*
 * Carries advert requests from the game, made through Instance, to the SDK along two routes. The
 * interstitial, rewarded and app-open kinds share one set of private methods that take an
 * AdvertisementType and reach that kind's fields through Kind, while the small and large banners
 * have paired methods and fields of their own. Both routes meet in AdvertisementData, where the
 * advert objects sit under their unit identifiers, and the private On... handlers take the same
 * identifier. Status, retry delay and pending callback are held apart for each full-screen kind.
 * Work that must wait for initialisation is passed along as an action to run afterwards.
 */
#pragma once
// The advert manager: lives across scene loads and owns every advert (small banner, medium
// rectangle, interstitial, rewarded, app-open) through the mediation SDK. It initialises the SDK
// behind its gates (online, total memory, available memory), loads the kinds on its schedule,
// retries failed loads with a doubling delay, shows the app-open advert on resume, and tells each
// full-screen request's caller through one flag whether the advert ran to its end or earned its
// reward. All its waits count real time. The request methods are virtual so tests can watch them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Mediation.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class AdsManager_Mediation : public engine::Behaviour {
 public:
  enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };
  // The values are ordinals, not megabytes: _1536MB is 3. The steps are uneven too, since 4 is
  // 2048 but 5 is 3072, so multiplying by 512 gives a wrong figure from _3072MB on. Map each
  // enumerator explicitly before comparing it with a memory size.
  enum class MemoryThreshold { _NoThreshold = 0, _512MB, _1024MB, _1536MB, _2048MB, _3072MB, _4096MB };
  // There is no 0 and no 4, so a zeroed value names no kind at all. A switch or a cast from an
  // integer has to allow for both gaps.
  enum class AdvertisementType { Interstitial = 1, Rewarded = 2, AppOpen = 3, SmallBanner = 5, LargeBanner = 6 };
  // Numbered differently from AdvertisementType: Rewarded is 4 here and 2 there, and 3 means
  // Interstitial here but AppOpen there. Convert by name; a cast between the two would pick the
  // wrong kind or none.
  enum class AdLoadPriority { AppOpen = 0, SmallBanner = 1, LargeBanner = 2, Interstitial = 3, Rewarded = 4 };
  enum class ANRSupervisorObservingANRState { Start = 0, Stop = 1 };
  enum class RequestStatus { None = 0, Sending, Loaded, Failed };
  enum class EventName {
    Ad_Initilization_Mediation = 0, Ad_SmallBanner_Mediation, Ad_LargeBanner_Mediation, Ad_Interstitial_Mediation,
    Ad_RewardedVideo_Mediation, Ad_AppOpen_Mediation
  };
  enum class ParameterKey { myParameter = 0, ECPM };
  enum class ParameterValue { AdRequestSend = 0, AdRequestSuccess, AdRequestFail, AdShow };
  enum class BannerType { SmallBannerType = 0, LargeBannerType = 1 };
  // The game-side set of positions, taken by ShowBanner. The banner methods beneath it take
  // engine::AdViewPosition, a separate type, so a position has to be translated on the way down.
  enum class BannerPosition {
    TopLeft = 0, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
  };

  using actionAfterAd = std::function<void(bool)>;
  using Action = std::function<void()>;

  // ---- advert objects of the table ----
  class AdvertisementGeneric {
   public:
    AdvertisementGeneric(std::string id, AdvertisementType type, bool loaded)
        : ID(std::move(id)), IsLoaded(loaded), AdType(type) {}
    // Virtual because the table owns its adverts through pointers to this base; erasing an entry
    // must run the derived destructor.
    virtual ~AdvertisementGeneric() = default;
    virtual void Loaded() = 0;
    virtual void ShowAd(const actionAfterAd& callback) = 0;
    // The same identifier is the key in AdvertisementData, so changing it here alone would leave
    // the entry under its old key. A map keeps one entry per key, so two kinds given the same
    // identifier would compete for one slot.
    std::string ID;
    bool IsLoaded;
    AdvertisementType AdType;
  };
  class InterstitialClass : public AdvertisementGeneric {
   public:
    using AdvertisementGeneric::AdvertisementGeneric;
    // Only raises the flag. No method body in these advert classes lowers it again, so a used
    // advert is not marked as spent by the object itself.
    void Loaded() override { IsLoaded = true; }
    void ShowAd(const actionAfterAd& callback) override;
  };
  class RewardedClass : public AdvertisementGeneric {
   public:
    using AdvertisementGeneric::AdvertisementGeneric;
    void Loaded() override { IsLoaded = true; }
    void ShowAd(const actionAfterAd& callback) override;
  };
  class AppOpenClass : public AdvertisementGeneric {
   public:
    using AdvertisementGeneric::AdvertisementGeneric;
    void Loaded() override { IsLoaded = true; }
    void ShowAd(const actionAfterAd& callback) override;
  };
  class BannerClass : public AdvertisementGeneric {
   public:
    using AdvertisementGeneric::AdvertisementGeneric;
    void Loaded() override { IsLoaded = true; }
    void ShowAd(const actionAfterAd& callback) override;
  };
  // Holders of a remote identifier list; nothing makes or reads them.
  struct ReceivedData {
    std::vector<std::string> IDs;
    std::string Details;
  };
  struct AdvertisementID {
    ReceivedData ReceiveData;
  };

  // The registered manager; looked up among the loaded objects (and kept across scene loads) when
  // none is registered. Reads like a reference: `if (Instance) Instance->ShowBanner(...)`.
  struct InstanceProperty {
    AdsManager_Mediation* get() const;
    // Runs the whole get() lookup on each test, so in a loop it is cheaper to keep the pointer.
    // Being explicit, it works in conditions but does not turn silently into a number.
    explicit operator bool() const { return get() != nullptr; }
    AdsManager_Mediation* operator->() const;
    // Goes through operator-> rather than get(), so both ways of reaching the manager treat an
    // absent one alike.
    AdsManager_Mediation& operator*() const { return *operator->(); }
    InstanceProperty& operator=(AdsManager_Mediation* manager);
  };
  // Has no data of its own; it is only the access syntax, and the registered manager is held in
  // _instance.
  static InstanceProperty Instance;
  static engine::Ref<AdsManager_Mediation> _instance;

  // ---- editor settings ----
  std::vector<std::string> BannerID, MRecID, InterstitialID, RewardedID, AppOpenID;
  bool isBanner = false, isMRec = false, isInterstitial = false, isRewarded = false, isAppOpen = false;
  bool isAutoInitilize = false;
  std::vector<int> adLoadPriority;  // AdLoadPriority values; others are skipped
  bool isAutoReload = false;
  bool isInterstitialReloadAfterShow = false, isRewardedReloadAfterShow = false, isAppOpenReloadAfterShow = false;
  bool isDebugLog = false;
  bool isBannerBG = false;
  bool isAdsAnalytics = false;
  bool isMemoryThreshold = false;
  // Each kind has its own floor, so low memory can rule out one and leave others. With these
  // defaults a reading of 320 in the same unit lies under the rewarded floor of 350 but above the
  // interstitial and app-open floors of 300.
  int NoInitilizationBelow = 200;
  int NoBannerBelow = 250;
  int NoInterstitialBelow = 300;
  int NoRewardedBelow = 350;
  int NoAppOpenBelow = 300;
  MemoryThreshold NoAdsBelowTotalRAM = MemoryThreshold::_1536MB;
  std::string interstitialAdIDRemoteValue = "interstitialAdIDRemoteValue";
  std::string rewardedAdIDRemoteValue = "rewardedAdIDRemoteValue";
  std::string appOpenAdIDRemoteValue = "appOpenAdIDRemoteValue";
  std::string smallBannerAdIDRemoteValue = "smallBannerAdIDRemoteValue";
  std::string largeBannerAdIDRemoteValue = "largeBannerAdIDRemoteValue";
  std::string ANRSupervisorRemoteValue = "Anr_Supervisor";
  bool isANRSupervisor = true;

  // ---- run-time state ----
  InitilizeStatus initilizeSDKStatus = InitilizeStatus::None;
  Action afterInitilizeSDKActionPerform;
  // One status per kind, apart from the SDK's own, so one kind can fail or still be starting while
  // another is ready.
  InitilizeStatus initilizeBannerStatus = InitilizeStatus::None, initilizeMRecStatus = InitilizeStatus::None,
                  initilizeInterstitialStatus = InitilizeStatus::None,
                  initilizeRewardedVideoStatus = InitilizeStatus::None,
                  initilizeAppOpenStatus = InitilizeStatus::None;
  // Unit identifier -> advert, in identifier order (the table's order).
  std::map<std::string, std::unique_ptr<AdvertisementGeneric>> AdvertisementData;
  // The first retry delay and the upper limit, in seconds. Doubling from 5 gives 10 and then 20;
  // the next step, 40, is already past 30.
  static constexpr float autoReloadAdTime = 5.0f;
  static constexpr float maxReloadAdTime = 30.0f;
  // Separate delays keep repeated failures of one kind from slowing the retries of the others.
  float interstitialAutoReloadTime = autoReloadAdTime, rewardedAutoReloadTime = autoReloadAdTime,
        appOpenAutoReloadTime = autoReloadAdTime;
  // Static because LoadMemoryInfo is static and has no object to store a reading in. The value is
  // as old as the last reading, so a fresh decision needs a fresh read.
  static int memoryAvailable;  // kB, the last value read
  const int memoryThreshHold = 400;
  bool IsAppOpenCanShow = true;
  // These are the switches; the strings below have nearly the same names, without the underscore.
  // Check which one is meant before using either.
  bool isAppOpen_OnAppStateChange = true, isAppOpenOrNative_OnAppStateChange = true;
  std::string isAppOpenOnAppStateChange = "isAppOpenOnAppStateChange",
              isAppOpenOrNativeOnAppStateChange = "isAppOpenOrNativeOnAppStateChange", DebugLog = "DebugLog",
              isSmallBannerLoad = "isSmallBannerLoad", isLargeBannerLoad = "isLargeBannerLoad",
              isNativeOverlayLoad = "isNativeOverlayLoad", isInterstitialLoad = "isInterstitialLoad",
              isRewardedLoad = "isRewardedLoad", isAppOpenLoad = "isAppOpenLoad";
  bool isANRSupervisorInitilized = false, isANRHandlerStarted = false;
  std::string ANRSupervisorClass;

  // Full-screen results.
  actionAfterAd interstitialActionAfterAd, rewardedActionAfterAd, appOpenActionAfterAd;

  // Banners.
  bool isBannerShowing = false, isMRecShowing = false;
  bool smallBannerShowingResultBeforeAction = false, MRecBannerShowingResultBeforeAction = false;
  engine::AdViewPosition lastBannerPosition = engine::AdViewPosition::TopLeft;
  engine::AdViewPosition lastMRecPosition = engine::AdViewPosition::TopLeft;
  Action afterInitilizeBannerActionPerform, afterInitilizeMRecActionPerform;
  // Each trio of position, minimum anchor and maximum anchor matches the arguments of
  // SetRectTransformPosition. The background and its text have separate trios, for both the small
  // banner and the medium rectangle.
  engine::Vector3 bannerBGAnchorPosition{0, 0, 0};
  engine::Vector2 bannerBGMinAnchor{0, 0}, bannerBGMaxAnchor{0, 0};
  engine::Vector3 bannerBGTxtAnchorPosition{0, 0, 0};
  engine::Vector2 bannerBGTxtMinAnchor{0, 0}, bannerBGTxtMaxAnchor{0, 0};
  engine::Vector3 MRecBGAnchorPosition{0, 0, 0};
  engine::Vector2 MRecBGMinAnchor{0, 0}, MRecBGMaxAnchor{0, 0};
  engine::Vector3 MRecBGTxtAnchorPosition{0, 0, 0};
  engine::Vector2 MRecBGTxtMinAnchor{0, 0}, MRecBGTxtMaxAnchor{0, 0};
  engine::Ref<engine::RectTransform> BannerBGRef, BannerBGTxtRef, MRecBGRef, MRecBGTxtRef;

  // ---- frame calls ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Unlike Awake, Start and OnDestroy, this and the focus call are not marked override, so the
  // compiler will not report a signature that drifts from what the engine expects.
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);

  // ---- start-up and gates ----
  void InitilizeSDK() { InitilizeSDK(nullptr); }
  // The overload without arguments passes nullptr, which becomes an empty function. Calling an
  // empty std::function throws, so the action has to be tested before it is run.
  void InitilizeSDK(Action afterInitilize);
  bool IsInternetConnection() const;
  bool IsLowTotalRAM();
  bool IsLowMemory(int threshold);
  static bool LoadMemoryInfo();
  void ShowDebugLog(const std::string& text) const;

  // ---- loads ----
  void LoadInitialAds();
  void LoadAd(AdvertisementType kind);
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadAppOpenAd();
  void InitializeInterstitialAds(Action after);
  void InitializeRewardedAds(Action after);
  void InitializeAppOpenAds(Action after);
  void LoadInterstitialGeneral(const std::string& id, AdvertisementType kind);
  void LoadRewardedGeneral(const std::string& id, AdvertisementType kind);
  void LoadAppOpenGeneral(const std::string& id, AdvertisementType kind);
  // Passing true makes this more than a question, since it may also start a load. Pass false where
  // a plain check is wanted, such as one repeated every frame.
  bool IsInterstitialLoaded(bool loadIfNotLoaded);
  bool IsRewardedLoaded(bool loadIfNotLoaded);
  bool IsAppOpenAdLoaded(bool loadIfNotLoaded);
  // The action is taken by value because it runs after the caller has gone on; a reference could
  // outlive the caller's object.
  engine::Sequence ActionPerformIenumerator(Action action, float delay);
  void ActionsPerformWithDelay(Action action, float delay);
  void OnAppStateChanged();

  // ---- remote configuration, analytics, supervisor (no caller in the game) ----
  void RemoteConfigSuccessTrigger();
  void CheckNewIDReceivedFromRemote();
  void AddNewAdID(const std::string& adType, const std::vector<std::string>& data);
  void SetNewAdIDsFromRemoteConfig(const std::string& adType, const std::vector<std::string>& newAdID);
  // This and the other empty bodies in this section accept calls and do nothing, so no setting,
  // event or revenue figure passed to them goes anywhere.
  void UpdateRemote_OnAppStateChange() {}
  void CheckMemoryThreshold() {}
  void CheckDebugLog() {}
  void AddRemoteValueToRemoteConfig() {}
  // The int and double overloads differ only in the last argument. A float picks double by
  // promotion, while a long is ambiguous and needs a cast.
  void SendAnalytics(EventName, ParameterKey, ParameterValue, int) {}
  void SendAnalytics(EventName, ParameterKey, ParameterValue, double) {}
  void OnAdRevenuePaidEvent(const std::string&, const engine::AdInfo&) {}
  void CheckANRSupervisor();
  void ANRSupervisorObservation(ANRSupervisorObservingANRState state);
  void ANRHandlerThreadStart() {}
  void ShowMediationDebugger();

  // ---- full-screen adverts ----
  virtual void ShowInterstitial(float afterAdTimeScale, const actionAfterAd& actionAfterAd);
  // In the definition the parameter hides the callback type of the same name, so a local of that
  // type must be written AdsManager_Mediation::actionAfterAd.
  virtual void ShowRewardedAd(const actionAfterAd& actionAfterAd);
  virtual void ShowAppOpenAd(const actionAfterAd& actionAfterAd);
  // The three Internal methods take no callback, so the one to be told of the result must be in
  // its pending field before they run.
  void ShowInterstitialInternal();
  void ShowRewardedInternal();
  void ShowAppOpenInternal();
  void GetReward();

  // ---- banners ----
  virtual void ShowBanner(BannerType banner, BannerPosition pos);
  virtual void HideBanner(BannerType bannerType);
  void HideBanners();
  void ShowSmallBanner(engine::AdViewPosition pos);
  void ShowLargeBanner(engine::AdViewPosition pos);
  void HideSmallBanner(bool isFromFocus);
  void HideLargeBanner(bool isFromFocus);
  void InitializeBannerAds(engine::AdViewPosition pos, Action afterInitilize);
  void InitializeMRecAds(engine::AdViewPosition pos, Action afterInitilize);
  void LoadBannerGeneral(const std::string& id, AdvertisementType kind);
  void LoadMRecGeneral(const std::string& id, AdvertisementType kind);
  void ShowBannerInternal(engine::AdViewPosition pos);
  void ShowMRecInternal(engine::AdViewPosition pos);
  bool IsBannerShowing(BannerType banner) const;
  // Not const, unlike IsBannerShowing, because with loadIfNotLoaded set it may begin a load.
  bool IsBannerLoaded(BannerType banner, bool loadIfNotLoaded);
  void SaveLastBannerStatus();
  void LoadLastBannerStatus();
  void ShowBannerBG(engine::AdViewPosition pos);
  void HideBannerBG();
  void ShowMRecBG(engine::AdViewPosition pos);
  void HideMRecBG();
  engine::RectTransform* GetBannerBG();
  engine::RectTransform* GetBannerBGTxt();
  engine::RectTransform* GetMRecBG();
  engine::RectTransform* GetMRecBGTxt();
  static void SetRectTransformPosition(engine::RectTransform* rect, const engine::Vector3& position,
                                       const engine::Vector2& minAnchor, const engine::Vector2& maxAnchor);
  void TestMRecBG(int value);

  static std::string AdvertisementTypeName(AdvertisementType type);

 private:
  struct FullScreen;  // the per-kind fields and SDK calls of one full-screen kind
  // Returns by value, so a change reaches the manager's own fields only if FullScreen refers to
  // them instead of copying them. It is meant for Interstitial, Rewarded and AppOpen; the two
  // banner kinds have their own load and show methods.
  FullScreen Kind(AdvertisementType kind);
  void LoadFullScreen(AdvertisementType kind);
  void InitializeFullScreen(AdvertisementType kind, Action after);
  void LoadFullScreenGeneral(const std::string& id, AdvertisementType kind);
  bool IsFullScreenLoaded(AdvertisementType kind, bool loadIfNotLoaded);
  void ShowFullScreenInternal(AdvertisementType kind);
  void ShowFullScreen(AdvertisementType kind, const actionAfterAd& callback);
  void OnFullScreenLoaded(AdvertisementType kind, const std::string& id);
  void OnFullScreenLoadFailed(AdvertisementType kind, const std::string& id, const engine::AdError& error);
  void OnFullScreenDisplayed(AdvertisementType kind, const std::string& id);
  void OnFullScreenDisplayFailed(AdvertisementType kind, const std::string& id, const engine::AdError& error);
  void OnFullScreenHidden(AdvertisementType kind, const std::string& id);
  // Erasing a table entry destroys the advert and its ID string. An identifier passed by reference
  // from that advert would dangle, so deferred work must keep its own copy.
  void RemoveLater(const std::string& id);
  void ReloadLater(AdvertisementType kind, const std::string& id, bool matched, bool afterHidden);
  // Takes the field by non-const reference so that it can be emptied as well as called. A callback
  // may ask for another advert and fill the same field, so emptying it after the call would lose
  // the new request.
  void CallPending(actionAfterAd& pending, bool result);
  bool BannerGates();
  void OnBannerLoaded(AdvertisementType kind, const std::string& id);
  void OnBannerLoadFailed(AdvertisementType kind, const std::string& id, const engine::AdError& error);
  // The cache is a non-const reference so that a found object can be kept in the caller's field,
  // such as BannerBGRef, and the scene search need not be repeated.
  engine::RectTransform* FindBG(engine::Ref<engine::RectTransform>& cache, const char* name, bool text);
};

}  // namespace game
