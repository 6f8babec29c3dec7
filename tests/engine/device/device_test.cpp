/*
 * Checks the language table and the device settings, which start from defaults and can be replaced
 * from a JSON file. Each DeviceTest writes a small file, loads it through Device::LoadSettings and
 * reads the values back through Device's static getters. Since those values are static,
 * Statics::ResetAll brings the defaults back around each test and between cases. A log sink counts
 * errors, so a test can tell a rejected setting from one that was accepted.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/SystemLanguage.h"
#include "engine/scene/Statics.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

TEST(SystemLanguageTest, NumbersAndNamesFollowThePlatformList) {
  struct Case {
    int number;
    const char* name;
  };
  // Each pair is checked in both directions. Unknown is a real entry with number 43, distinct from
  // the -1 returned for a name that is not in the list.
  for (Case c : {Case{0, "Afrikaans"}, Case{1, "Arabic"}, Case{6, "Chinese"}, Case{10, "English"}, Case{15, "German"},
                 Case{23, "Korean"}, Case{31, "SerboCroatian"}, Case{39, "Vietnamese"}, Case{40, "ChineseSimplified"},
                 Case{41, "ChineseTraditional"}, Case{42, "Hindi"}, Case{43, "Unknown"}}) {
    EXPECT_EQ(SystemLanguageName(c.number), c.name);
    EXPECT_EQ(SystemLanguageFromName(c.name), c.number);
  }
  // Numbers off the list name no language (and so no resource).
  EXPECT_EQ(SystemLanguageName(-1), "-1");
  EXPECT_EQ(SystemLanguageName(44), "44");
  EXPECT_EQ(SystemLanguageFromName("Vietnameze"), -1);
}

// Gives each test default statics, a settings path that does not clash with other processes, and a
// count of logged errors.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    file = fs::temp_directory_path() / ("kestrel_device_" + std::to_string(::getpid()) + ".json");
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
    sink = Log::AddSink([this](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
  }
  void TearDown() override {
    Log::RemoveSink(sink);
    fs::remove(file);
    Statics::ResetAll();
  }
  fs::path file;
  int sink = 0;
  int errors = 0;
};

TEST_F(DeviceTest, LanguageDefaultsToEnglishAndComesFromTheSettingsFile) {
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
  EXPECT_FALSE(Device::LoadSettings(file));  // no file: defaults
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);

  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before it is loaded. Opening it again later truncates the old content.
  std::ofstream(file) << R"({"systemLanguage": "Korean"})";
  EXPECT_TRUE(Device::LoadSettings(file));
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Korean);
  // A language may also be given by its number; 15 is German.
  std::ofstream(file) << R"({"systemLanguage": 15})";
  EXPECT_TRUE(Device::LoadSettings(file));
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
  Statics::ResetAll();
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
}

TEST_F(DeviceTest, MemoryAndReachabilityHaveDefaultsAndComeFromTheSettingsFile) {
  EXPECT_EQ(Device::systemMemorySize(), 4096);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // The second body leaves the memory out and expects the default of 4096; it also gives the
  // reachability as a number instead of a name.
  struct Case {
    const char* body;
    int memory;
    NetworkReachability reachability;
  } cases[] = {
      {R"({"systemMemorySize": 1536, "internetReachability": "NotReachable"})", 1536, NetworkReachability::NotReachable},
      {R"({"internetReachability": 1})", 4096, NetworkReachability::ReachableViaCarrierDataNetwork},
      {R"({"systemMemorySize": 2048, "internetReachability": "ReachableViaLocalAreaNetwork"})", 2048,
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Without this reset, the 1536 of the first case could still be there when the second expects
    // 4096.
    Statics::ResetAll();
    std::ofstream(file) << c.body;
    EXPECT_TRUE(Device::LoadSettings(file));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Device::systemMemorySize(), c.memory);
    EXPECT_EQ(Device::internetReachability(), c.reachability);
  }
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::NotReachable), "NotReachable");
  // A value outside the enum has an empty name, unlike a language number, which comes back as
  // digits.
  EXPECT_EQ(NetworkReachabilityName(static_cast<NetworkReachability>(3)), "");
  Statics::ResetAll();
  EXPECT_EQ(Device::systemMemorySize(), 4096);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceTest, DamagedSettingsAreLoggedAndKeepTheDefaults) {
  // 4294967306 is 2^32 + 10, which cut to 32 bits becomes 10, English. That is also the default,
  // so only the error count would reveal the truncation.
  for (const char* body : {"{", "[1]", R"({"systemLanguage": "Klingon"})", R"({"systemLanguage": 99})",
                           R"({"systemLanguage": 4294967306})", R"({"systemMemorySize": 0})",
                           R"({"systemMemorySize": "lots"})", R"({"systemMemorySize": 1.5})",
                           R"({"internetReachability": "Wifi"})", R"({"internetReachability": 3})",
                           R"({"internetReachability": true})"}) {
    SCOPED_TRACE(body);
    // Counts afresh for each body, as each must log exactly one error.
    errors = 0;
    std::ofstream(file) << body;
    Device::LoadSettings(file);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Device::systemMemorySize(), 4096);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  }
}

}  // namespace
