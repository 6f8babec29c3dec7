// The "Reload" sequence: whole-clip and shell-by-shell loading, its own gates, the answers of
// CheckForReload and the scripted reloads' timings, driven through frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/TempPrefs.h"
#include "support/TestWorld.h"
#include "game/weapons/shot_rig.h"

namespace game {
namespace {

using testing_rig::BuildShotRig;
using testing_rig::ShotRig;

// Arm sets up the weapon and lets the opening seconds pass, CheckForReload starts the sequence,
// and stepped frames carry it on while tests read the clip, the reserve, the reloading flag and
// the sound counts. Arm has to come first, as it also sets the name that selects a scripted
// reload. The two gate tests build their world by hand instead, because they change one condition
// right before asking for the reload.
struct ReloadWorld {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  ShotRig r = BuildShotRig();
  WeaponBehavior& weapon = *r.weapon;

  // A clip of `perClip` loaded `perStep` at a time, one step a second; past the level's first 2 s.
  void Arm(int perClip, int perStep, int left, int reserve, const std::string& name = "M1911") {
    weapon.gameObject()->SetName(name);
    weapon.bulletsPerClip = perClip;
    weapon.bulletsToReload = perStep;
    weapon.bulletsLeft = perClip;  // nothing to reload by itself while the level's first 2 s pass
    weapon.reloadTime = 1.0f;
    w.StepSeconds(2.1f);
    // Set last, with no frame run before the caller's CheckForReload, so even an empty clip is
    // still waiting for that call.
    weapon.bulletsLeft = left;
    weapon.ammo = reserve;
  }
  // The flag lives on the sights and can clear while the sequence still has an empty step to run,
  // so false does not mean that the coroutine has ended.
  bool Reloading() const { return r.sights->reloading; }
};

struct WholeClipCase {
  const char* name;
  int left, reserve;
  // The smaller of gap and reserve moves over: with 12 of 30 loaded and 5 in reserve the gap is
  // 18, so 5 go in, giving 17 and 0.
  int leftAfter, reserveAfter;
};

TEST(ReloadSequence, WholeClipFillsFromTheReserveAfterOneStep) {
  const WholeClipCase cases[] = {
      {"empty clip, deep reserve", 0, 150, 30, 120},
      {"reserve shorter than the gap goes in whole", 12, 5, 17, 0},
      {"one missing", 29, 100, 30, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReloadWorld rw;
    rw.Arm(30, 30, c.left, c.reserve);
    // The first state runs inside this call, so the flag and the sound can be checked before any
    // frame is stepped.
    ASSERT_TRUE(rw.weapon.CheckForReload());
    EXPECT_TRUE(rw.Reloading());
    EXPECT_EQ(rw.r.otherfx->PlayCount("reload"), 1);
    // The checks at 0.9 s and 1.1 s bracket the one-second step, leaving room for frame rounding.
    rw.w.StepSeconds(0.9f);
    EXPECT_EQ(rw.weapon.bulletsLeft, c.left) << "nothing moves before the step is over";
    EXPECT_TRUE(rw.Reloading());
    rw.w.StepSeconds(0.2f);
    EXPECT_EQ(rw.weapon.bulletsLeft, c.leftAfter);
    EXPECT_EQ(rw.weapon.ammo, c.reserveAfter);
    EXPECT_FALSE(rw.Reloading());
  }
}

struct ShellState {
  float at;  // seconds after the start
  // The last number is bulletsReloaded, which grows by the step size and not by the shells that
  // really moved.
  int left, reserve, reloaded;
  bool reloading;
};

struct ShellCase {
  const char* name;
  int perClip, perStep, left, reserve;
  // Times have to ascend, because the test steps by the difference between neighbours.
  std::vector<ShellState> timeline;
};

TEST(ReloadSequence, ShellByShellLoadsAtOnceThenEveryStep) {
  // In the first case 1 + 2 gives 3 at once and 5 after a second. At two seconds there is room for
  // one shell, yet the count goes from 4 to 6, and the empty step at three seconds sets it to 0.
  // In the second case the single shell left goes in at one second and the count stays at 2.
  const ShellCase cases[] = {
      {"fills, counts a full step for the last shell, then one empty step",
       6, 2, 1, 10,
       {{0.0f, 3, 8, 2, true},
        {0.5f, 3, 8, 2, true},
        {1.5f, 5, 6, 4, true},
        {2.5f, 6, 5, 6, false},
        {3.5f, 6, 5, 0, false},
        {5.0f, 6, 5, 0, false}}},
      {"the reserve runs out part-way",
       6, 2, 0, 3,
       {{0.0f, 2, 1, 2, true},
        {1.5f, 3, 0, 2, false},
        {3.0f, 3, 0, 2, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReloadWorld rw;
    rw.Arm(c.perClip, c.perStep, c.left, c.reserve);
    ASSERT_TRUE(rw.weapon.CheckForReload());
    float elapsed = 0;
    for (const auto& s : c.timeline) {
      SCOPED_TRACE(s.at);
      rw.w.StepSeconds(s.at - elapsed);
      elapsed = s.at;
      EXPECT_EQ(rw.weapon.bulletsLeft, s.left);
      EXPECT_EQ(rw.weapon.ammo, s.reserve);
      EXPECT_EQ(rw.weapon.bulletsReloaded, s.reloaded);
      EXPECT_EQ(rw.Reloading(), s.reloading);
    }
  }
}

TEST(ReloadSequence, StepThatFillsTheClipIsFollowedByAnEmptyOne) {
  ReloadWorld rw;
  // One cartridge is missing, so the very first step fills the clip and leaves just the empty step
  // to watch.
  rw.Arm(4, 1, 3, 5);
  rw.r.player->zoomed = true;
  ASSERT_TRUE(rw.weapon.CheckForReload());
  EXPECT_EQ(rw.weapon.bulletsLeft, 4);
  EXPECT_FALSE(rw.r.player->zoomed) << "a reload step takes the zoom away";
  EXPECT_FALSE(rw.Reloading()) << "the last cartridge clears the flag";
  rw.w.StepSeconds(0.5f);
  // The count is still there although the flag is down, which shows the sequence waiting for its
  // extra step.
  EXPECT_EQ(rw.weapon.bulletsReloaded, 1);
  rw.w.StepSeconds(0.6f);
  EXPECT_EQ(rw.weapon.bulletsLeft, 4);
  EXPECT_EQ(rw.weapon.ammo, 4);
  EXPECT_EQ(rw.weapon.bulletsReloaded, 0) << "the extra step transferred nothing and ended the reload";
  EXPECT_FALSE(rw.Reloading());
}

struct GateCase {
  const char* name;
  bool pastTwoSeconds;
  std::function<void(ShotRig&)> set;
  bool reloads;
};

TEST(ReloadSequence, FirstStateRefusesWithoutEffect) {
  // The sprint cases take the condition apart: forward input of 1 refuses and 0.5 does not, while
  // at 1 either cancelSprint or sprintReload lets the reload through.
  const GateCase cases[] = {
      {"level younger than 2 s", false, [](ShotRig&) {}, false},
      {"weapon hidden", true, [](ShotRig& r) { r.walker->hideWeapon = true; }, false},
      {"quick melee under way", true, [](ShotRig& r) { r.weapon->meleeActive = true; }, false},
      {"sprinting forward", true, [](ShotRig& r) { r.walker->sprintActive = true; r.walker->inputY = 1; }, false},
      {"sprinting slowly", true, [](ShotRig& r) { r.walker->sprintActive = true; r.walker->inputY = 0.5f; }, true},
      {"sprint cancelled", true,
       [](ShotRig& r) { r.walker->sprintActive = true; r.walker->inputY = 1; r.walker->cancelSprint = true; }, true},
      {"walker reloads while sprinting", true,
       [](ShotRig& r) { r.walker->sprintActive = true; r.walker->inputY = 1; r.walker->sprintReload = true; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    ShotRig r = BuildShotRig();
    r.weapon->bulletsPerClip = r.weapon->bulletsToReload = 10;
    // The clip stays full during the wait and is emptied after it, so no reload starts by itself
    // beforehand.
    r.weapon->bulletsLeft = 10;
    r.weapon->ammo = 20;
    r.weapon->reloadTime = 1;
    w.StepSeconds(c.pastTwoSeconds ? 2.1f : 0.5f);
    r.weapon->bulletsLeft = 0;
    c.set(r);
    // The walker asks while sprinting and cancels the sprint on a true answer, so the answer
    // is true whenever the sequence was started, even when its first state then refused.
    EXPECT_TRUE(r.weapon->CheckForReload());
    EXPECT_EQ(r.sights->reloading, c.reloads);
    EXPECT_EQ(r.otherfx->PlayCount("reload"), c.reloads ? 1 : 0);
    if (!c.reloads) continue;
    w.StepSeconds(1.2f);
    EXPECT_EQ(r.weapon->bulletsLeft, 10);
    EXPECT_EQ(r.weapon->ammo, 10);
  }
}

TEST(ReloadSequence, CheckForReloadRefusesWhatCannotReload) {
  const GateCase cases[] = {
      {"full clip", true, [](ShotRig& r) { r.weapon->bulletsLeft = 10; }, false},
      {"no reserve", true, [](ShotRig& r) { r.weapon->ammo = 0; }, false},
      {"no clip", true, [](ShotRig& r) { r.weapon->doReload = false; }, false},
      {"trigger held", true, [](ShotRig& r) { r.input->fireHold = true; }, false},
      {"just fired", true, [](ShotRig& r) { r.weapon->shootStartTime = engine::Time::time; }, false},
      {"already reloading", true, [](ShotRig& r) { r.sights->reloading = true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    ShotRig r = BuildShotRig();
    r.weapon->bulletsPerClip = r.weapon->bulletsToReload = 10;
    // A clip of 3 with 20 in reserve could reload, so each case spoils one condition of a working
    // setup. It is not empty, so nothing starts by itself during the wait.
    r.weapon->bulletsLeft = 3;
    r.weapon->ammo = 20;
    w.StepSeconds(2.1f);
    // Applied after the wait, since the shot time of the "just fired" case would otherwise be 2.1
    // s old.
    c.set(r);
    EXPECT_FALSE(r.weapon->CheckForReload());
    // The sound is checked and not the flag, because the "already reloading" case raises the flag
    // itself.
    EXPECT_EQ(r.otherfx->PlayCount("reload"), 0) << "no reload step began";
  }
}

struct ScriptedCase {
  const char* weapon;
  float interval, between;
};

TEST(ReloadSequence, ScriptedReloadsClickEachCartridgeThenStop) {
  const ScriptedCase cases[] = {{"Revolver", 0.6f, 3.5f}, {"Revolver2", 1.0f, 5.5f}, {"GrenadeLauncher", 0.9f, 5.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon);
    ReloadWorld rw;
    rw.Arm(6, 6, 0, 12, c.weapon);
    ASSERT_TRUE(rw.weapon.CheckForReload());
    const float done = 1.0f + c.interval + c.between;  // reload step, first click, the between-animation
    // For the Revolver the sum is 1.0 + 0.6 + 3.5 = 5.1 s, so the clip is seen empty at 5.0 s and
    // full at 5.2 s.
    rw.w.StepSeconds(done - 0.1f);
    EXPECT_EQ(rw.weapon.bulletsLeft, 0) << "the clip fills only after the scripted loading";
    EXPECT_GT(rw.r.otherfx->PlayCount("melee"), 2) << "one click per cartridge";
    rw.w.StepSeconds(0.2f);
    EXPECT_EQ(rw.weapon.bulletsLeft, 6);
    EXPECT_EQ(rw.r.otherfx->PlayCount("reloadLast"), 1);
    const int clicks = rw.r.otherfx->PlayCount("melee");
    // Three seconds is longer than the longest interval of 1.0 s, so clicks that went on would be
    // counted.
    rw.w.StepSeconds(3.0f);
    EXPECT_EQ(rw.r.otherfx->PlayCount("melee"), clicks) << "the clicks stop with the reload";
  }
}

TEST(ReloadSequence, TrenchGunShellClicksStopBeforeTheLastSound) {
  ReloadWorld rw;
  rw.Arm(6, 6, 0, 12, "TenchShootGun");
  ASSERT_TRUE(rw.weapon.CheckForReload());
  rw.w.StepSeconds(2.5f);
  const int clicks = rw.r.otherfx->PlayCount("reload");
  EXPECT_GE(clicks, 6);  // the reload sound, then a click every 0.3 s from 0.6 s
  rw.w.StepSeconds(0.2f);
  EXPECT_EQ(rw.r.otherfx->PlayCount("reloadLast"), 1);
  // This reaches 3.8 s, and at 0.3 s apart a click loop still running would add at least three.
  rw.w.StepSeconds(1.1f);
  EXPECT_EQ(rw.r.otherfx->PlayCount("reload"), clicks);
  EXPECT_EQ(rw.weapon.bulletsLeft, 6);
  EXPECT_EQ(rw.weapon.ammo, 6);
}

TEST(ReloadSequence, ScriptedClicksEndWhenAShotStopsTheReload) {
  const char* weapons[] = {"TenchShootGun", "Revolver"};
  for (const char* name : weapons) {
    SCOPED_TRACE(name);
    ReloadWorld rw;
    rw.Arm(6, 6, 2, 12, name);  // not empty, so no reload starts again by itself
    ASSERT_TRUE(rw.weapon.CheckForReload());
    // Both weapons are clicking by now: the trench gun from 0.6 s, the Revolver from 1.0 + 0.6 =
    // 1.6 s.
    rw.w.StepSeconds(1.8f);
    // What every shot does to a reload under way.
    rw.weapon.StopCoroutine("Reload");
    // A stopped coroutine runs no further code, so the flag has to be lowered separately.
    rw.r.sights->reloading = false;
    // One frame lets the clicks notice the stop before the count is taken.
    rw.w.StepFrames(1);
    // The trench gun clicks with "reload" and the Revolver with "melee", so the sum serves both.
    const int clicks = rw.r.otherfx->PlayCount("reload") + rw.r.otherfx->PlayCount("melee");
    rw.w.StepSeconds(3.0f);
    EXPECT_EQ(rw.r.otherfx->PlayCount("reload") + rw.r.otherfx->PlayCount("melee"), clicks);
    EXPECT_EQ(rw.weapon.bulletsLeft, 2);
  }
}

}  // namespace
}  // namespace game
