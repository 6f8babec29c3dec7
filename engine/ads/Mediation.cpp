/*
 * Simulates an ad SDK by keeping adverts, settings and listeners in one process-wide State and
 * answering requests through a queue of timed closures. A request writes its line to the log,
 * changes what can change at once and queues its events with a due time; Pump later runs those
 * that have come due, and they update the state and raise the events. Full-screen units go from
 * loaded to on screen to hidden, one at a time, while banner and mrec views live in maps keyed by
 * unit. Nothing is delivered between pumps, so a caller never gets its answer inside its own
 * request.
 */
#include "engine/ads/Mediation.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Indexed by the enum's value, as the two tables below are, so the order must follow the
// declaration in the header: MRec is 4 and finds "mrec". The FromName functions turn the same
// tables round.
constexpr std::array<const char*, kAdFormatCount> kFormatNames = {"interstitial", "rewarded", "appOpen", "banner",
                                                                  "mrec"};
constexpr std::array<const char*, 3> kOutcomeNames = {"completed", "skipped", "failed"};
constexpr std::array<const char*, 9> kPositionNames = {"TopLeft",    "TopCenter",  "TopRight",
                                                       "Centered",   "CenterLeft", "CenterRight",
                                                       "BottomLeft", "BottomCenter", "BottomRight"};

// An event waiting for delivery. The queue isn't kept sorted; due and seq together give the order
// when Pump picks.
struct Pending {
  double due;
  // Taken from State::seq, which rises by one per event. It settles ties in due time and tells
  // Pump which events were queued after it began.
  long long seq;
  std::function<void()> fire;
};

struct OnScreen {
  AdFormat format;
  std::string unit;
};

// Everything the simulation remembers. The empty braces matter: fill starts false and outcome
// starts at value 0, which is Completed.
struct State {
  AdEvent<SdkConfiguration> initialized;
  std::array<AdFormatEvents, kAdFormatCount> events;
  bool sdkInitialized = false;
  std::map<std::string, std::string> extras;
  std::array<bool, kAdFormatCount> fill{};
  std::array<AdOutcome, kAdFormatCount> outcome{};
  std::array<std::map<std::string, bool>, kAdFormatCount> ready;  // full-screen units loaded
  std::array<std::map<std::string, Mediation::View>, kAdFormatCount> views;
  std::optional<OnScreen> screen;  // the full-screen advert playing
  std::vector<Pending> queue;
  long long seq = 0;
  std::vector<std::string> requests;
};

// Built on first use and never moved. Reset assigns over it in place, so a reference to one of its
// event sets, as the queued closures hold, stays valid.
State& S() {
  static State s;
  return s;
}

std::size_t Index(AdFormat f) { return static_cast<std::size_t>(f); }

double Now() { return static_cast<double>(Time::realtimeSinceStartup); }

bool Online() { return Device::internetReachability() != NetworkReachability::NotReachable; }

// The world's per-frame delivery of due events.
class MediationPump : public System {
 public:
  void AfterUpdate() override { Mediation::Pump(); }
};

// Queues an event to run at least this many seconds from now. Zero still means a later Pump, never
// this call. With no current world the event is queued all the same and waits until something
// calls Pump.
void After(double seconds, std::function<void()> fire) {
  if (World* w = World::Current()) w->GetSystem<MediationPump>();
  State& s = S();
  s.queue.push_back({Now() + seconds, s.seq++, std::move(fire)});
}

void Record(const std::string& line) { S().requests.push_back(line); }

AdInfo Info(AdFormat f, const std::string& unit) { return AdInfo{unit, f, Mediation::kRevenue}; }

// Shared ending of full-screen loads and view creation. Connection and fill are read when the
// answer falls due, not when it is asked for, so a change made within the half second counts.
// Being offline is tested first and hides a missing fill.
void Answer(AdFormat f, const std::string& unit, std::function<void()> onLoaded) {
  After(Mediation::kLoadSeconds, [f, unit, onLoaded = std::move(onLoaded)] {
    AdFormatEvents& ev = S().events[Index(f)];
    if (!Online()) {
      ev.loadFailed.Raise("OnAdLoadFailed", unit, AdError{AdErrorCode::NoNetwork, "no connection"});
    } else if (!S().fill[Index(f)]) {
      ev.loadFailed.Raise("OnAdLoadFailed", unit, AdError{AdErrorCode::NoFill, "no fill"});
    } else {
      // Marks the unit loaded before the event goes out, so a loaded handler that asks IsReady or
      // shows the advert straight away finds it ready.
      onLoaded();
      ev.loaded.Raise("OnAdLoaded", unit, Info(f, unit));
    }
  });
}

// Parts the two families: views are created, moved and hidden, the other formats are loaded and
// shown. The view requests return on a full-screen format before logging anything.
bool IsView(AdFormat f) { return f == AdFormat::Banner || f == AdFormat::MRec; }

}  // namespace

std::string AdFormatName(AdFormat format) {
  // A negative value turns into a huge index and fails the range test as well, so -1 comes out as
  // the text "-1" instead of reading outside the table.
  const auto n = Index(format);
  return n < kFormatNames.size() ? kFormatNames[n] : std::to_string(static_cast<int>(format));
}

int AdFormatFromName(const std::string& name) {
  for (std::size_t i = 0; i < kFormatNames.size(); ++i)
    if (name == kFormatNames[i]) return static_cast<int>(i);
  return -1;
}

std::string AdOutcomeName(AdOutcome outcome) {
  const auto n = static_cast<std::size_t>(outcome);
  return n < kOutcomeNames.size() ? kOutcomeNames[n] : std::to_string(static_cast<int>(outcome));
}

int AdOutcomeFromName(const std::string& name) {
  for (std::size_t i = 0; i < kOutcomeNames.size(); ++i)
    if (name == kOutcomeNames[i]) return static_cast<int>(i);
  return -1;
}

std::string AdErrorCodeName(AdErrorCode code) {
  // A switch and not a table, because the codes are scattered (204, -1009, -24, -23). A code off
  // the list comes out as its number.
  switch (code) {
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NoNetwork: return "NoNetwork";
    case AdErrorCode::AdNotReady: return "AdNotReady";
    case AdErrorCode::DisplayFailed: return "DisplayFailed";
  }
  return std::to_string(static_cast<int>(code));
}

std::string AdViewPositionName(AdViewPosition position) {
  const auto n = static_cast<std::size_t>(position);
  return n < kPositionNames.size() ? kPositionNames[n] : std::to_string(static_cast<int>(position));
}

KESTREL_STATICS(Mediation) { Mediation::Reset(); }

AdEvent<SdkConfiguration>& Mediation::OnSdkInitialized() { return S().initialized; }

// Unlike plain indexing, at() throws std::out_of_range for a value outside the enum.
AdFormatEvents& Mediation::Events(AdFormat format) { return S().events.at(Index(format)); }

// Events already queued still fire, but no longer find this owner's handlers. A Raise under way
// walks its own copy, so it can still call a handler dropped here.
void Mediation::UnsubscribeAll(const Object* owner) {
  State& s = S();
  s.initialized.UnsubscribeAll(owner);
  for (AdFormatEvents& e : s.events) {
    e.loaded.UnsubscribeAll(owner);
    e.loadFailed.UnsubscribeAll(owner);
    e.displayed.UnsubscribeAll(owner);
    e.displayFailed.UnsubscribeAll(owner);
    e.hidden.UnsubscribeAll(owner);
    e.clicked.UnsubscribeAll(owner);
    e.revenuePaid.UnsubscribeAll(owner);
    e.rewardReceived.UnsubscribeAll(owner);
  }
}

// Success is decided at delivery. The event is raised offline too, carrying false, and a failed
// attempt doesn't undo an earlier success.
void Mediation::Initialize() {
  Record("initialize");
  After(0, [] {
    const bool ok = Online();
    if (ok) S().sdkInitialized = true;
    S().initialized.Raise("OnSdkInitialized", SdkConfiguration{ok});
  });
}

bool Mediation::IsInitialized() { return S().sdkInitialized; }

void Mediation::SetExtraParameter(const std::string& key, const std::string& value) {
  Record("extra " + key + "=" + value);
  S().extras[key] = value;
}

std::string Mediation::ExtraParameter(const std::string& key) {
  auto it = S().extras.find(key);
  return it == S().extras.end() ? std::string() : it->second;
}

// The unit becomes ready only when the answer arrives. A failed load leaves the flag as it was, so
// a unit loaded earlier stays ready.
void Mediation::Load(AdFormat format, const std::string& unit) {
  Record("load " + AdFormatName(format) + " " + unit);
  Answer(format, unit, [format, unit] { S().ready[Index(format)][unit] = true; });
}

bool Mediation::IsReady(AdFormat format, const std::string& unit) {
  const auto& ready = S().ready.at(Index(format));
  auto it = ready.find(unit);
  return it != ready.end() && it->second;
}

// Settles at once whether the advert plays, then queues its events. A completed rewarded advert
// shown at 10 s is displayed on the next pump, then rewarded and hidden at 12 s; a skipped one is
// hidden at 11 s with no reward.
void Mediation::Show(AdFormat format, const std::string& unit) {
  Record("show " + AdFormatName(format) + " " + unit);
  State& s = S();
  AdFormatEvents& ev = s.events[Index(format)];
  const AdInfo info = Info(format, unit);
  // Read at the request, so changing the outcome while the advert plays has no effect on it.
  const AdOutcome how = s.outcome[Index(format)];
  // A second request for the advert on screen changes nothing.
  if (s.screen && s.screen->format == format && s.screen->unit == unit) return;
  if (!IsReady(format, unit) || s.screen || how == AdOutcome::Failed) {
    // Must come before the flag is cleared below: IsReady is asked again here, and a cleared flag
    // would turn DisplayFailed into AdNotReady.
    const AdError error = !IsReady(format, unit) || s.screen
                              ? AdError{AdErrorCode::AdNotReady, "nothing loaded for this unit"}
                              : AdError{AdErrorCode::DisplayFailed, "the advert could not be displayed"};
    // A refused show uses up the unit too; it has to be loaded again before the next try.
    s.ready[Index(format)][unit] = false;
    After(0, [&ev, unit, error, info] { ev.displayFailed.Raise("OnAdDisplayFailed", unit, error, info); });
    return;
  }
  s.ready[Index(format)][unit] = false;  // a loaded advert plays once
  s.screen = OnScreen{format, unit};
  After(0, [&ev, unit, info] {
    ev.displayed.Raise("OnAdDisplayed", unit, info);
    ev.revenuePaid.Raise("OnAdRevenuePaid", unit, info);
  });
  const bool completes = how == AdOutcome::Completed;
  After(completes ? kAdSeconds : kSkipSeconds, [&ev, format, unit, info, completes] {
    if (completes && format == AdFormat::Rewarded)
      ev.rewardReceived.Raise("OnAdReceivedReward", unit, AdReward{"reward", 1}, info);
    // Freed before hidden is raised, so a hidden handler can show the next advert without being
    // refused because this one still holds the screen.
    S().screen.reset();
    ev.hidden.Raise("OnAdHidden", unit, info);
  });
}

void Mediation::CreateBanner(AdFormat format, const std::string& unit, AdViewPosition position) {
  if (!IsView(format)) return;
  Record("create " + AdFormatName(format) + " " + unit + " " + AdViewPositionName(position));
  // Creating a unit that already exists reuses its entry: position, visible and loaded start
  // afresh, while width and background keep their values.
  View& v = S().views[Index(format)][unit];
  v.position = position;
  v.visible = false;
  v.loaded = false;
  Answer(format, unit, [format, unit] {
    auto& views = S().views[Index(format)];
    // Looked up again by name because the view may have been destroyed while the load was pending;
    // a lookup that finds nothing doesn't bring it back.
    if (auto it = views.find(unit); it != views.end()) it->second.loaded = true;
  });
}

// Applies to the Banner format only and, like the background colour, leaves no line in the request
// log. An unknown unit is ignored.
void Mediation::SetBannerWidth(const std::string& unit, float width) {
  auto& views = S().views[Index(AdFormat::Banner)];
  if (auto it = views.find(unit); it != views.end()) it->second.width = width;
}

void Mediation::SetBannerBackgroundColor(const std::string& unit, const Color& color) {
  auto& views = S().views[Index(AdFormat::Banner)];
  if (auto it = views.find(unit); it != views.end()) it->second.background = color;
}

void Mediation::UpdatePosition(AdFormat format, const std::string& unit, AdViewPosition position) {
  if (!IsView(format)) return;
  Record("move " + AdFormatName(format) + " " + unit + " " + AdViewPositionName(position));
  auto& views = S().views[Index(format)];
  if (auto it = views.find(unit); it != views.end()) it->second.position = position;
}

// May come before the load is answered: the view then appears in Shown as soon as it is loaded.
// The request is logged even when the unit doesn't exist.
void Mediation::ShowView(AdFormat format, const std::string& unit) {
  if (!IsView(format)) return;
  Record("show " + AdFormatName(format) + " " + unit);
  auto& views = S().views[Index(format)];
  if (auto it = views.find(unit); it != views.end()) it->second.visible = true;
}

void Mediation::HideView(AdFormat format, const std::string& unit) {
  if (!IsView(format)) return;
  Record("hide " + AdFormatName(format) + " " + unit);
  auto& views = S().views[Index(format)];
  if (auto it = views.find(unit); it != views.end()) it->second.visible = false;
}

void Mediation::DestroyView(AdFormat format, const std::string& unit) {
  if (!IsView(format)) return;
  Record("destroy " + AdFormatName(format) + " " + unit);
  S().views[Index(format)].erase(unit);
}

void Mediation::ShowMediationDebugger() {
  Record("debugger");
  Log::Info("Mediation debugger: " + std::string(S().sdkInitialized ? "initialised" : "not initialised"));
}

void Mediation::SetFill(AdFormat format, bool fills) { S().fill.at(Index(format)) = fills; }
bool Mediation::fill(AdFormat format) { return S().fill.at(Index(format)); }
void Mediation::SetOutcome(AdFormat format, AdOutcome outcome) { S().outcome.at(Index(format)) = outcome; }
AdOutcome Mediation::outcome(AdFormat format) { return S().outcome.at(Index(format)); }

// For views the tap goes to the first unit in name order that is both visible and loaded: with "a"
// hidden and "b" and "c" showing, "b" gets it.
bool Mediation::Click(AdFormat format) {
  State& s = S();
  std::string unit;
  if (IsView(format)) {
    for (const auto& [id, v] : s.views[Index(format)]) {
      if (v.visible && v.loaded) {
        unit = id;
        break;
      }
    }
  } else if (s.screen && s.screen->format == format) {
    unit = s.screen->unit;
  }
  if (unit.empty()) return false;
  AdFormatEvents& ev = s.events[Index(format)];
  const AdInfo info = Info(format, unit);
  After(0, [&ev, unit, info] { ev.clicked.Raise("OnAdClicked", unit, info); });
  return true;
}

std::vector<ShownAdvert> Mediation::Shown() {
  std::vector<ShownAdvert> out;
  const State& s = S();
  for (AdFormat f : {AdFormat::Banner, AdFormat::MRec}) {
    for (const auto& [id, v] : s.views[Index(f)])
      if (v.visible && v.loaded) out.push_back({f, id, v.position});
  }
  // The full-screen advert comes last in the list, after the views. It is listed from the moment
  // Show accepts it, before its displayed event.
  if (s.screen) out.push_back({s.screen->format, s.screen->unit, AdViewPosition::Centered});
  return out;
}

// The pointer leads into the map itself. It survives other units coming and going, but not
// DestroyView of this unit or Reset.
const Mediation::View* Mediation::FindView(AdFormat format, const std::string& unit) {
  const auto& views = S().views.at(Index(format));
  auto it = views.find(unit);
  return it == views.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Mediation::requests() { return S().requests; }

// Picks the earliest due event again on each round, since a handler may have changed the queue.
// With events due at 5.0 (seq 3), 4.5 (seq 4) and 5.0 (seq 2), a pump at 5.0 runs seq 4, 2, 3.
// After a long frame the events still come in due order, displayed before hidden.
void Mediation::Pump() {
  State& s = S();
  // What the handlers ask for now waits for a later pump.
  const long long before = s.seq;
  const double now = Now();
  for (;;) {
    auto next = s.queue.end();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
      if (it->seq >= before || it->due > now + 1e-9) continue;
      if (next == s.queue.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)) next = it;
    }
    if (next == s.queue.end()) return;
    // Taken out and erased before the call, because the handler may add to the queue and
    // invalidate the iterator. It also keeps a nested Pump from delivering the same event twice.
    std::function<void()> fire = std::move(next->fire);
    s.queue.erase(next);
    fire();
  }
}

// Drops subscriptions, device settings, pending events and the request log together, so listeners
// have to subscribe again afterwards.
void Mediation::Reset() {
  State& s = S();
  s = State{};
}

}  // namespace engine
