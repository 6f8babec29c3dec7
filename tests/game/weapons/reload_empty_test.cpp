// The empty weapon: one click per trigger press, the one-time pointers kept in the preferences
// store, and the refill offer button with its timeout.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/weapons/shot_rig.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_rig::BuildShotRig;
using testing_rig::ShotRig;

// An empty weapon is ticked through frames while Press works the trigger, and the outcome is read
// from sound counts, the active flags of the hint and offer objects, and the preferences. The
// world is declared before the rig because members are built in that order and the rig needs a
// world to live in. Tests open a preferences store before making the fixture, since shown pointers
// are recorded there and outlast it.
struct EmptyWeapon {
  testing_support::TestWorld w;
  ShotRig r;
  WeaponBehavior& weapon;

  explicit EmptyWeapon(const std::string& name = "M1911") : r(BuildShotRig(name)), weapon(*r.weapon) {
    weapon.bulletsLeft = 0;
    weapon.ammo = 0;
    weapon.readyTimeAmt = 0;
    w.StepSeconds(2.1f);
  }
  // Holds the trigger for half a second, then lets it go.
  void Press() {
    r.input->fireHold = true;
    // Half a second spans many frames, so a single click shows that the weapon counts presses and
    // not frames.
    w.StepSeconds(0.5f);
    r.input->fireHold = false;
    // Frames with the trigger up let the weapon see the release, so the next Press counts as a new
    // one.
    w.StepFrames(2);
  }
  int Clicks() const { return r.otherfx->PlayCount("noammo"); }
};

struct ClickCase {
  const char* name;
  std::function<void(EmptyWeapon&)> set;
  int clicksForTwoPresses;
};

TEST(EmptyWeapon, ClicksOncePerPress) {
  testing_support::MemoryPrefs prefs;
  // The case with 5 rounds in reserve also hides the weapon, which keeps the empty clip from
  // reloading by itself.
  const ClickCase cases[] = {
      {"empty clip and reserve", [](EmptyWeapon&) {}, 2},
      {"reserve left", [](EmptyWeapon& e) { e.weapon.ammo = 5; e.r.walker->hideWeapon = true; }, 0},
      {"melee when empty instead", [](EmptyWeapon& e) { e.weapon.meleeIfNoAmmo = true; }, 0},
      {"lowered for climbing", [](EmptyWeapon& e) {
         e.r.walker->hideWeapon = true;
         e.r.walker->lowerGunForClimb = true;
       }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyWeapon e;
    c.set(e);
    e.Press();
    e.Press();
    EXPECT_EQ(e.Clicks(), c.clicksForTwoPresses);
  }
}

TEST(EmptyWeapon, PointersShowOnceEverAcrossRuns) {
  // A store that can be reopened is needed here, because the second half reads back what the first
  // run saved.
  testing_support::TempPrefs prefs;
  {
    EmptyWeapon e;
    e.Press();
    EXPECT_TRUE(e.r.handEarn->activeSelf());
    EXPECT_TRUE(e.r.understandEarn->activeSelf());
    EXPECT_FALSE(e.r.handChange->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_EarnAmmo"), 1);

    e.Press();
    EXPECT_FALSE(e.r.handChange->activeSelf()) << "not while the first hint shows";

    e.w.StepSeconds(5.0f);
    EXPECT_FALSE(e.r.handEarn->activeSelf()) << "hints close after 5 s";
    EXPECT_FALSE(e.r.understandEarn->activeSelf());

    e.Press();
    EXPECT_TRUE(e.r.handChange->activeSelf());
    EXPECT_TRUE(e.r.understandChange->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_ChangeWeapon"), 1);
    // The hint opened at the start of the half-second press, so about 5.5 s have gone by at the
    // check.
    e.w.StepSeconds(5.0f);
    EXPECT_FALSE(e.r.handChange->activeSelf());
  }
  prefs.Reopen();
  {
    EmptyWeapon e;
    e.Press();
    // The click proves that the press was noticed, so the missing hints are not due to an ignored
    // trigger.
    EXPECT_EQ(e.Clicks(), 1);
    EXPECT_FALSE(e.r.handEarn->activeSelf()) << "the next run remembers both hints";
    EXPECT_FALSE(e.r.handChange->activeSelf());
  }
}

TEST(EmptyWeapon, RefillOfferShowsForTenSecondsFromTheLastClick) {
  testing_support::MemoryPrefs prefs;
  EmptyWeapon e;
  e.Press();
  EXPECT_TRUE(e.r.watchAdd->activeSelf());
  EXPECT_FALSE(e.r.earnHealth->activeSelf()) << "the other refill offers make way";
  EXPECT_FALSE(e.r.earnGrenade->activeSelf());
  e.w.StepSeconds(6.0f);
  e.Press();  // the offer's time starts again
  // Now about 13 s after the first click but 6.5 s after the second, so the offer is up only
  // because its time was restarted.
  e.w.StepSeconds(6.0f);
  EXPECT_TRUE(e.r.watchAdd->activeSelf());
  // About 10.5 s after the second click, just past the limit.
  e.w.StepSeconds(4.0f);
  EXPECT_FALSE(e.r.watchAdd->activeSelf());
}

TEST(EmptyWeapon, NoOfferWhereItMayNotShowAndNoneForTheGrenade) {
  {
    SCOPED_TRACE("offer switched off");
    testing_support::MemoryPrefs prefs;
    EmptyWeapon e;
    e.r.hud->EarnBullets_ButtonShow = false;
    e.Press();
    EXPECT_EQ(e.Clicks(), 1);
    EXPECT_FALSE(e.r.watchAdd->activeSelf());
  }
  {
    SCOPED_TRACE("grenade");
    // A store of its own, so the pointer recorded by another block cannot upset the zero expected
    // for First_EarnAmmo.
    testing_support::MemoryPrefs prefs;
    EmptyWeapon e("Frag Grenade");
    e.Press();
    EXPECT_EQ(e.Clicks(), 1);
    EXPECT_FALSE(e.r.watchAdd->activeSelf());
    EXPECT_FALSE(e.r.handEarn->activeSelf());
    EXPECT_TRUE(e.r.earnHealth->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_EarnAmmo"), 0);
  }
}

}  // namespace
}  // namespace game
