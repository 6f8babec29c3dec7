// Playback is simulated on the audio clock: these tests step a world with a fixed frame time
// and check what a listener would have heard.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;

// The world owns the speaker object, so the source is a plain pointer that is valid while its
// object lives. The clips are declared after the world and are therefore destroyed before it.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.world().CreateScene("audio");
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  // Steps whole frames covering `seconds` of unscaled time.
  void Run(float seconds) { w.StepFrames(static_cast<int>(seconds / kDt + 0.5f)); }

  testing_support::TestWorld w{kDt};
  AudioSource* source = nullptr;
  AudioClip shortClip{"short", 0.5f};
  AudioClip longClip{"long", 2.0f};
};

TEST_F(AudioSourceTest, PlayEndsWhenTheClipHasPlayedAtItsPitch) {
  struct Case {
    float pitch;
    float stillPlayingAt;
    float silentAt;
  };
  // A pass lasts length divided by pitch: the 0.5 s clip takes 0.5 s at pitch 1, 0.25 s at pitch 2
  // and 1 s at pitch 0.5. The check times lie at least two 0.02 s frames from those ends, so frame
  // rounding can't tip a result.
  for (Case c : {Case{1, 0.44f, 0.54f}, Case{2, 0.2f, 0.3f}, Case{0.5f, 0.94f, 1.04f}}) {
    SCOPED_TRACE(c.pitch);
    source->clip = &shortClip;
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(c.stillPlayingAt);
    EXPECT_TRUE(source->isPlaying());
    // Steps just the remainder, since the clock has already moved to the first check: 0.54 - 0.44
    // is 0.1 s, or 5 frames.
    Run(c.silentAt - c.stillPlayingAt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
  }
}

TEST_F(AudioSourceTest, PitchZeroHoldsTheSoundAndTimeScaleDoesNotSlowIt) {
  source->clip = &shortClip;
  source->pitch = 0;
  source->Play();
  // Six times the clip's length, so any progress at normal speed would have ended it.
  Run(3);
  EXPECT_TRUE(source->isPlaying());
  source->pitch = 1;
  Time::timeScale = 0.1f;  // audio runs on the unscaled clock
  // On scaled time, 0.6 s would advance the sound by 0.06 s and leave it playing; on unscaled time
  // it passes the 0.5 s end.
  Run(0.6f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesEverything) {
  source->PlayOneShot(&longClip, 0.7f);
  Run(0.2f);
  source->PlayOneShot(&shortClip);
  // The clock is now at 0.8 s. The short clip started at 0.2 and ended at 0.7; the long one runs
  // until 2.0.
  Run(0.6f);  // the short one is over, the long one is not
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(source->played().size(), 2u);
  EXPECT_EQ(source->played()[0].clip, "long");
  EXPECT_FLOAT_EQ(source->played()[0].volume, 0.7f);
  EXPECT_EQ(source->played()[1].kind, PlayKind::OneShot);
  EXPECT_EQ(source->clip, nullptr);  // a one-shot leaves the clip alone

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndUnPauseGoesOn) {
  source->clip = &longClip;
  source->Play();
  Run(1.0f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Longer than the whole 2 s clip, so a position that kept moving during the pause would show.
  Run(5.0f);
  EXPECT_NEAR(source->time(), 1.0f, 0.03f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // One second was played before the pause: 1.0 + 0.9 is still inside the 2 s clip, and the 0.2 s
  // that follow pass its end.
  Run(0.9f);
  EXPECT_TRUE(source->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
  source->clip = &shortClip;
  source->loop = true;
  source->Play();
  // Two full passes of 0.5 s take 1.0 s, which leaves the position 0.3 s into the third.
  Run(1.3f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 0.03f);
}

TEST_F(AudioSourceTest, ScheduledPlayStartsOnTheAudioClock) {
  source->clip = &shortClip;
  const double start = AudioSettings::dspTime + 1.0;
  source->PlayScheduled(start);
  EXPECT_TRUE(source->isPlaying());  // pending counts as playing
  // 0.9 s is short of the start, so the position is still 0. The next 0.3 s bring the clock to
  // 1.2, which is 0.2 s into the clip.
  Run(0.9f);
  EXPECT_FLOAT_EQ(source->time(), 0);
  Run(0.3f);
  EXPECT_NEAR(source->time(), 0.2f, 0.03f);
  Run(0.4f);  // 1.0 + 0.5 has passed
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->lastPlayed()->kind, PlayKind::Scheduled);
  EXPECT_DOUBLE_EQ(source->lastPlayed()->dspTime, start);
}

TEST_F(AudioSourceTest, EnableWithPlayOnAwakePlaysAndDisableStops) {
  source->clip = &longClip;
  // SetUp added the source without a clip. Switching the object off and on enables the source
  // again, this time with something to play.
  source->gameObject()->SetActive(false);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // With the flag off, enabling again must stay silent and must not resume the sound that
  // disabling stopped.
  source->playOnAwake = false;
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
  source->clip = &shortClip;
  source->gameObject()->SetActive(false);
  source->Play();
  source->PlayOneShot(&shortClip);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->played().empty());
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
  source->Play();
  source->PlayOneShot(nullptr);
  {
    AudioClip gone("gone", 1);
    source->clip = &gone;
  }
  source->Play();  // the clip was destroyed: the reference reads null
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->played().empty());
}

TEST_F(AudioSourceTest, PlayLogKeepsOnlyTheMostRecentPlays) {
  // No frame is stepped in between, so the plays all fall at the same moment. The 10 beyond the
  // limit push out the oldest entries, and PlayCount reflects what the log still holds.
  for (size_t i = 0; i < AudioSource::kMaxLog + 10; ++i) source->PlayOneShot(&shortClip);
  EXPECT_EQ(source->played().size(), AudioSource::kMaxLog);
  EXPECT_EQ(source->PlayCount("short"), static_cast<int>(AudioSource::kMaxLog));
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObjectThatGoesWhenTheClipEnds) {
  AudioSource* temp = AudioSource::PlayClipAtPoint(&shortClip, Vector3{1, 2, 3}, 0.5f);
  ASSERT_NE(temp, nullptr);
  // The holder is destroyed later in the test. A Ref then tests false, where a raw pointer would
  // dangle.
  Ref<GameObject> holder = temp->gameObject();
  EXPECT_EQ(holder->GetName(), "One shot audio");
  EXPECT_FLOAT_EQ(temp->spatialBlend, 1);
  const HeardSound& heard = AudioSystem::Get()->heard().back();
  EXPECT_EQ(heard.clip, "short");
  EXPECT_EQ(heard.kind, PlayKind::AtPoint);
  EXPECT_FLOAT_EQ(heard.volume, 0.5f);
  EXPECT_FLOAT_EQ(heard.position.y, 2);
  // The clip lasts 0.5 s: the holder is still there at 0.3 s and gone by 0.6 s.
  Run(0.3f);
  EXPECT_TRUE(holder);
  Run(0.3f);
  EXPECT_FALSE(holder);
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, Vector3{0, 0, 0}), nullptr);
}

TEST_F(AudioSourceTest, ListenerVolumeIsResetWithTheStatics) {
  // The volume is static and outlives any one world, so it takes the statics reset to bring it
  // back to 1.
  AudioListener::volume = 0;
  Statics::ResetAll();
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
}

}  // namespace
