#pragma once
// What the runner tells the game about the device, from options or a script's "device" step.
// Each fact is optional: a missing one leaves the device's current value.
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

struct DeviceSettings {
  std::optional<int> language;       // the system-language number
  std::optional<int> totalMemoryMB;
  std::optional<bool> online;        // online: reachable by a local network; offline: not reachable
  std::optional<int> screenWidth;
  std::optional<int> screenHeight;
  // Per advert kind (interstitial, rewarded, appOpen, banner, mrec): whether its loads fill, and
  // how its full-screen adverts end (an engine::AdOutcome number).
  std::array<std::optional<bool>, 5> advertFill;
  std::array<std::optional<int>, 5> advertOutcome;
};

// Each reader returns an empty string on success, else what was wrong (for an error line).
std::string ReadLanguage(const std::string& name, DeviceSettings& out);
std::string ReadTotalMemory(long long megabytes, DeviceSettings& out);
// "WxH", each side 1..16384 pixels.
std::string ReadSize(const std::string& size, int& width, int& height);
std::string ReadScreen(const std::string& size, DeviceSettings& out);
// { "language": NAME, "totalMemoryMB": N, "online": BOOL, "screen": "WxH",
//   "advertFill": BOOL or { KIND: BOOL }, "advertOutcome": OUTCOME or { KIND: OUTCOME } };
// the error names the key.
std::string ReadDeviceJson(const nlohmann::json& j, DeviceSettings& out, std::string& badKey);

void ApplyDeviceSettings(const DeviceSettings& settings);

}  // namespace app
