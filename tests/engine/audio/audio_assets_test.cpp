// Clips and mixers come from content files; bad files are errors, never crashes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class AudioAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    root = fs::temp_directory_path() / ("kestrel_audio_assets_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "audio");
    world = std::make_unique<World>();
    world->SetContentRoot(root);
    sink = Log::AddSink([this](LogLevel level, const std::string& text) {
      if (level == LogLevel::Error) errors.push_back(text);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink);
    world.reset();
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& body) { std::ofstream(root / rel) << body; }

  fs::path root;
  std::unique_ptr<World> world;
  int sink = 0;
  std::vector<std::string> errors;
};

TEST_F(AudioAssetsTest, ClipTakesItsNameFromTheFileAndItsLengthFromTheDescriptor) {
  Write("audio/pain_little.clip.json", R"({"length": 0.8})");
  auto* clip = Resources::Load<AudioClip>("audio/pain_little");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), "pain_little");
  EXPECT_FLOAT_EQ(clip->length, 0.8f);
  EXPECT_EQ(Resources::Load<AudioClip>("audio/pain_little"), clip);  // one object per path
}

TEST_F(AudioAssetsTest, BadClipDescriptorsAreErrorsAndAbsent) {
  struct Case {
    const char* body;
  };
  int n = 0;
  for (const char* body : {"{", "[]", R"({"length": "long"})", R"({"length": -1})", R"({})"}) {
    SCOPED_TRACE(body);
    const std::string name = "audio/bad" + std::to_string(n++);
    Write(name + ".clip.json", body);
    errors.clear();
    EXPECT_EQ(Resources::Load<AudioClip>(name), nullptr);
    EXPECT_EQ(errors.size(), 1u);
  }
  errors.clear();
  EXPECT_EQ(Resources::Load<AudioClip>("audio/none"), nullptr);  // missing: absent, quietly
  EXPECT_TRUE(errors.empty());
}

TEST_F(AudioAssetsTest, MixerExposesTheParametersOfItsFile) {
  Write("audio/Game.mixer.json", R"({"groups": ["Master", "Music"], "parameters": {"MusicVol": -3, "SlowPitch": 1}})");
  auto* mixer = Resources::Load<AudioMixer>("audio/Game");
  ASSERT_NE(mixer, nullptr);
  float v = 0;
  EXPECT_TRUE(mixer->GetFloat("MusicVol", v));
  EXPECT_FLOAT_EQ(v, -3);
  EXPECT_FALSE(mixer->GetFloat("TankFireVol", v));
  EXPECT_EQ(mixer->groups().size(), 2u);

  Write("audio/Broken.mixer.json", R"({"parameters": {"MusicVol": "loud"}})");
  EXPECT_EQ(Resources::Load<AudioMixer>("audio/Broken"), nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(AudioContentTest, ShippedMixerExposesEveryDuckingParameter) {
  Statics::ResetAll();
  World world;  // the source content folder
  auto* mixer = Resources::Load<AudioMixer>("audio/GameMixer");
  ASSERT_NE(mixer, nullptr);
  float v = 0;
  for (const char* p : {"BackgroundAmbienceVol", "MusicVol", "SoundEffectHelperVol", "WeaponsVol", "EnemyDialogueVol",
                        "BirdsVol", "BomberAndFighterAircraftVol", "BulletSlowMooVol", "TankFireVol", "SlowPitch",
                        "SlowLowpassCutoff", "SoundEffectHelperPitch", "SoundEffectHelperLowpassCutoff"}) {
    EXPECT_TRUE(mixer->GetFloat(p, v)) << p;
  }
}

}  // namespace
