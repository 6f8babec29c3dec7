// The armoury's level start: the stored weapon selection mapped onto the slot table, the carried
// weapons, the opening switch, the grenade ready, the weapon count, short tables, and the
// per-frame position follow, timers and action slow motion.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/scene/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemyAI.h"
#include "support/TempPrefs.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;
using testing_armoury::ArmouryRig;
using testing_armoury::BuildArmoury;

// The start tests store selection indexes in in-memory preferences, call Init by hand and read
// back slot indexes, carried flags, active objects and player links. SetUp builds the rig and
// steps one frame; the keys have to be written after that and before Init. ArmouryFrames goes on
// from a finished start and drives Tick and LateTick directly, often setting the global time scale
// first. The short-table and action-camera tests build their own worlds, because they need a
// smaller table or a different target per case.
class ArmouryStart : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.world().CreateScene("1");
    r_ = BuildArmoury();
    w_.StepFrames(1);
  }
  // Stores the selection (nullopt: never written) and runs the armoury's start.
  void Start(std::optional<int> primary, std::optional<int> pistol) {
    // An empty optional writes nothing, so a missing key can be told apart from a stored 0.
    if (primary) PlayerPrefs::SetInt("WeaponSelectedIndex", *primary);
    if (pistol) PlayerPrefs::SetInt("SWeaponSelectedIndex", *pistol);
    r_.armoury->Init();
  }

  // Members are destroyed in reverse order, so the world goes away while the in-memory preferences
  // still exist.
  testing_support::MemoryPrefs prefs_;
  testing_support::TestWorld w_;
  ArmouryRig r_;
};

TEST_F(ArmouryStart, ThePrimarySelectionNamesTheFirstWeaponSlot) {
  struct Case {
    std::optional<int> key;
    int slot;  // the editor's first weapon is 3
  };
  // The mapping is not a plain offset: 3 gives slot 7 while 4 gives slot 6, and 16 jumps to 20
  // because slot 19 belongs to the pistol selection. A missing key, -1, 18 and 1000 keep the 3 set
  // beforehand.
  const std::vector<Case> cases = {
      {std::nullopt, 3}, {0, 3}, {1, 4}, {2, 5}, {3, 7}, {4, 6}, {5, 8}, {6, 11}, {7, 9}, {8, 10}, {9, 12},
      {10, 13}, {11, 14}, {12, 15}, {13, 17}, {14, 16}, {15, 18}, {16, 20}, {17, 21}, {18, 3}, {-1, 3}, {1000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? std::to_string(*c.key) : "missing");
    // Each case gets its own preferences and world, so no stored key or changed slot carries over
    // from the one before.
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    w.world().CreateScene("1");
    ArmouryRig r = BuildArmoury();
    // Init overwrites this field when the key is in range, so it must be set again for each new
    // rig, before Init.
    r.armoury->firstWeapon = 3;
    w.StepFrames(1);
    if (c.key) PlayerPrefs::SetInt("WeaponSelectedIndex", *c.key);
    r.armoury->Init();

    EXPECT_EQ(r.armoury->firstWeapon, c.slot);
    EXPECT_TRUE(r.Slot(c.slot)->haveWeapon);
    EXPECT_EQ(r.armoury->currentWeapon, c.slot);
    EXPECT_EQ(r.armoury->CurrentWeaponBehaviorComponent.get(), r.Slot(c.slot));
    // Comparing the whole list also catches a second slot left active, which the index checks
    // above would miss.
    EXPECT_EQ(r.ActiveSlots(), std::vector<int>{c.slot}) << "only the weapon in hand is active";
  }
}

TEST_F(ArmouryStart, ThePistolSelectionNamesTheSecondWeaponSlot) {
  struct Case {
    std::optional<int> key;
    int slot;
  };
  // Keys 0 to 3 map straight to their slots and 4 jumps to 19. Outside that range, as with 5, -2
  // or a missing key, the second weapon is slot 0.
  const std::vector<Case> cases = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 19}, {5, 0}, {-2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? std::to_string(*c.key) : "missing");
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    w.world().CreateScene("1");
    ArmouryRig r = BuildArmoury();
    // No primary key is stored here, so slot 5 stays the first weapon in every case.
    r.armoury->firstWeapon = 5;
    r.walker->hideWeapon = true;  // refuses the opening switch, so the carried flags stay as set
    w.StepFrames(1);
    if (c.key) PlayerPrefs::SetInt("SWeaponSelectedIndex", *c.key);
    r.armoury->Init();

    EXPECT_EQ(r.armoury->secondWeapon, c.slot);
    // Exactly two slots may be carried: key 4 gives slots 5 and 19, and the other twenty must be
    // false.
    for (int i = 0; i < 22; ++i) EXPECT_EQ(r.Slot(i)->haveWeapon, i == c.slot || i == 5) << "slot " << i;
  }
}

TEST_F(ArmouryStart, AFreshInstallCarriesTheFragGrenadeUntilTheOpeningSwitchPutsItAway) {
  r_.armoury->firstWeapon = 6;
  Start(std::nullopt, std::nullopt);
  // The index still names slot 0 although its carried flag is dropped below, so the two must not
  // be read as one state.
  EXPECT_EQ(r_.armoury->secondWeapon, 0);
  EXPECT_EQ(r_.armoury->currentWeapon, 6);
  EXPECT_FALSE(r_.Slot(0)->haveWeapon) << "a switch to any slot but 0 drops the grenade's carried flag";
  EXPECT_TRUE(r_.Slot(6)->haveWeapon);
}

TEST_F(ArmouryStart, SlotsAreNumberedAndTheFirstGrenadeIsReady) {
  GameObject* smoke = testing_support::Obj("Smoke Grenade").With<WeaponBehavior>().Build(r_.weapons->transform());
  // The rig already holds slots 0 to 21, so the added grenade takes index 22.
  r_.armoury->weaponOrder.push_back(smoke);
  // The smoke grenade is put first although it is last in the weapon table, which keeps the two
  // kinds of index apart.
  r_.armoury->grenadeOrder = {smoke, r_.slots[0]};
  Start(3, 2);

  for (int i = 0; i < 22; ++i) EXPECT_EQ(r_.Slot(i)->weaponNumber, i);
  EXPECT_EQ(r_.armoury->currentGrenade, 0);
  // currentGrenade is a position in grenadeOrder, while grenadeWeapon is a position in
  // weaponOrder: 0 in the first leads to 22 in the second.
  EXPECT_EQ(r_.armoury->grenadeWeapon, 22);
  EXPECT_EQ(r_.armoury->GrenadeWeaponBehaviorComponent.get(), smoke->GetComponent<WeaponBehavior>());
  EXPECT_EQ(r_.armoury->weaponBehaviors.size(), 23u) << "every weapon below the armoury, inactive ones too";
}

TEST_F(ArmouryStart, TheBackupWeaponAndSlotZeroNeverCount) {
  r_.Slot(9)->haveWeapon = true;
  r_.Slot(12)->haveWeapon = true;
  // Slot 12 is carried but opts out of the count, so being carried is not enough to be counted.
  r_.Slot(12)->addsToTotalWeaps = false;
  Start(1, 1);  // slots 4 and 1 (the backup)

  WeaponBehavior* backup = r_.Slot(1);
  EXPECT_TRUE(backup->haveWeapon);
  EXPECT_FALSE(backup->droppable);
  EXPECT_FALSE(backup->addsToTotalWeaps);
  // Slots 1, 4, 9 and 12 are carried; 1 and 12 do not add to the total, which leaves two.
  EXPECT_EQ(r_.armoury->totalWeapons, 2) << "slots 4 and 9";

  r_.Slot(15)->haveWeapon = true;
  r_.Slot(0)->haveWeapon = true;  // the frag grenade, carried after a switch to it
  // Writing haveWeapon directly does not change the total, so the count is run again. Slot 15
  // raises it to 3 and slot 0 adds nothing.
  r_.armoury->UpdateTotalWeapons();
  EXPECT_EQ(r_.armoury->totalWeapons, 3) << "slots 4, 9 and 15";
}

TEST_F(ArmouryStart, WiresThePlayerAndAddsAFlatSoundSource) {
  auto* crosshair = testing_support::Obj("Crosshair").With<engine::Image>().Build()->GetComponent<engine::Image>();
  r_.player->crosshairUiImage = crosshair;
  // The player instance and its crosshair are in place before Start, since the links are checked
  // straight after Init.
  FPSPlayer::Instance = r_.player;
  r_.weapons->AddComponent<engine::AudioSource>();
  r_.weapons->AddComponent<engine::AudioSource>();
  Start(2, 1);

  EXPECT_EQ(PlayerWeapons::Instance.get(), r_.armoury);
  EXPECT_EQ(r_.armoury->Cursor.get(), crosshair);
  EXPECT_EQ(r_.armoury->mainCamTransform.get(), r_.camera->transform());
  EXPECT_EQ(r_.armoury->CameraControlComponent.get(), r_.rigControl);
  EXPECT_EQ(r_.armoury->playerObj.get(), r_.body);
  // The camera object is the parent of the camera's transform, not the object that carries the
  // camera.
  EXPECT_EQ(r_.armoury->cameraObj.get(), r_.camera->transform()->parent()->gameObject());
  EXPECT_EQ(r_.armoury->FPSWalkerComponent.get(), r_.walker);
  EXPECT_EQ(r_.armoury->FPSPlayerComponent.get(), r_.player);
  // Only the two sources on the weapons object are listed; the flat one added to the player's body
  // is held apart in aSource.
  EXPECT_EQ(r_.armoury->aSources.size(), 2u);
  ASSERT_TRUE(r_.armoury->aSource);
  EXPECT_EQ(r_.armoury->aSource->gameObject(), r_.body);
  // A blend of 0 makes the sound fully 2D, so distance does not change its volume.
  EXPECT_EQ(r_.armoury->aSource->spatialBlend, 0);
  EXPECT_FALSE(r_.armoury->aSource->playOnAwake);
  EXPECT_FALSE(r_.armoury->aSource->isPlaying());
  EXPECT_EQ(r_.player->WeaponBehaviorComponent.get(), r_.Slot(5)) << "the switch hands the player its weapon";
  EXPECT_EQ(r_.rigControl->gun.get(), r_.slots[5]);
}

TEST_F(ArmouryStart, TakesTheFirstActiveDirectionalLightAsTheSun) {
  testing_support::Obj("Lamp").With<engine::Light>([](engine::Light& l) { l.type = engine::LightType::Point; }).Build();
  // This light has the right type, so only its inactive state can rule it out, just as only the
  // type rules out the lamp.
  testing_support::Obj("Old Sun").Inactive()
      .With<engine::Light>([](engine::Light& l) { l.type = engine::LightType::Directional; }).Build();
  GameObject* sun = testing_support::Obj("Sun")
                        .With<engine::Light>([](engine::Light& l) { l.type = engine::LightType::Directional; }).Build();
  Start(1, 1);
  EXPECT_EQ(r_.armoury->sunLightObj.get(), sun->transform());
}

TEST(ArmouryShortTable, SlotsBeyondTheTableAreLeftAloneAndTheOpeningSwitchFallsBackToSlotZero) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().CreateScene("1");
  // Ten slots give valid indexes 0 to 9, so both stored selections point past the end.
  ArmouryRig r = BuildArmoury(10);
  w.StepFrames(1);
  PlayerPrefs::SetInt("WeaponSelectedIndex", 17);  // slot 21
  PlayerPrefs::SetInt("SWeaponSelectedIndex", 4);  // slot 19
  r.armoury->Init();

  // The mapped index is kept even though no such slot exists, so firstWeapon must be checked
  // against the table size before it is used as an index.
  EXPECT_EQ(r.armoury->firstWeapon, 21);
  EXPECT_EQ(r.armoury->currentWeapon, 0);
  EXPECT_EQ(r.ActiveSlots(), std::vector<int>{0});
  // Slot 0 is in hand but is left out of the count, hence zero.
  EXPECT_EQ(r.armoury->totalWeapons, 0);
  EXPECT_TRUE(w.Errors().empty());

  // The stored 17 and 4 are still in the preferences, so this armoury meets selections with no
  // slots at all.
  testing_support::TestWorld empty;
  empty.world().CreateScene("1");
  auto* bare = testing_support::Obj("Weapons").With<PlayerWeapons>().Build()->GetComponent<PlayerWeapons>();
  empty.StepFrames(1);
  bare->Init();  // no table, no level manager: nothing to wire, and no fault
  EXPECT_EQ(PlayerWeapons::Instance.get(), bare);
  EXPECT_EQ(bare->totalWeapons, 0);
}

class ArmouryFrames : public ArmouryStart {
 protected:
  void SetUp() override {
    // The base set-up must come first, because Start uses the rig it builds. Keys 2 and 1 then put
    // slot 5 in hand with slot 1 as backup.
    ArmouryStart::SetUp();
    Start(2, 1);
  }
};

TEST_F(ArmouryFrames, TheWeaponsFollowTheCameraPositionButNotItsRotation) {
  r_.weapons->transform()->SetParent(nullptr, true);  // as after the blueprint root is taken apart
  const engine::Quaternion before = r_.weapons->transform()->rotation();
  r_.camera->transform()->SetPosition({3, 2, -7});
  r_.camera->transform()->SetEulerAngles({10, 80, 0});
  // LateTick is called without stepping a frame, so the change in position comes from this call
  // alone.
  r_.armoury->LateTick();
  EXPECT_NEAR(glm::distance(r_.weapons->transform()->position(), engine::Vector3(3, 2, -7)), 0, 1e-5f);
  // The dot product of two unit quaternions is 1 for equal rotations; for rotations 80 degrees
  // apart it would be cos 40, about 0.77.
  EXPECT_NEAR(glm::dot(r_.weapons->transform()->rotation(), before), 1, 1e-5f);
}

TEST_F(ArmouryFrames, SwitchAndSprintSwitchWindowsCloseOnTime) {
  // This moves level time past the 2 s mark, after which a switch is delayed rather than
  // immediate.
  w_.StepSeconds(3);
  r_.armoury->SelectWeaponAccordingToPoint(1);
  const float started = r_.armoury->switchTime;
  r_.armoury->Tick();
  EXPECT_TRUE(r_.armoury->switching);
  w_.StepSeconds(0.3f);
  EXPECT_EQ(r_.armoury->currentWeapon, 1) << "after 2 s of level time a switch waits 0.2 s";
  // Stamping the present time opens the sprint window about 0.3 s after the switch began, so the
  // two windows overlap. By 0.88 s after the switch both must have closed.
  r_.armoury->sprintSwitchTime = Time::time;
  r_.armoury->Tick();
  EXPECT_TRUE(r_.armoury->sprintSwitching);
  while (Time::time < started + 0.88f) w_.StepFrames(1);
  r_.armoury->Tick();
  EXPECT_FALSE(r_.armoury->switching);
  EXPECT_FALSE(r_.armoury->sprintSwitching);
}

TEST_F(ArmouryFrames, ActionSlowMotionHoldsTheTimeScaleAndPhysicsStep) {
  struct Case {
    float scaleBefore;
    bool curvyPathEnd, closeToHitTarget;
    float scale;
    bool slowMoFlagAfter;
  };
  // With neither flag, or only CloseToHitTarget, the scale becomes 0.085 from 0 as well as from 1.
  // CurvyPathEnd alone takes 0.5 to 0.415, and both flags take 0 to 0.065. Starting from 2 with
  // both flags, the scale ends at 1 and the static flag is cleared.
  for (const Case& c : {Case{0, true, true, 0.065f, true}, Case{0.5f, true, false, 0.415f, true},
                        Case{1, false, true, 0.085f, true}, Case{0, false, false, 0.085f, true},
                        Case{2, true, true, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.scaleBefore << " " << c.curvyPathEnd << c.closeToHitTarget);
    // The flag is static and Tick can clear it, so it is set again for each case.
    PlayerWeapons::isSlowMoTrue = true;
    r_.armoury->ActionSlowMotion = true;
    r_.armoury->CurvyPathEnd = c.curvyPathEnd;
    r_.armoury->CloseToHitTarget = c.closeToHitTarget;
    Time::timeScale = c.scaleBefore;
    r_.armoury->Tick();
    EXPECT_FLOAT_EQ(Time::timeScale, c.scale);
    // The physics step shrinks with the scale: 0.085 gives 0.0017, which keeps the number of steps
    // per real second unchanged.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, c.scale * 0.02f);
    EXPECT_EQ(PlayerWeapons::isSlowMoTrue, c.slowMoFlagAfter);
  }

  Time::timeScale = 1;
  r_.armoury->ActionSlowMotion = false;
  // Starting slow motion freezes time at 0 and clears both path flags, so the next Tick meets the
  // same state as the fourth case above and gives 0.085.
  r_.armoury->ActiveSlowMotion();
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(r_.armoury->ActionSlowMotion);
  EXPECT_TRUE(r_.armoury->isSlowMo);
  EXPECT_FALSE(r_.armoury->CurvyPathEnd);
  EXPECT_FALSE(r_.armoury->CloseToHitTarget);
  r_.armoury->Tick();
  EXPECT_FLOAT_EQ(Time::timeScale, 0.085f);

  r_.armoury->ActionSlowMotion = false;
  Time::timeScale = 0.3f;
  // A scale of 0.3 would give a step of 0.006 if Tick recomputed it, so keeping 0.02 shows that it
  // did not.
  Time::fixedDeltaTime = 0.02f;
  r_.armoury->Tick();
  EXPECT_FLOAT_EQ(Time::timeScale, 0.3f) << "without action slow motion the tick leaves time alone";
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(ArmouryFrames, TheSecondSoundSourcePausesWithTheTimeScale) {
  // The armoury's own sources are read at start; give it two and start again.
  r_.weapons->AddComponent<engine::AudioSource>();
  auto* second = r_.weapons->AddComponent<engine::AudioSource>();
  r_.armoury->Init();
  // The test owns the clip and hands the source its address, so the clip has to outlive the last
  // Tick below.
  auto clip = std::make_unique<engine::AudioClip>("loop", 10.0f);
  second->clip = clip.get();
  second->Play();
  ASSERT_TRUE(second->isPlaying());

  Time::timeScale = 0;
  // Tick compares the time scale with audioPaused, so a pause or resume shows only after the next
  // Tick.
  r_.armoury->Tick();
  EXPECT_TRUE(second->isPaused());
  EXPECT_TRUE(r_.armoury->audioPaused);
  Time::timeScale = 1;
  r_.armoury->Tick();
  EXPECT_FALSE(r_.armoury->audioPaused);
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(ArmouryFrames, GivingEverythingCarriesEveryWeaponWithAFullReserve) {
  // Unequal amounts are set on purpose; otherwise the equality check in the loop could pass on
  // untouched defaults.
  r_.Slot(7)->ammo = 3;
  r_.Slot(7)->maxAmmo = 90;
  r_.armoury->GiveAllWeaponsAndAmmo();
  for (int i = 0; i < 22; ++i) {
    EXPECT_TRUE(r_.Slot(i)->haveWeapon) << "slot " << i;
    EXPECT_EQ(r_.Slot(i)->ammo, r_.Slot(i)->maxAmmo) << "slot " << i;
  }
  EXPECT_EQ(r_.Slot(7)->ammo, 90);
  // No time is stepped first, unlike in the switch timing test, so the 0.2 s wait does not apply.
  r_.armoury->SelectWeaponAccordingToPoint(7);
  EXPECT_EQ(r_.armoury->currentWeapon, 7) << "early in the level the switch completes at once";
  EXPECT_EQ(r_.ActiveSlots(), std::vector<int>{7});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The action-camera check looks through the centre of the player's view: only a soldier that is
// not the mission's main objective counts, and the check's layers decide what the ray sees.
TEST(ArmouryActionCamCheck, CountsOnlySoldiersThatAreNotTheMainObjective) {
  struct Case {
    const char* name;
    bool soldier;
    bool mainObjective;
    int layerMask;
    bool expected;
  };
  // A mask of ~0 lets the ray see every layer. 1 << 3 leaves only layer 3, so the same soldier
  // that counts in the first case goes unseen in the last.
  const Case cases[] = {
      {"soldier", true, false, ~0, true},
      {"main objective", true, true, ~0, false},
      {"plain crate", false, false, ~0, false},
      {"soldier outside the layers", true, false, 1 << 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    w.world().CreateScene("1");
    testing_armoury::ArmouryRig r = testing_armoury::BuildArmoury(2);
    // Init is not run in this test, so the camera and the layers are handed over by hand.
    r.armoury->NormalCamera = r.camera->GetComponent<engine::Camera>();
    r.armoury->ForActionCamCheckingRaycast = c.layerMask;
    // Asking once with nothing ahead shows that a later true comes from the target.
    EXPECT_FALSE(r.armoury->CheckingToEnableActionCamOrNot()) << "nothing ahead yet";
    auto target = testing_support::Obj("Target").At({0, 1.9f, 10}).With<engine::BoxCollider>();
    if (c.soldier) target.With<EnemyAI>().With<CharacterStats>();
    GameObject* t = target.Build();
    // The stats exist only once the object is built, and the crate has none, so the flag is set
    // here behind a null check.
    if (auto* stats = t->GetComponent<CharacterStats>()) stats->MainObjective = c.mainObjective;
    w.StepFrames(1);
    EXPECT_EQ(r.armoury->CheckingToEnableActionCamOrNot(), c.expected);
  }
}

}  // namespace
}  // namespace game
