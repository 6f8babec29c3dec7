// The shot sounds: two sources taken in turn and scheduled on the audio clock, the last-round
// clip, and the start, loop and end clips of automatic weapons.
#include <gtest/gtest.h>

#include <memory>

#include "game/weapons/effects_rig.h"
#include "game/weapons/weapon_rig.h"

namespace game {
namespace {

TEST(WeaponShotSoundsTest, ShotsAlternateSourcesScheduledAtTheNextFireTime) {
  struct Case {
    const char* label;
    int bulletsLeft;  // after the shot
    bool curAutofireAsource;
    bool finalRoundClip;
    bool onFirst;     // autoFireAsource1 (the firefx source) plays, else autoFireAsource2
    const char* heard;
  };
  const Case cases[] = {
      {"last round on the first source", 1, true, true, true, "finalRound"},
      {"last round, but the second source's turn", 1, false, true, false, "fire"},
      {"two left", 2, true, true, true, "fire"},
      {"clip emptied", 0, true, true, true, "fire"},
      {"no last-round clip", 1, true, false, true, "fire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = testing_rig::BuildEffectsRig("M1Grand");
    WeaponBehavior& wb = *r.weapon;
    wb.fireVol = 0.6f;
    if (c.finalRoundClip) wb.fireSndM1GrandFinalRoundSound = r.finalRound;
    wb.bulletsLeft = c.bulletsLeft;
    wb.curAutofireAsource = c.curAutofireAsource;
    w.StepFrames(1);
    wb.PlayerAltAutoFireSources(7.25);

    engine::AudioSource* playing = c.onFirst ? wb.autoFireAsource1.get() : wb.autoFireAsource2.get();
    engine::AudioSource* idle = c.onFirst ? wb.autoFireAsource2.get() : wb.autoFireAsource1.get();
    ASSERT_NE(playing->lastPlayed(), nullptr);
    EXPECT_EQ(playing->lastPlayed()->clip, c.heard);
    EXPECT_EQ(playing->lastPlayed()->kind, engine::PlayKind::Scheduled);
    EXPECT_DOUBLE_EQ(playing->lastPlayed()->dspTime, 7.25);
    EXPECT_FLOAT_EQ(playing->volume, 0.6f);
    EXPECT_EQ(idle->lastPlayed(), nullptr);
    EXPECT_EQ(wb.curAutofireAsource, !c.curAutofireAsource);
    // The second source always carries the plain shot.
    EXPECT_EQ(wb.autoFireAsource2->clip, r.fire);
  }
}

// An automatic weapon held down, on the rig's real trigger and fire gate.
struct AutomaticGun {
  testing_support::TestWorld w;
  weapon_rig::Rig r;
  engine::AudioSource* oneShot = nullptr;
  engine::AudioSource* loop = nullptr;
  std::unique_ptr<engine::AudioClip> start = std::make_unique<engine::AudioClip>("fireStart", 0.25f);
  std::unique_ptr<engine::AudioClip> looped = std::make_unique<engine::AudioClip>("fireLoop", 0.5f);
  std::unique_ptr<engine::AudioClip> end = std::make_unique<engine::AudioClip>("fireEnd", 0.3f);

  explicit AutomaticGun(float fireRate) {
    r = weapon_rig::BuildRig("MP40", [&](WeaponBehavior& wb) {
      wb.automacticWeapon = true;
      wb.fireRate = fireRate;
      wb.fireStartClip = start.get();
      wb.fireLoopClip = looped.get();
      wb.fireEndClip = end.get();
    });
    for (auto** source : {&oneShot, &loop}) {
      *source = r.gun->AddComponent<engine::AudioSource>();
      (*source)->playOnAwake = false;
    }
    r.weapon->oneShotAudioSource = oneShot;
    r.weapon->loopAudioSource = loop;
    w.StepSeconds(0.8f);
    r.weapon->InitializeWeapon();
  }
  int Played(engine::AudioSource* s, const char* clip) const { return s->PlayCount(clip); }
  // Holds the trigger until the next string's first shot (the draw may hold it back a while).
  void PressUntilAShot() {
    const int before = Played(oneShot, "fireStart");
    r.HoldFire(true);
    for (int i = 0; i < 120 && Played(oneShot, "fireStart") == before; ++i) w.StepFrames(1);
  }
};

TEST(WeaponShotSoundsTest, AutomaticFireStartsLoopsAndEndsOnTheAudioClock) {
  struct Case {
    float fireRate;
    double loopFrom, loopTo;  // audio-clock seconds from the first shot to the loop
  };
  // A quick weapon loops from its second shot (taken a little early on the audio clock); a slow
  // one once the start clip has played.
  for (const Case c : {Case{0.1f, 0.05, 0.11}, Case{0.5f, 0.25, 0.25 + 1.0 / 60 + 1e-6}}) {
    SCOPED_TRACE(c.fireRate);
    AutomaticGun g(c.fireRate);
    WeaponBehavior& wb = *g.r.weapon;
    g.PressUntilAShot();
    ASSERT_EQ(g.Played(g.oneShot, "fireStart"), 1);
    const double firstShot = g.oneShot->lastPlayed()->dspTime;
    EXPECT_TRUE(wb.hasStartedFire);
    EXPECT_FALSE(wb.isAutoLooping);

    g.w.StepSeconds(0.4f);
    EXPECT_TRUE(wb.isAutoLooping);
    ASSERT_TRUE(g.loop->isPlaying());
    EXPECT_TRUE(g.loop->loop);
    EXPECT_EQ(g.Played(g.loop, "fireLoop"), 1);
    const double loopAfter = g.loop->played().front().dspTime - firstShot;
    EXPECT_GE(loopAfter, c.loopFrom);
    EXPECT_LE(loopAfter, c.loopTo);
    EXPECT_EQ(g.Played(g.oneShot, "fireStart"), 1);

    // Let go mid-string: the end clip once, silence, and the next press starts over.
    g.r.HoldFire(false);
    g.w.StepSeconds(0.5f);
    EXPECT_EQ(g.Played(g.oneShot, "fireEnd"), 1);
    EXPECT_FALSE(g.loop->isPlaying());
    EXPECT_FALSE(wb.hasStartedFire);
    EXPECT_FALSE(wb.isAutoLooping);
    g.PressUntilAShot();
    EXPECT_EQ(g.Played(g.oneShot, "fireStart"), 2);
    EXPECT_EQ(g.Played(g.oneShot, "fireEnd"), 1);
  }
}

TEST(WeaponShotSoundsTest, StoppingTheAutomaticSoundEndsTheLoopWithTheEndClip) {
  AutomaticGun g(0.1f);
  WeaponBehavior& wb = *g.r.weapon;
  g.PressUntilAShot();
  g.w.StepSeconds(0.3f);
  ASSERT_TRUE(g.loop->isPlaying());
  wb.StopAutomaticSound();  // as a reload or the draw does
  EXPECT_FALSE(g.loop->isPlaying());
  EXPECT_EQ(g.Played(g.oneShot, "fireEnd"), 1);
  EXPECT_FALSE(wb.hasStartedFire);
  wb.StopAutomaticSound();  // silent already: no second end clip
  EXPECT_EQ(g.Played(g.oneShot, "fireEnd"), 1);
}

}  // namespace
}  // namespace game
