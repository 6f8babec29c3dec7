#pragma once
// Facts about the device the game runs on. They come from a settings file (JSON) with real
// defaults; tests and the runner set them directly.
//   { "systemLanguage": "Korean", "systemMemorySize": 2048, "internetReachability": "NotReachable" }
// (a language or reachability as a name or its number; the memory in megabytes)
#include <filesystem>
#include <string>

#include "engine/device/SystemLanguage.h"

namespace engine {

// The platform's kinds of internet connection.
enum class NetworkReachability : int { NotReachable = 0, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The kind's name; empty for a number off the list.
std::string NetworkReachabilityName(NetworkReachability reachability);
// The number of a name, or -1 when the name is not a kind.
int NetworkReachabilityFromName(const std::string& name);

// The platforms the game is built for; the runner plays the phone build.
enum class RuntimePlatform : int { Android = 0, IPhonePlayer, OSXEditor };

class Device {
 public:
  // The device's language; English unless the settings say otherwise.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);

  // The device's total memory in megabytes; a mid-range phone's 4096 unless the settings say
  // otherwise.
  static int systemMemorySize();
  static void SetSystemMemorySize(int megabytes);

  // How the device reaches the internet; a local network (online) unless the settings say otherwise.
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // The platform the game runs on; Android unless told otherwise.
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);

  // The system's memory-information text ("/proc/meminfo" unless told otherwise): tests and runs
  // can give a file of their own.
  static const std::filesystem::path& memoryInfoPath();
  static void SetMemoryInfoPath(const std::filesystem::path& path);

  // Reads the settings file; a missing file keeps the defaults, a damaged one is logged as an
  // error and keeps the defaults too (a bad entry keeps that fact's value). Returns true when the
  // file was read.
  static bool LoadSettings(const std::filesystem::path& file);
  // Back to the defaults.
  static void Reset();
};

}  // namespace engine
