#pragma once
// The ad-mediation SDK, simulated: no network is reached. Requests are answered by events that a
// per-frame pump delivers on the main thread (the world's after-update phase), on real time:
//   initialise            -> initialised (success while the device is online), next pump
//   load a unit           -> loaded, or load failed (NoFill / NoNetwork), kLoadSeconds later
//   show a full-screen ad -> displayed next pump, then by the kind's outcome:
//                              completed: (rewarded: reward received) and hidden, kAdSeconds later
//                              skipped:   hidden, kSkipSeconds later, no reward
//                              failed:    display failed in place of displayed
//                            (a unit not loaded, or another advert on screen: display failed; the
//                            advert already on screen asked for again: nothing)
//   create a banner/MRec  -> loaded or load failed like a load; show/hide/move are immediate
// Whether a kind fills and how its adverts end are device settings (SetFill, SetOutcome); by
// default nothing fills. Handlers are held per listener object and skipped once it is destroyed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Object.h"

namespace engine {

enum class AdFormat : int { Interstitial = 0, Rewarded, AppOpen, Banner, MRec };
inline constexpr int kAdFormatCount = 5;
// "interstitial", "rewarded", "appOpen", "banner", "mrec"; -1 from a name off the list.
std::string AdFormatName(AdFormat format);
int AdFormatFromName(const std::string& name);

enum class AdOutcome : int { Completed = 0, Skipped, Failed };
// "completed", "skipped", "failed"; -1 from a name off the list.
std::string AdOutcomeName(AdOutcome outcome);
int AdOutcomeFromName(const std::string& name);

enum class AdErrorCode : int { NoFill = 204, NoNetwork = -1009, AdNotReady = -24, DisplayFailed = -23 };
std::string AdErrorCodeName(AdErrorCode code);

// Screen places of banners and medium rectangles.
enum class AdViewPosition : int {
  TopLeft = 0, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};
std::string AdViewPositionName(AdViewPosition position);

struct AdInfo {
  std::string adUnitIdentifier;
  AdFormat format = AdFormat::Interstitial;
  double revenue = 0;
};
struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};
struct AdReward {
  std::string label;
  int amount = 0;
};
struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

// One event: handlers by listener, called inside the callback guard in subscription order.
template <class... A>
class AdEvent {
 public:
  using Handler = std::function<void(const A&...)>;
  void Subscribe(Object* owner, Handler handler) { entries_.push_back({Ref<Object>(owner), std::move(handler)}); }
  void UnsubscribeAll(const Object* owner);
  void Raise(const char* name, const A&... args);
  void Clear() { entries_.clear(); }
  std::size_t listeners() const;

 private:
  struct Entry {
    Ref<Object> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

// The events of one advert kind (the banner kinds raise no display events).
struct AdFormatEvents {
  AdEvent<std::string, AdInfo> loaded;
  AdEvent<std::string, AdError> loadFailed;
  AdEvent<std::string, AdInfo> displayed;
  AdEvent<std::string, AdError, AdInfo> displayFailed;
  AdEvent<std::string, AdInfo> hidden;
  AdEvent<std::string, AdInfo> clicked;
  AdEvent<std::string, AdInfo> revenuePaid;
  AdEvent<std::string, AdReward, AdInfo> rewardReceived;
};

// What is on screen now, for the window to draw.
struct ShownAdvert {
  AdFormat format;
  std::string unit;
  AdViewPosition position;  // banners; Centered for full-screen adverts
};

class Mediation {
 public:
  static constexpr float kLoadSeconds = 0.5f;
  static constexpr float kAdSeconds = 2.0f;
  static constexpr float kSkipSeconds = 1.0f;
  static constexpr double kRevenue = 0.002;

  // ---- events ----
  static AdEvent<SdkConfiguration>& OnSdkInitialized();
  static AdFormatEvents& Events(AdFormat format);
  // Drops every handler of `owner` (of every event).
  static void UnsubscribeAll(const Object* owner);

  // ---- requests ----
  static void Initialize();
  static bool IsInitialized();
  static void SetExtraParameter(const std::string& key, const std::string& value);
  static std::string ExtraParameter(const std::string& key);  // empty when never set

  static void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
  static void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
  static void LoadAppOpenAd(const std::string& unit) { Load(AdFormat::AppOpen, unit); }
  static void ShowInterstitial(const std::string& unit) { Show(AdFormat::Interstitial, unit); }
  static void ShowRewardedAd(const std::string& unit) { Show(AdFormat::Rewarded, unit); }
  static void ShowAppOpenAd(const std::string& unit) { Show(AdFormat::AppOpen, unit); }
  static bool IsReady(AdFormat format, const std::string& unit);

  // Banners (AdFormat::Banner) and medium rectangles (AdFormat::MRec): created hidden, loaded at
  // once.
  static void CreateBanner(AdFormat format, const std::string& unit, AdViewPosition position);
  static void SetBannerWidth(const std::string& unit, float width);
  static void SetBannerBackgroundColor(const std::string& unit, const Color& color);
  static void UpdatePosition(AdFormat format, const std::string& unit, AdViewPosition position);
  static void ShowView(AdFormat format, const std::string& unit);
  static void HideView(AdFormat format, const std::string& unit);
  static void DestroyView(AdFormat format, const std::string& unit);

  static void ShowMediationDebugger();

  // ---- the simulation's settings (device settings) ----
  static void SetFill(AdFormat format, bool fills);
  static bool fill(AdFormat format);
  static void SetOutcome(AdFormat format, AdOutcome outcome);
  static AdOutcome outcome(AdFormat format);
  // A tap on what is on screen of that kind (clicked event on the next pump); false when none is.
  static bool Click(AdFormat format);

  // ---- what the SDK holds, for the window and for tests ----
  static std::vector<ShownAdvert> Shown();
  struct View {
    AdViewPosition position = AdViewPosition::TopLeft;
    bool visible = false;
    bool loaded = false;
    float width = 0;
    Color background{0, 0, 0, 1};
  };
  // The banner or medium rectangle of `unit`; null when none was created (or it was destroyed).
  static const View* FindView(AdFormat format, const std::string& unit);
  // Every request made, one line each ("load interstitial u1", "show mrec u2", ...), oldest first.
  static const std::vector<std::string>& requests();

  // Delivers the events that are due. The world's pump calls it once a frame.
  static void Pump();
  static void Reset();

 private:
  static void Load(AdFormat format, const std::string& unit);
  static void Show(AdFormat format, const std::string& unit);
};

template <class... A>
void AdEvent<A...>::UnsubscribeAll(const Object* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return e.owner.raw() == owner || !e.owner; });
}

template <class... A>
void AdEvent<A...>::Raise(const char* name, const A&... args) {
  // A handler may subscribe or drop handlers: walk a copy.
  const std::vector<Entry> now = entries_;
  for (const Entry& e : now) {
    if (Object* owner = e.owner.get()) Guarded(owner, name, [&] { e.handler(args...); });
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

template <class... A>
std::size_t AdEvent<A...>::listeners() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.owner ? 1 : 0;
  return n;
}

}  // namespace engine
