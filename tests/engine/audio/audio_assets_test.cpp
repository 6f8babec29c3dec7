// Clips and mixers come from content files; bad files are errors, never crashes.
#include <gtest/gtest.h>


#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Content files are written into the test world's own folder and read back through Resources.
// gtest builds a new fixture for each test, so the file set and the error count start over with
// it.
class AudioAssetsTest : public ::testing::Test {
 protected:
  void Write(const std::string& rel, const std::string& body) { w.WriteFile(rel, body); }
  size_t ErrorCount() const { return w.Errors().size(); }

  testing_support::TestWorld w;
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
  // Each body goes to a fresh path, bad0 to bad4. Resources hands back one object per path, so
  // reusing a name could let an earlier load answer for a later one.
  for (const char* body : {"{", "[]", R"({"length": "long"})", R"({"length": -1})", R"({})"}) {
    SCOPED_TRACE(body);
    const std::string name = "audio/bad" + std::to_string(n++);
    Write(name + ".clip.json", body);
    // The error count adds up over the world's life. Clearing it here ties the expected single
    // error to this descriptor; without it the second case would already count 2.
    w.ClearLogs();
    EXPECT_EQ(Resources::Load<AudioClip>(name), nullptr);
    EXPECT_EQ(ErrorCount(), 1u);
  }
  w.ClearLogs();
  EXPECT_EQ(Resources::Load<AudioClip>("audio/none"), nullptr);  // missing: absent, quietly
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(AudioAssetsTest, MixerExposesTheParametersOfItsFile) {
  Write("audio/Game.mixer.json", R"({"groups": ["Master", "Music"], "parameters": {"MusicVol": -3, "SlowPitch": 1}})");
  auto* mixer = Resources::Load<AudioMixer>("audio/Game");
  ASSERT_NE(mixer, nullptr);
  float v = 0;
  EXPECT_TRUE(mixer->GetFloat("MusicVol", v));
  EXPECT_FLOAT_EQ(v, -3);
  // A parameter the file doesn't list is reported as not found.
  EXPECT_FALSE(mixer->GetFloat("TankFireVol", v));
  EXPECT_EQ(mixer->groups().size(), 2u);

  Write("audio/Broken.mixer.json", R"({"parameters": {"MusicVol": "loud"}})");
  EXPECT_EQ(Resources::Load<AudioMixer>("audio/Broken"), nullptr);
  // The logs are not cleared in this test, so a count of 1 also shows that loading the good mixer
  // logged nothing.
  EXPECT_EQ(ErrorCount(), 1u);
}

TEST(AudioContentTest, ShippedMixerExposesEveryDuckingParameter) {
  // A plain TEST without the fixture: nothing is written here, so the mixer comes from the real
  // content.
  testing_support::TestWorld w;  // the source content folder
  auto* mixer = Resources::Load<AudioMixer>("audio/GameMixer");
  ASSERT_NE(mixer, nullptr);
  float v = 0;
  for (const char* p : {"BackgroundAmbienceVol", "MusicVol", "SoundEffectHelperVol", "WeaponsVol", "EnemyDialogueVol",
                        "BirdsVol", "BomberAndFighterAircraftVol", "BulletSlowMooVol", "TankFireVol", "SlowPitch",
                        "SlowLowpassCutoff", "SoundEffectHelperPitch", "SoundEffectHelperLowpassCutoff"}) {
    // EXPECT carries on after a failure, and the streamed name tells which parameters are absent
    // from the mixer.
    EXPECT_TRUE(mixer->GetFloat(p, v)) << p;
  }
}

TEST_F(AudioAssetsTest, SceneSourcesNameTheirClipAsAnAssetAndPlayOnEnable) {
  Write("audio/engine_loop.clip.json", R"({"length": 4})");
  w.WriteScene("Yard", R"({ "name": "Yard", "objects": [
    { "id": 1, "name": "Truck", "components": [
      { "type": "AudioSource", "id": 2, "fields": { "clip": { "asset": "audio/engine_loop" }, "volume": 0.7,
        "pitch": 1.5, "loop": true, "spatialBlend": 1, "minDistance": 2, "maxDistance": 80, "priority": 64,
        "mute": false, "playOnAwake": true } } ] } ] })");
  w.world().LoadSceneNow("Yard");
  w.StepFrames(1);
  // gtest evaluates the streamed part on failure alone, so front() isn't called on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  auto* truck = GameObject::Find("Truck");
  ASSERT_NE(truck, nullptr);
  auto* src = truck->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  ASSERT_NE(src->clip, nullptr);
  EXPECT_EQ(src->clip->GetName(), "engine_loop");
  EXPECT_FLOAT_EQ(src->volume, 0.7f);
  EXPECT_FLOAT_EQ(src->maxDistance, 80);
  EXPECT_EQ(src->priority, 64);
  // At pitch 1.5 the 4 s clip takes about 2.67 s per pass and then loops, so one frame can't have
  // ended it.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->lastPlayed()->clip, "engine_loop");
}

}  // namespace
