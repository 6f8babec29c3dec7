// The armoury's selection input and timed switch: previous/next cycling with its wraps, number
// keys, the gates that hold input back, what a switch refuses, and the level's first 1 s and 2 s.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/Time.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::Time;
using testing_armoury::ArmouryLevel;

using Flag = bool InputControl::*;

// Previous searches down and then from the top, next searches up and then from the bottom. With 1,
// 5 and 9 carried, previous from 1 gives 9 and next from 9 gives 1. Next's wrap stops short of the
// last slot, 21, which is reached only on the way up.
TEST(ArmourySelection, PreviousAndNextCycleThroughCarriedCyclableSlotsWithTheirWraps) {
  struct Case {
    const char* name;
    std::vector<int> carried;
    std::vector<int> notCyclable;
    int inHand;
    bool previous;
    bool afterDrop;  // a drop just happened: next skips the backup weapon (slot 1)
    int expected;
  };
  const std::vector<Case> cases = {
      {"previous goes down", {1, 5, 9}, {}, 5, true, false, 1},
      {"previous wraps from the bottom to the highest", {1, 5, 9}, {}, 1, true, false, 9},
      {"previous from slot 0 wraps to the highest", {3, 7}, {}, 0, true, false, 7},
      {"previous skips a slot not reachable by cycling", {1, 5, 9}, {1}, 9, true, false, 5},
      {"previous may pick the backup after a drop", {1}, {}, 5, true, true, 1},
      {"next goes up", {1, 5, 9}, {}, 5, false, false, 9},
      {"next wraps to the lowest", {1, 5, 9}, {}, 9, false, false, 1},
      {"next from the last slot tests only the wrap", {3, 21}, {}, 21, false, false, 3},
      {"next reaches the last slot going up", {3, 21}, {}, 3, false, false, 21},
      {"the wrap never reaches the last slot", {21}, {}, 21, false, false, 21},
      {"next skips a slot not reachable by cycling", {1, 5, 9, 12}, {9}, 5, false, false, 12},
      {"next after a drop skips the backup", {1, 9}, {}, 5, false, true, 9},
      {"next after a drop wraps past the backup", {1, 3}, {}, 9, false, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level for each case, so carried weapons, cycling flags and the drop state do not leak
    // into the next one.
    ArmouryLevel level;
    std::vector<int> carried = c.carried;
    // The weapon in hand must be carried too. A slot listed twice does no harm, since Start only
    // sets its flag.
    carried.push_back(c.inHand);
    level.Start(carried, c.inHand);
    ASSERT_EQ(level.r.armoury->currentWeapon, c.inHand);
    // Changed after Start, so that only the press under test meets the altered slots.
    for (int slot : c.notCyclable) level.r.Slot(slot)->cycleSelect = false;
    if (c.afterDrop) {
      // Builds the state a drop leaves behind: the weapon in hand is no longer carried and
      // dropWeapon is set. The recount comes last because it has to see the cleared flag.
      level.r.Slot(c.inHand)->haveWeapon = false;
      level.r.armoury->dropWeapon = true;
      level.r.armoury->UpdateTotalWeapons();
    }
    level.Press(c.previous ? &InputControl::selectPrevPress : &InputControl::selectNextPress);
    // Longer than the switch's 0.2 s wait, so the new weapon is in hand when it is checked.
    level.RunTicking(0.3f);
    EXPECT_EQ(level.r.armoury->currentWeapon, c.expected);
    // Exactly one slot object may be active: the weapon put away has to be switched off as well as
    // the new one switched on.
    EXPECT_EQ(level.r.ActiveSlots(), std::vector<int>{c.expected});
  }
}

// From slot 5 a step down gives 1, a step up gives 9, and 5 means that the input was ignored.
// While the camera rotates the wheel must not select weapons. The last case turns the wheel down
// and presses next in the same tick, and previous wins with slot 1.
TEST(ArmourySelection, EveryCyclingInputStartsOneSwitch) {
  struct Case {
    const char* name;
    Flag flag;
    float wheel;
    bool rotating;
    int expected;  // from slot 5 with 1, 5 and 9 carried
  };
  const std::vector<Case> cases = {
      {"wheel down", nullptr, -1, false, 1},
      {"wheel down while the camera rotates", nullptr, -1, true, 5},
      {"pad left", &InputControl::xboxDpadLeftPress, 0, false, 1},
      {"wheel up", nullptr, 1, false, 9},
      {"wheel up while the camera rotates", nullptr, 1, true, 5},
      {"pad right", &InputControl::xboxDpadRightPress, 0, false, 9},
      {"previous wins over next", &InputControl::selectNextPress, -1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level;
    level.Start({1, 5, 9}, 5);
    level.r.rigControl->rotating = c.rotating;
    level.input().mouseWheel = c.wheel;
    // The wheel cases carry a null member pointer, which must not be dereferenced.
    if (c.flag) level.input().*c.flag = true;
    level.Tick();
    // Released after a single tick; held on, the input could start further switches in the ticks
    // below and move past the expected slot.
    level.input().mouseWheel = 0;
    if (c.flag) level.input().*c.flag = false;
    level.RunTicking(0.3f);
    EXPECT_EQ(level.r.armoury->currentWeapon, c.expected);
  }
}

// The keys are tested in a fixed order, with holster first and then upwards, and the first match
// decides. Keys 7 and 2 together give 2. Key 4 matches the weapon in hand, so it ends the search
// and key 7 pressed with it has no effect.
TEST(ArmourySelection, NumberKeysSelectTheirSlotWhenTheTableHasIt) {
  struct Case {
    const char* name;
    int slotCount;
    std::vector<Flag> keys;
    int expected;  // from slot 4, with 0 to 4 and 7 carried where the table has them
  };
  const std::vector<Case> cases = {
      {"key 3", 22, {&InputControl::selectWeap3Press}, 3},
      {"key 7", 22, {&InputControl::selectWeap7Press}, 7},
      {"the lowest pressed key wins", 22, {&InputControl::selectWeap7Press, &InputControl::selectWeap2Press}, 2},
      {"holster selects slot 0", 22, {&InputControl::holsterPress, &InputControl::selectWeap2Press}, 0},
      {"the key of the weapon in hand ends the keys", 22,
       {&InputControl::selectWeap4Press, &InputControl::selectWeap7Press}, 4},
      {"a key without a slot does nothing", 5, {&InputControl::selectWeap7Press}, 4},
      {"a key of a weapon not carried is refused", 22, {&InputControl::selectWeap6Press}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level(c.slotCount);
    // Slot 0 needs no entry, as a switch to it is not refused for want of carrying it.
    std::vector<int> carried = {1, 2, 3, 4};
    // The five-slot table ends at slot 4, and asking the rig for slot 7 there would throw.
    if (c.slotCount > 7) carried.push_back(7);
    level.Start(carried, 4);
    // All keys go down before the one tick, so the order in which a case lists them has no
    // influence on the result.
    for (Flag key : c.keys) level.input().*key = true;
    level.Tick();
    for (Flag key : c.keys) level.input().*key = false;
    level.RunTicking(0.3f);
    EXPECT_EQ(level.r.armoury->currentWeapon, c.expected);
    // A key beyond the table must also be ignored without an error being reported.
    EXPECT_TRUE(level.w.Errors().empty());
  }
}

// Each case changes one condition and then presses next: 9 means that the press got through, 5
// that it was held back. The first case changes nothing and shows that the press works by itself.
// Sprinting holds input back only in the air, so the grounded case expects 9.
TEST(ArmourySelection, InputIsHeldBackWhileTheLevelStartsSwitchesOrThePlayerIsBusy) {
  struct Case {
    const char* name;
    float levelTime;
    std::function<void(ArmouryLevel&)> set;
    int expected;  // from slot 5 with 1 and 9 carried, on "next"
  };
  const std::vector<Case> cases = {
      {"free", 2.1f, [](ArmouryLevel&) {}, 9},
      {"first 2 s of the level", 1.5f, [](ArmouryLevel&) {}, 5},
      {"time stopped", 2.1f, [](ArmouryLevel& l) { l.w.SetTimeScale(0); }, 5},
      {"sprinting in the air", 2.1f, [](ArmouryLevel& l) { l.r.walker->sprintActive = true; }, 5},
      {"sprinting on the ground", 2.1f,
       [](ArmouryLevel& l) {
         l.r.walker->sprintActive = true;
         l.r.walker->grounded = true;
       },
       9},
      {"a switch under way", 2.1f, [](ArmouryLevel& l) { l.r.armoury->switchTime = Time::time; }, 5},
      {"a sprint switch under way", 2.1f, [](ArmouryLevel& l) { l.r.armoury->sprintSwitchTime = Time::time; }, 5},
      {"camera toggle held", 2.1f, [](ArmouryLevel& l) { l.input().toggleCameraHold = true; }, 5},
      {"holding an object", 2.1f, [](ArmouryLevel& l) { l.r.walker->holdingObject = true; }, 5},
      {"shooting", 2.1f, [](ArmouryLevel& l) { l.r.Slot(5)->shooting = true; }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level;
    // The early case stops just after 1.5 s, inside the level's first 2 s; the others start past
    // them.
    level.Start({1, 5, 9}, 5, c.levelTime);
    c.set(level);
    level.Tick();  // the windows are read as the last tick left them
    level.input().selectNextPress = true;
    level.Tick();
    level.input().selectNextPress = false;
    // Time must run again before the wait. In the stopped-time case a switch started by mistake
    // would otherwise never finish, and the check would pass without proving anything.
    level.w.SetTimeScale(1);
    level.w.StepSeconds(0.3f);
    EXPECT_EQ(level.r.armoury->currentWeapon, c.expected);
  }
}

// A switch needs an existing slot that is carried and reachable by cycling, a weapon that is not
// hidden and no pulled grenade. Slot 0 is exempt from being carried and an off-hand throw from the
// cycling rule, so slot 7 with cycling off is refused normally and accepted off-hand.
TEST(ArmourySwitch, RefusesTargetsItCannotHoldAndNeverRefusesSlotZeroForNotBeingCarried) {
  struct Case {
    const char* name;
    int target;
    bool offhand;
    std::function<void(ArmouryLevel&)> set;
    bool switches;
  };
  const std::vector<Case> cases = {
      {"carried", 7, false, [](ArmouryLevel&) {}, true},
      {"not carried", 8, false, [](ArmouryLevel&) {}, false},
      {"slot 0 not carried", 0, false, [](ArmouryLevel&) {}, true},
      {"not cyclable", 7, false, [](ArmouryLevel& l) { l.r.Slot(7)->cycleSelect = false; }, false},
      {"not cyclable for an off-hand throw", 7, true, [](ArmouryLevel& l) { l.r.Slot(7)->cycleSelect = false; }, true},
      {"weapon hidden", 7, false, [](ArmouryLevel& l) { l.r.walker->hideWeapon = true; }, false},
      {"grenade pulled", 7, false, [](ArmouryLevel& l) { l.r.armoury->pullGrenadeState = true; }, false},
      {"no such slot", 40, false, [](ArmouryLevel&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level;
    level.Start({3, 7}, 3);
    // Makes sure that the case with slot 0 really tests a slot that is not carried.
    ASSERT_FALSE(level.r.Slot(0)->haveWeapon) << "the switch to slot 3 put the grenade away";
    c.set(level);
    // Only an accepted switch stamps this time, so comparing it shows a refusal even where the
    // weapon in hand would not.
    const float before = level.r.armoury->switchTime;
    level.r.armoury->StartCoroutine(level.r.armoury->SelectWeapon(c.target, c.offhand, false));
    level.w.StepSeconds(0.3f);
    EXPECT_EQ(level.r.armoury->currentWeapon, c.switches ? c.target : 3);
    EXPECT_EQ(level.r.armoury->switchTime != before, c.switches);
    // Code that reads this index must not take it as proof that a switch took place.
    EXPECT_EQ(level.r.armoury->PreviousWeaponIndex, 3) << "recorded even by a refused switch";
  }
}

// The two limits work separately. Before 1 s there is no sound, camera move or wait; from 1 s the
// sound and the camera move are there; from 2 s the 0.2 s wait and the SwitchReverse draw come as
// well. The times 0.5, 1.5 and 2.5 s take one sample from each stretch.
TEST(ArmourySwitch, TheLevelsFirstSecondsSkipTheSoundTheWaitAndTheAnimations) {
  struct Case {
    float at;
    bool waits;
    bool sound;
    const char* drawTrigger;
  };
  for (const Case& c : {Case{0.5f, false, false, "IdleForward"}, Case{1.5f, false, true, "IdleForward"},
                        Case{2.5f, true, true, "SwitchReverse"}}) {
    SCOPED_TRACE(c.at);
    ArmouryLevel level;
    auto clip = std::make_unique<engine::AudioClip>("change", 0.3f);
    level.r.armoury->changesnd = clip.get();
    // A level time of 0 keeps Start from running past the moment under test. Its own first switch
    // falls in the silent first second, so it adds nothing to the sound and camera counts below.
    level.Start({3, 7}, 3, 0);
    while (Time::timeSinceLevelLoad <= c.at) level.w.StepFrames(1);
    level.r.Slot(3)->semiAuto = true;
    level.r.armoury->SelectWeaponAccordingToPoint(7);
    // Without the wait the whole switch happens inside the call. With it, slot 3 is still in hand
    // when the call returns.
    EXPECT_EQ(level.r.armoury->currentWeapon, c.waits ? 3 : 7);
    EXPECT_EQ(level.r.armoury->aSource->PlayCount("change"), c.sound ? 1 : 0);
    EXPECT_EQ(level.CameraAnimator().TriggerCount("CamSwitch"), c.sound ? 1 : 0);
    EXPECT_EQ(level.Animator(3).TriggerCount("Switch"), 1) << "the weapon put away";
    if (c.waits) {
      // The offset is held only while the switch waits and is back to zero once the new weapon is
      // up.
      EXPECT_FLOAT_EQ(level.r.body->GetComponent<Ironsights>()->switchMove, -0.4f);
      level.w.StepSeconds(0.1f);
      EXPECT_EQ(level.r.armoury->currentWeapon, 3);
      // 0.1 s and 0.15 s make 0.25 s, just past the 0.2 s wait; the check between them still finds
      // slot 3.
      level.w.StepSeconds(0.15f);
    }
    EXPECT_EQ(level.r.armoury->currentWeapon, 7);
    EXPECT_EQ(level.Animator(7).TriggerCount(c.drawTrigger), 1);
    EXPECT_EQ(level.r.body->GetComponent<Ironsights>()->switchMove, 0);
    // The sights and the player keep their own references to the weapon in hand, and the switch
    // must move both or they would go on using the old one.
    EXPECT_EQ(level.r.body->GetComponent<Ironsights>()->gunObj.get(), level.r.slots[7]);
    EXPECT_EQ(level.r.player->WeaponBehaviorComponent.get(), level.r.Slot(7));
  }
}

// Selecting slot 0 also schedules the throw, except in the first second, when the grenade is
// merely put in hand. At 0.5 s nothing is pending, at 1.5 s the throw is.
TEST(ArmourySwitch, TheGrenadeIsAutoThrownOnlyAfterTheFirstSecond) {
  for (float at : {0.5f, 1.5f}) {
    SCOPED_TRACE(at);
    ArmouryLevel level;
    level.Start({3}, 3, 0);
    level.r.Slot(0)->ammo = 2;
    while (Time::timeSinceLevelLoad <= at) level.w.StepFrames(1);
    level.r.armoury->SelectWeaponAccordingToPoint(0);
    // Read straight after the call, while the throw's 1 s delay is still running; once it has
    // fired, it would no longer count as pending.
    EXPECT_EQ(level.r.armoury->IsInvoking("ThrowGernade"), at > 1);
    EXPECT_EQ(level.r.armoury->GernadeIsThrowing, at > 1);
  }
}

// At 2.1 s the switch waits, and no frame is stepped between the call and the checks. Everything
// tested here therefore belongs to putting the old weapon away, before the new one comes up.
TEST(ArmourySwitch, AnAbortedReloadGoesBackToNeutralAndTheLightsGoOff) {
  ArmouryLevel level;
  level.Start({3, 7}, 3);
  WeaponBehavior& held = *level.r.Slot(3);
  auto* meshAnimator = engine::GameObject::Create("Mesh")->AddComponent<engine::Animator>();
  held.WeaponAnimatorComponent = meshAnimator;
  held.bulletsPerClip = 30;
  held.bulletsToReload = 12;
  // A reload stopped halfway, with 5 of 12 loaded. The switch must set the 5 back to 0, or the
  // next reload would start from a stale count.
  held.bulletsReloaded = 5;
  held.useLight = true;
  auto* spot = engine::GameObject::Create("Spot")->AddComponent<engine::Light>();
  held.spot = spot;
  level.r.body->GetComponent<Ironsights>()->reloading = true;
  level.r.player->zoomed = true;

  level.r.armoury->SelectWeaponAccordingToPoint(7);
  EXPECT_EQ(meshAnimator->TriggerCount("Neutral"), 1);
  EXPECT_EQ(held.bulletsReloaded, 0);
  EXPECT_FALSE(level.r.body->GetComponent<Ironsights>()->reloading);
  EXPECT_FALSE(spot->enabled());
  EXPECT_FALSE(level.r.player->zoomed);
}

// The Neutral trigger is sent only for a slot other than 0 whose bulletsToReload is 1: slot 5 with
// 1 gets it, slot 5 with 2 and slot 0 with 1 do not. The rest of the restoring is the same in all
// three cases.
TEST(ArmouryTick, AfterATeleportTheWeaponInHandIsRestored) {
  struct Case {
    int inHand;
    int bulletsToReload;
    bool neutral;
  };
  for (const Case& c : {Case{5, 1, true}, Case{5, 2, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "slot " << c.inHand << ", " << c.bulletsToReload << " to reload");
    ArmouryLevel level;
    level.Start({5}, c.inHand);
    WeaponBehavior& held = *level.r.Slot(c.inHand);
    auto* weaponAnimator = engine::GameObject::Create("Mesh")->AddComponent<engine::Animator>();
    // This animator sits on a separate object and receives Neutral, while the idle trigger goes to
    // the animator on the slot itself.
    held.WeaponAnimatorComponent = weaponAnimator;
    held.CameraAnimatorComponent = &level.CameraAnimator();
    held.bulletsToReload = c.bulletsToReload;
    // The angles and the camera speed start away from their rest values, so the zeros and the 1
    // checked below prove a reset.
    held.gunAnglesTarget = {3, 4, 5};
    level.r.rigControl->CameraAnglesAnim = {1, 2, 3};
    level.CameraAnimator().speed = 0.5f;
    level.r.armoury->cameraToggleState = true;
    // Drawing the weapon at the start of the level may already have fired this trigger, so the
    // test looks for one more and not for a fixed count.
    const int idle = level.Animator(c.inHand).TriggerCount("IdleForward");
    level.Tick();
    EXPECT_FALSE(level.r.armoury->cameraToggleState);
    EXPECT_EQ(level.Animator(c.inHand).TriggerCount("IdleForward"), idle + 1);
    EXPECT_EQ(held.gunAnglesTarget, engine::Vector3(0, 0, 0));
    EXPECT_EQ(level.r.rigControl->CameraAnglesAnim, engine::Vector3(0, 0, 0));
    EXPECT_EQ(weaponAnimator->TriggerCount("Neutral"), c.neutral ? 1 : 0);
    EXPECT_EQ(level.CameraAnimator().TriggerCount("CamIdle"), 1);
    EXPECT_EQ(level.CameraAnimator().speed, 1);
  }

  ArmouryLevel level;  // a weapon without its animators: restored as far as it goes, once
  level.Start({5}, 5);
  level.r.armoury->cameraToggleState = true;
  // Serves as a marker. No switch is under way, so a tick that runs to its end clears it, while
  // one that broke off at the absent animators would leave it set.
  level.r.armoury->switching = true;
  level.Tick();
  EXPECT_FALSE(level.r.armoury->cameraToggleState);
  EXPECT_FALSE(level.r.armoury->switching) << "the rest of the tick ran";
}

TEST(ArmouryTick, AThrownOffhandGrenadeBringsThePreviousWeaponBack) {
  ArmouryLevel level;
  level.Start({3, 5}, 5);
  // The weapon to return to, 3, differs from the one in hand, 5, so the check proves that this
  // index is used.
  level.r.armoury->prevWepToGrenIndex = 3;
  level.r.armoury->grenadeThrownState = true;
  level.r.armoury->offhandThrowActive = true;
  level.Tick();
  // All three flags are down after the same tick, so the next tick does not start the return a
  // second time.
  EXPECT_FALSE(level.r.armoury->grenadeThrownState);
  EXPECT_FALSE(level.r.armoury->offhandThrowActive);
  EXPECT_FALSE(level.r.armoury->pullGrenadeState);
  level.w.StepSeconds(0.25f);
  EXPECT_EQ(level.r.armoury->currentWeapon, 3);
  // A stamp of the tick's own time would be about 0.25 s old here. An age of 0.5 s shows that it
  // was set about 0.25 s back.
  EXPECT_NEAR(level.r.armoury->switchTime, Time::time - 0.5f, 0.05f) << "an off-hand return counts as half done";
}

}  // namespace
}  // namespace game
