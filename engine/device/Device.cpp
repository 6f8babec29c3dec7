/*
 * Holds the device facts in file-level variables that start at the defaults, change through the
 * setters or a JSON settings file, and return to the defaults with the statics reset. Loading
 * judges each entry by itself and overwrites only the facts the file names, so values set earlier
 * survive. The platform and the memory-information path are not read from that file.
 */
#include "engine/device/Device.h"

#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Statics.h"

namespace engine {
namespace {

constexpr int kDefaultMemoryMB = 4096;
// The order must match the enum's numbers, because both lookups use the index as the number: index
// 1 is ReachableViaCarrierDataNetwork.
constexpr std::array<const char*, 3> kReachabilityNames = {"NotReachable", "ReachableViaCarrierDataNetwork",
                                                           "ReachableViaLocalAreaNetwork"};

SystemLanguage gLanguage = SystemLanguage::English;
int gMemoryMB = kDefaultMemoryMB;
NetworkReachability gReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
RuntimePlatform gPlatform = RuntimePlatform::Android;
// The path is built on the first call, so code running during another file's static initialisation
// still finds it constructed.
std::filesystem::path& MemoryInfo() {
  static std::filesystem::path path = "/proc/meminfo";
  return path;
}

// A name that `fromName` knows or a number below `count`; -1 for anything else.
int NameOrNumber(const nlohmann::json& v, int count, int (*fromName)(const std::string&)) {
  if (v.is_string()) return fromName(v.get<std::string>());
  // The range is checked as long long before narrowing, so 4294967297 is refused instead of
  // wrapping to 1. With a count of 3, 2 passes and 3 gives -1.
  if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < count) return v.get<int>();
  return -1;
}

}  // namespace

std::string NetworkReachabilityName(NetworkReachability reachability) {
  // As size_t a negative number becomes huge, so the single upper bound covers both ends.
  const auto n = static_cast<size_t>(reachability);
  return n < kReachabilityNames.size() ? kReachabilityNames[n] : "";
}

int NetworkReachabilityFromName(const std::string& name) {
  for (size_t i = 0; i < kReachabilityNames.size(); ++i)
    if (name == kReachabilityNames[i]) return static_cast<int>(i);
  return -1;
}

KESTREL_STATICS(Device) { Device::Reset(); }

SystemLanguage Device::systemLanguage() { return gLanguage; }
void Device::SetSystemLanguage(SystemLanguage language) { gLanguage = language; }
int Device::systemMemorySize() { return gMemoryMB; }
void Device::SetSystemMemorySize(int megabytes) { gMemoryMB = megabytes; }
NetworkReachability Device::internetReachability() { return gReachability; }
void Device::SetInternetReachability(NetworkReachability reachability) { gReachability = reachability; }

RuntimePlatform Device::platform() { return gPlatform; }
void Device::SetPlatform(RuntimePlatform platform) { gPlatform = platform; }
const std::filesystem::path& Device::memoryInfoPath() { return MemoryInfo(); }
void Device::SetMemoryInfoPath(const std::filesystem::path& path) { MemoryInfo() = path; }

// Repeats the initial values of the variables above; a default changed in one place must change in
// the other.
void Device::Reset() {
  gPlatform = RuntimePlatform::Android;
  MemoryInfo() = "/proc/meminfo";
  gLanguage = SystemLanguage::English;
  gMemoryMB = kDefaultMemoryMB;
  gReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Device::LoadSettings(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload does not throw, so a path that cannot be examined counts as missing
  // and nothing is logged.
  if (!std::filesystem::exists(file, ec)) return false;
  nlohmann::json j;
  try {
    j = ReadJsonFile(file);
  } catch (const ContentError& e) {
    Log::Error(std::string("Device settings cannot be read: ") + e.what());
    return false;
  }
  if (!j.is_object()) {
    Log::Error("Device settings '" + file.string() + "': expected an object");
    return false;
  }
  auto bad = [&](const char* key, const nlohmann::json& v, const char* expected) {
    Log::Error("Device settings '" + file.string() + "': " + key + ": " + expected + ", got " + v.dump());
  };
  if (auto it = j.find("systemLanguage"); it != j.end()) {
    int n = NameOrNumber(*it, kSystemLanguageCount, SystemLanguageFromName);
    if (n >= 0) gLanguage = static_cast<SystemLanguage>(n);
    else bad("systemLanguage", *it, "not a language");
  }
  if (auto it = j.find("systemMemorySize"); it != j.end()) {
    // The upper limit, 1073741824, fits an int, so the narrowing cannot overflow; 0 and 2048.5 are
    // both refused.
    if (it->is_number_integer() && it->get<long long>() > 0 && it->get<long long>() <= 1 << 30)
      gMemoryMB = it->get<int>();
    else bad("systemMemorySize", *it, "expected megabytes, a whole number greater than 0");
  }
  if (auto it = j.find("internetReachability"); it != j.end()) {
    int n = NameOrNumber(*it, static_cast<int>(kReachabilityNames.size()), NetworkReachabilityFromName);
    if (n >= 0) gReachability = static_cast<NetworkReachability>(n);
    else bad("internetReachability", *it, "not a kind of reachability");
  }
  // Reached even when entries were refused: true means the file held an object.
  return true;
}

}  // namespace engine
