// When a reload starts by itself or by key while the weapon is ticked, and what cuts it short:
// sprinting away, hiding the weapon, holding the trigger on a shell-by-shell reload.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/weapons/shot_rig.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_rig::BuildShotRig;
using testing_rig::ShotRig;

struct TickedWeapon {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  ShotRig r = BuildShotRig();
  WeaponBehavior& weapon = *r.weapon;

  TickedWeapon(int perClip, int perStep, int left, int reserve) {
    weapon.bulletsPerClip = perClip;
    weapon.bulletsToReload = perStep;
    weapon.bulletsLeft = perClip;  // nothing to reload while the level's first 2 s pass
    weapon.reloadTime = 1.0f;
    weapon.readyTimeAmt = 0;
    weapon.fireRate = 0.1f;
    w.StepSeconds(2.1f);
    weapon.bulletsLeft = left;
    weapon.ammo = reserve;
  }
  bool Reloading() const { return r.sights->reloading; }
  void SprintAway() {
    r.walker->sprintActive = true;
    r.walker->moving = true;
    r.walker->inputY = 1;
  }
};

struct AutoCase {
  const char* name;
  std::function<void(TickedWeapon&)> set;
  bool starts;
};

TEST(ReloadStarts, EmptyClipReloadsByItselfWhenAllowed) {
  const AutoCase cases[] = {
      {"empty clip", [](TickedWeapon&) {}, true},
      {"no reserve", [](TickedWeapon& t) { t.weapon.ammo = 0; }, false},
      {"armoury switching", [](TickedWeapon& t) { t.r.armoury->switching = true; }, false},
      {"weapon hidden", [](TickedWeapon& t) { t.r.walker->hideWeapon = true; }, false},
      {"weapon without clip", [](TickedWeapon& t) { t.weapon.doReload = false; }, false},
      {"still drawing", [](TickedWeapon& t) {
         t.weapon.startTime = engine::Time::time;
         t.weapon.readyTimeAmt = 5;
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TickedWeapon t(10, 10, 0, 30);
    c.set(t);
    t.w.StepSeconds(0.2f);
    EXPECT_EQ(t.Reloading(), c.starts);
    t.w.StepSeconds(1.0f);
    EXPECT_EQ(t.weapon.bulletsLeft, c.starts ? 10 : 0);
  }
}

TEST(ReloadStarts, ReloadKeyStartsOnlyOnAClipWithRoom) {
  for (int left : {4, 10}) {
    SCOPED_TRACE(left);
    TickedWeapon t(10, 10, left, 30);
    t.r.input->reloadPress = true;
    t.w.StepFrames(1);
    t.r.input->reloadPress = false;
    EXPECT_EQ(t.Reloading(), left < 10);
    EXPECT_EQ(t.weapon.sprintReloadState, left < 10);
    t.w.StepSeconds(1.2f);
    EXPECT_EQ(t.weapon.bulletsLeft, 10);
    EXPECT_EQ(t.weapon.ammo, 30 - (10 - left));
  }
}

struct CutCase {
  const char* name;
  bool byKey;       // started with the reload key rather than by an empty clip
  float after;      // seconds into the one-second reload
  std::function<void(TickedWeapon&)> cut;
  bool fullAtOnce;  // the sprint shortcut completes it; otherwise the reload is lost
};

TEST(ReloadInterruptions, WholeClipPastHalfCompletesOtherwiseIsLost) {
  const CutCase cases[] = {
      {"sprint away past half", false, 0.6f, [](TickedWeapon& t) { t.SprintAway(); }, true},
      {"sprint away early", false, 0.3f, [](TickedWeapon& t) { t.SprintAway(); }, false},
      // The key marks its reload, but every raised frame clears the mark before the sprint starts.
      {"sprint away past half of a reload by key", true, 0.6f, [](TickedWeapon& t) { t.SprintAway(); }, true},
      {"weapon hidden past half", false, 0.6f, [](TickedWeapon& t) { t.r.walker->hideWeapon = true; }, true},
      {"weapon hidden early", false, 0.3f, [](TickedWeapon& t) { t.r.walker->hideWeapon = true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int left = c.byKey ? 3 : 0;
    TickedWeapon t(10, 10, left, 30);
    if (c.byKey) t.r.input->reloadPress = true;
    t.w.StepFrames(1);
    t.r.input->reloadPress = false;
    ASSERT_TRUE(t.Reloading());
    t.w.StepSeconds(c.after);
    c.cut(t);
    t.w.StepFrames(1);
    EXPECT_FALSE(t.Reloading());
    EXPECT_EQ(t.weapon.bulletsLeft, c.fullAtOnce ? 10 : left);
    t.w.StepSeconds(1.5f);
    EXPECT_EQ(t.weapon.bulletsLeft, c.fullAtOnce ? 10 : left) << "a cut reload never completes later";
    EXPECT_EQ(t.weapon.ammo, c.fullAtOnce ? 30 - (10 - left) : 30);
  }
}

TEST(ReloadInterruptions, SprintStartedWithinTheReloadIsLostWithTheScriptedClicks) {
  TickedWeapon t(6, 6, 0, 12);
  t.weapon.gameObject()->SetName("TenchShootGun");
  t.weapon.reloadTime = 4;  // so that 1 s in is before half of it
  t.w.StepSeconds(1.0f);
  ASSERT_TRUE(t.Reloading());
  t.SprintAway();
  t.w.StepFrames(1);
  const int clicks = t.r.otherfx->PlayCount("reload");
  t.w.StepSeconds(2.0f);
  EXPECT_EQ(t.r.otherfx->PlayCount("reload"), clicks) << "no clicks go on after the reload is gone";
  EXPECT_EQ(t.weapon.bulletsLeft, 0);
}

TEST(ReloadInterruptions, HeldTriggerEndsAShellReloadOnlyAfterTwoSteps) {
  struct Case {
    const char* name;
    bool trigger;
    int leftAfterTwoSteps;  // at 2.5 s
    bool reloadingThen;
  };
  const Case cases[] = {{"trigger up: the reload goes on", false, 6, true},
                        {"trigger held: the reload ends at the third step", true, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TickedWeapon t(8, 2, 0, 20);
    // A step a little shorter than a whole number of frames, so the frame that loads the next
    // shell sees more than a step gone since the last one.
    t.weapon.reloadTime = 0.99f;
    t.weapon.fireRate = 5;  // one shot after the break, so the clip does not run dry again
    t.r.input->fireHold = c.trigger;
    t.w.StepSeconds(0.5f);
    EXPECT_EQ(t.weapon.bulletsLeft, 2) << "the first shells go in at once";
    t.w.StepSeconds(1.0f);
    EXPECT_EQ(t.weapon.bulletsLeft, 4) << "too few shells yet to break off";
    EXPECT_TRUE(t.Reloading());
    t.w.StepSeconds(1.0f);
    EXPECT_EQ(t.Reloading(), c.reloadingThen);
    EXPECT_EQ(t.weapon.ammo, 20 - c.leftAfterTwoSteps) << "no shell goes in after the trigger broke off";
    // With the reload gone the held trigger fires from the clip.
    EXPECT_EQ(t.weapon.bulletsLeft, c.trigger ? c.leftAfterTwoSteps - 1 : c.leftAfterTwoSteps);
  }
}

}  // namespace
}  // namespace game
