/*
 * Turns text and JSON descriptions of a device into optional facts, and later pushes those facts
 * into the engine's global device, screen and advert state. ReadDeviceJson hands the keys of an
 * object to the small readers, and the command line calls some of the same readers directly, so
 * both routes share limits and error wording. Reading writes only to the caller's output
 * arguments; the engine changes when ApplyDeviceSettings runs. Failure travels in the returned
 * string, and empty means success.
 */
#include "app/DeviceSettings.h"

#include <charconv>

#include "engine/ads/Mediation.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"

namespace app {
namespace {

// 1073741824 fits a 32-bit int, so the narrowing cast in ReadTotalMemory cannot change an accepted
// value.
constexpr long long kMaxMemoryMB = 1 << 30;
constexpr int kMaxScreenSide = 16384;

bool ReadSide(const char* first, const char* last, int& side) {
  auto [end, ec] = std::from_chars(first, last, side);
  // The number must fill the whole range: "1920abc" parses as 1920 but stops at the 'a' and is
  // refused. A refused number such as 0 or 20000 has already been written to `side` by then.
  return ec == std::errc() && end == last && first != last && side >= 1 && side <= kMaxScreenSide;
}

// A value for every kind, or an object of kinds; each value read by `one`.
template <class T, class F>
std::string ReadPerKind(const nlohmann::json& v, std::array<std::optional<T>, 5>& out, F one) {
  if (!v.is_object()) {
    T value{};
    if (std::string error = one(v, value); !error.empty()) return error;
    // A bare value stands for all five kinds, so `true` sets every slot.
    out.fill(value);
    return "";
  }
  // Without this an empty object would skip the loop and count as success while setting nothing.
  if (v.empty()) return "expected a value or an object of advert kinds";
  for (auto it = v.begin(); it != v.end(); ++it) {
    const int kind = engine::AdFormatFromName(it.key());
    if (kind < 0) return "\"" + it.key() + "\" is not an advert kind (interstitial, rewarded, appOpen, banner, mrec)";
    T value{};
    if (std::string error = one(it.value(), value); !error.empty()) return it.key() + ": " + error;
    // The slot index is the engine's AdFormat number, which ApplyDeviceSettings casts back. Kinds
    // not named keep what `out` held, and entries read before a faulty one stay written.
    out[static_cast<std::size_t>(kind)] = value;
  }
  return "";
}

std::string ReadFill(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return "expected true or false";
  out = v.get<bool>();
  return "";
}

std::string ReadOutcome(const nlohmann::json& v, int& out) {
  // A value that is not a string becomes -1 as well, so it shares the error of an unknown name.
  const int n = v.is_string() ? engine::AdOutcomeFromName(v.get<std::string>()) : -1;
  if (n < 0) return "expected \"completed\", \"skipped\" or \"failed\"";
  out = n;
  return "";
}

}  // namespace

std::string ReadLanguage(const std::string& name, DeviceSettings& out) {
  int n = engine::SystemLanguageFromName(name);
  if (n < 0) return "\"" + name + "\" is not a language (English, French, German, ...)";
  out.language = n;
  return "";
}

std::string ReadTotalMemory(long long megabytes, DeviceSettings& out) {
  if (megabytes < 1 || megabytes > kMaxMemoryMB) return "megabytes must be 1 to " + std::to_string(kMaxMemoryMB);
  out.totalMemoryMB = static_cast<int>(megabytes);
  return "";
}

std::string ReadSize(const std::string& size, int& width, int& height) {
  const size_t x = size.find('x');
  // Splits at the first 'x'. In "1920x1080x2" the second part is "1080x2", which ReadSide refuses
  // because it stops at the second 'x'.
  if (x == std::string::npos || !ReadSide(size.data(), size.data() + x, width) ||
      !ReadSide(size.data() + x + 1, size.data() + size.size(), height))
    return "expected WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxScreenSide) + "), got \"" + size + "\"";
  return "";
}

std::string ReadScreen(const std::string& size, DeviceSettings& out) {
  // Locals keep `out` unchanged on failure: "800x0" leaves 800 in `w` before the height is
  // refused.
  int w = 0, h = 0;
  if (std::string error = ReadSize(size, w, h); !error.empty()) return error;
  out.screenWidth = w;
  out.screenHeight = h;
  return "";
}

std::string ReadDeviceJson(const nlohmann::json& j, DeviceSettings& out, std::string& badKey) {
  if (!j.is_object() || j.empty()) return "expected an object of language, totalMemoryMB, online, screen, advertFill or advertOutcome";
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Set before the value is read, so an early return leaves the failing key here. Keys come in
    // sorted order, not in the order written, and those handled before the failing one are already
    // stored in `out`.
    badKey = it.key();
    const nlohmann::json& v = it.value();
    std::string error;
    if (it.key() == "language") {
      error = v.is_string() ? ReadLanguage(v.get<std::string>(), out) : "expected a language name";
    } else if (it.key() == "totalMemoryMB") {
      // Beyond the range of a long long the number reads negative and is refused.
      error = v.is_number_integer() ? ReadTotalMemory(v.get<long long>(), out) : "expected a whole number of megabytes";
    } else if (it.key() == "online") {
      if (v.is_boolean()) out.online = v.get<bool>();
      else error = "expected true or false";
    } else if (it.key() == "advertFill") {
      error = ReadPerKind(v, out.advertFill, ReadFill);
    } else if (it.key() == "advertOutcome") {
      error = ReadPerKind(v, out.advertOutcome, ReadOutcome);
    } else if (it.key() == "screen") {
      error = v.is_string() ? ReadScreen(v.get<std::string>(), out) : "expected \"WIDTHxHEIGHT\"";
    } else {
      error = "unknown key";
    }
    if (!error.empty()) return error;
  }
  badKey.clear();
  return "";
}

void ApplyDeviceSettings(const DeviceSettings& s) {
  if (s.language) engine::Device::SetSystemLanguage(static_cast<engine::SystemLanguage>(*s.language));
  if (s.totalMemoryMB) engine::Device::SetSystemMemorySize(*s.totalMemoryMB);
  // Tests whether the fact was given; its value is read inside, so an explicit false still reaches
  // the engine as not reachable.
  if (s.online)
    engine::Device::SetInternetReachability(*s.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : engine::NetworkReachability::NotReachable);
  if (s.screenWidth) engine::Screen::width = *s.screenWidth;
  if (s.screenHeight) engine::Screen::height = *s.screenHeight;
  // One index serves both arrays, so they must keep the same length.
  for (std::size_t k = 0; k < s.advertFill.size(); ++k) {
    const auto kind = static_cast<engine::AdFormat>(k);
    if (s.advertFill[k]) engine::Mediation::SetFill(kind, *s.advertFill[k]);
    if (s.advertOutcome[k]) engine::Mediation::SetOutcome(kind, static_cast<engine::AdOutcome>(*s.advertOutcome[k]));
  }
}

}  // namespace app
