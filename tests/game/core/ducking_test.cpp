// The ducker lowers the mixer groups while the player speaks (unscaled time, within 0.1 dB) and
// fades groups, pitch and low-pass for slow motion (scaled time, 0.2 s at time scale 1).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "game/core/DialogueDucker.h"
#include "game/story/PlayerCharacterSpeak.h"

namespace ducking_test {

using namespace engine;
using game::DialogueDucker;

// Exposes mixer parameters at known start levels, attaches a ducker and reads the levels back
// after a counted number of frames. The parameters have to exist before MakeDucker, because the
// one frame it steps is where the ducker takes its start levels. A test then sets off speech,
// through a playing source and the static speaker instance, or slow motion, through the start and
// stop calls. Both ways move the same parameters, so several tests overlap them and check that
// everything ends at the start levels with no fade still counted.
constexpr float kDt = 1.0f / 60;

// Each pair is a parameter and its ducked level in dB. SetUp exposes all of them at 0, so 0 is
// also the level they must return to.
const std::vector<std::pair<std::string, float>> kGroups = {
    {"BackgroundAmbienceVol", -12}, {"MusicVol", -18},       {"SoundEffectHelperVol", -10},
    {"WeaponsVol", -8},             {"EnemyDialogueVol", -6}, {"BirdsVol", -10},
    {"BomberAndFighterAircraftVol", -14}, {"BulletSlowMooVol", -16}, {"TankFireVol", -16}};

class DuckingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("level");
    for (const auto& [name, ducked] : kGroups) mixer.ExposeParameter(name, 0);
    mixer.ExposeParameter("SlowPitch", 1);
    mixer.ExposeParameter("SlowLowpassCutoff", 5000);
    mixer.ExposeParameter("SoundEffectHelperPitch", 1);
    mixer.ExposeParameter("SoundEffectHelperLowpassCutoff", 5000);
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& line : w.logs())
      if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  // Call this before starting a line or slow motion: a fade already running in the stepped frame
  // could change the levels that are read as the start levels. The mixer has to be assigned before
  // that frame too.
  DialogueDucker* MakeDucker() {
    ducker = GameObject::Create("Ducker")->AddComponent<DialogueDucker>();
    ducker->mixer = &mixer;
    w.StepFrames(1);  // its first frame reads the start levels
    return ducker;
  }
  // A player line with a voice clip of `seconds`.
  AudioSource* Speak(float seconds) {
    using game::PlayerCharacterSpeak;
    // The fixture owns the clip because the source gets only a pointer to it. A second Speak frees
    // the earlier clip, so let the first line end before calling it again.
    lineClip = std::make_unique<AudioClip>("line", seconds);
    GameObject* line = GameObject::Create("Line");
    auto* src = line->AddComponent<AudioSource>();
    src->playOnAwake = false;
    line->AddComponent<PlayerCharacterSpeak>();
    // Set by hand so that the newest line is the one the ducker finds through the static instance.
    PlayerCharacterSpeak::Instance = line->GetComponent<PlayerCharacterSpeak>();
    src->clip = lineClip.get();
    src->Play();
    return src;
  }
  float Get(const std::string& p) {
    // Lies far below every level used here, so a failed read stands out in the test output.
    float v = -999;
    EXPECT_TRUE(mixer.GetFloat(p, v)) << p;
    return v;
  }
  // Adding 0.5 rounds to the nearest frame. Without it 0.1 s, whose quotient can come out just
  // under 6, could be cut to 5 frames.
  void Run(float seconds) { w.StepFrames(static_cast<int>(seconds / kDt + 0.5f)); }

  testing_support::TestWorld w{kDt};
  testing_support::MemoryPrefs prefs;
  AudioMixer mixer;
  DialogueDucker* ducker = nullptr;
  std::unique_ptr<AudioClip> lineClip;
};

TEST_F(DuckingTest, SpeechDucksEveryGroupAndRestoresThemInUnscaledTime) {
  MakeDucker();
  Time::timeScale = 0.2f;  // speech fades are not slowed down
  Speak(2.0f);
  Run(1.2f);
  EXPECT_TRUE(ducker->isDucking);
  for (const auto& [name, ducked] : kGroups) EXPECT_NEAR(Get(name), ducked, 0.1f) << name;  // BulletSlowMooVol too
  // The 2.0 s line is now 2.1 s old in real time, so the return has begun but not finished.
  Run(0.9f);  // the line has ended: back to the start levels
  EXPECT_TRUE(ducker->isReturningToDefault());
  Run(1.0f);
  // Ducked levels are compared within 0.1 dB but the return exactly, so the fade has to land on
  // the start level and not just come near it.
  for (const auto& [name, ducked] : kGroups) EXPECT_FLOAT_EQ(Get(name), 0) << name;
  EXPECT_FALSE(ducker->isReturningToDefault());
  EXPECT_EQ(ducker->fadeTaskletsRunning, 0);
  EXPECT_EQ(ducker->playerAudioSource, nullptr);  // the next line is picked up anew
}

TEST_F(DuckingTest, NoGermanSoldierRaisesEnemyDialogueWhileALinePlays) {
  // Set before the ducker exists, so the value is there whenever the ducker reads it.
  PlayerPrefs::SetInt("NoGermanSoldier", 1);
  MakeDucker();
  Speak(3.0f);
  Run(1.5f);
  EXPECT_NEAR(Get("EnemyDialogueVol"), 5, 0.1f);
  EXPECT_NEAR(Get("MusicVol"), -18, 0.1f);
}

TEST_F(DuckingTest, SlowMotionFadesAllButTheBulletGroupWithPitchAndCutoff) {
  MakeDucker();
  ducker->OnSlowMooStart();
  Run(0.1f);
  // Half of the 0.2 s fade from 0 to -18 is about -9; the bounds -6 and -15 leave room for a few
  // frames of 1.5 dB each.
  EXPECT_LT(Get("MusicVol"), -6);  // on its way after 0.1 s at time scale 1
  EXPECT_GT(Get("MusicVol"), -15);
  Run(0.2f);
  for (const auto& [name, ducked] : kGroups) {
    // Speech lowers this group as well, but slow motion must leave it at its start level.
    if (name == "BulletSlowMooVol") EXPECT_FLOAT_EQ(Get(name), 0);
    else EXPECT_FLOAT_EQ(Get(name), ducked) << name;
  }
  EXPECT_FLOAT_EQ(Get("SlowPitch"), 0.5f);
  EXPECT_FLOAT_EQ(Get("SoundEffectHelperPitch"), 0.5f);
  EXPECT_FLOAT_EQ(Get("SlowLowpassCutoff"), 800);
  EXPECT_FLOAT_EQ(Get("SoundEffectHelperLowpassCutoff"), 800);

  ducker->OnSlowMooStop();
  Run(0.3f);
  for (const auto& [name, ducked] : kGroups) EXPECT_FLOAT_EQ(Get(name), 0) << name;
  EXPECT_FLOAT_EQ(Get("SlowPitch"), 1);
  EXPECT_FLOAT_EQ(Get("SlowLowpassCutoff"), 5000);
  EXPECT_EQ(ducker->fadeTaskletsRunning, 0);
}

TEST_F(DuckingTest, SlowMotionFadesFollowScaledTime) {
  MakeDucker();
  Time::timeScale = 0.25f;
  ducker->OnSlowMooStart();
  Run(0.4f);  // 0.1 s of game time: half way
  // Pitch fades from 1 to 0.5, so half way is 0.75. The next 0.5 s adds 0.125 s of game time,
  // which makes 0.225 s and completes the 0.2 s fade.
  EXPECT_NEAR(Get("SlowPitch"), 0.75f, 0.05f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(Get("SlowPitch"), 0.5f);
}

TEST_F(DuckingTest, ALineWithinASlowMotionShotLeavesNoTrace) {
  MakeDucker();
  ducker->OnSlowMooStart();
  Speak(0.5f);
  // Long enough for the 0.5 s line to end and its levels to settle while slow motion is still on.
  // Neither effect may take the other's lowered levels for the start levels.
  Run(1.0f);
  ducker->OnSlowMooStop();
  Run(0.5f);
  for (const auto& [name, ducked] : kGroups) EXPECT_FLOAT_EQ(Get(name), 0) << name;
  EXPECT_FALSE(ducker->isDucking);
}

TEST_F(DuckingTest, ASpeechChangeDuringTheSlowMotionFadesKeepsTheFadeCountRight) {
  MakeDucker();
  ducker->OnSlowMooStart();
  Run(0.3f);
  // The 12 are eight volume groups, without the bullet group, plus two pitches and two cutoffs.
  ducker->OnSlowMooStop();  // 12 fades of 0.2 s start
  Speak(0.05f);             // a speech change while they run stops only the speech fades
  Run(0.05f);
  Run(2.0f);
  // Zero means each started fade was counted off once, whether it finished or was stopped part
  // way.
  EXPECT_EQ(ducker->fadeTaskletsRunning, 0);
  EXPECT_FALSE(ducker->isReturningToDefault());
  EXPECT_EQ(ducker->playerAudioSource, nullptr);
  for (const auto& [name, ducked] : kGroups) EXPECT_NEAR(Get(name), 0, 0.1f) << name;
  // The next line ducks again.
  Speak(2.0f);
  Run(1.0f);
  EXPECT_NEAR(Get("MusicVol"), -18, 0.1f);
}

TEST_F(DuckingTest, MissingParametersAreWarnedAboutAndLeftOut) {
  AudioMixer small;
  small.ExposeParameter("MusicVol", -2);
  ducker = GameObject::Create("Ducker")->AddComponent<DialogueDucker>();
  ducker->mixer = &small;
  w.StepFrames(1);
  EXPECT_EQ(ducker->originalVolumes.size(), 1u);
  // Nine groups less MusicVol gives eight. The pitch and cutoff parameters are absent from this
  // mixer as well but add no warning.
  ASSERT_EQ(Warnings().size(), 8u);
  EXPECT_EQ(Warnings()[0], "DialogueDucker: Mixer parameter 'BackgroundAmbienceVol' not found.");
  ducker->OnSlowMooStart();
  Run(0.3f);
  float v = 0;
  small.GetFloat("MusicVol", v);
  // The ducked level is absolute: starting from -2 it still ends at -18, not at -20.
  EXPECT_FLOAT_EQ(v, -18);
}

TEST_F(DuckingTest, FixedSoundEffectLevelsForCutscenesAndDeaths) {
  struct Case {
    const char* language;
    float afterLine;
  };
  MakeDucker();
  for (Case c : {Case{"English", -4}, Case{"ChineseSimplified", -4}, Case{"ChineseTraditional", -4},
                 Case{"German", -3.66f}}) {
    SCOPED_TRACE(c.language);
    PlayerPrefs::SetString("Language", c.language);
    ducker->CutsceneVoiceOverDone();
    ducker->CutsceneVoiceOverVolumeLow();
    EXPECT_FLOAT_EQ(Get("SoundEffectHelperVol"), c.afterLine);
  }
  // No frame is stepped before the checks, so these values are set at once and not faded.
  ducker->EnemyDeathSoundInSlowMoo();
  EXPECT_FLOAT_EQ(Get("SoundEffectHelperVol"), -3);
  EXPECT_FLOAT_EQ(Get("SoundEffectHelperLowpassCutoff"), 2500);
  EXPECT_FLOAT_EQ(Get("SoundEffectHelperPitch"), 0.8f);
}

}  // namespace ducking_test
