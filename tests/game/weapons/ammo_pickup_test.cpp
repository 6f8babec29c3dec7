// The ammunition box: each slot's refill rule and the box's one sound, what becomes of the box once used,
// the box the HUD's rewarded refill reaches, and the player walking into the shipped box.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "game/core/CodeOptimizationManager.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/PlayerWeapons.h"
#include "tests/game/weapons/placed_rig.h"
#include "tests/game/weapons/pickup_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_pickups::PickupLevel;
using testing_support::Obj;

// The pick-up level with a box's two clips.
struct AmmoLevel : PickupLevel {
  engine::Ref<engine::AudioClip> pickupSound, fullSound;

  // The base class is built before these members, so its pool can already hand out clips here. The
  // two names keep the plays of one clip apart from those of the other.
  AmmoLevel() : pickupSound(pool.Clip("ammo pickup")), fullSound(pool.Clip("ammo full")) {}

  AmmoPickup* Box(const std::string& name = "Ammo Box", std::function<void(AmmoPickup&)> set = {}) {
    GameObject* go = Obj(name).At({0, 0, 5}).With<engine::BoxCollider>().With<AmmoPickup>([&](AmmoPickup& a) {
                       a.ammoToAdd = 30;
                       a.pickupSound = pickupSound;
                       a.fullSound = fullSound;
                       // The caller's changes come last, so a test can override the amount or the
                       // clips set above.
                       if (set) set(a);
                     }).Build();
    return go->GetComponent<AmmoPickup>();
  }
};

TEST(AmmoPickup, EverySlotIsRefilledByItsOwnRuleAndTheBoxSoundsOnce) {
  struct Case {
    const char* name;
    int slot;  // 0 is the frag grenade
    int ammo, maxAmmo, refill;
    int expected;
    bool full;
  };
  // Worked through with the box's 30: 10 + 30 stays under 200, so the slot gets 60; 190 + 30
  // passes 200, so it gets 200; 170 + 30 is not past 200, so it gets 180. Grenades at 3 reach 33,
  // which passes a maximum of 10 and gives 10, but not a maximum of 100, where the count stays 3.
  // That last slot is still below its maximum, so the pick-up clip is expected although nothing
  // changed.
  const std::vector<Case> cases = {
      {"little left: set to the refill amount, not raised by 30", 1, 10, 200, 60, 60, false},
      {"30 more would pass the maximum: the maximum", 1, 190, 200, 60, 200, false},
      {"30 more would reach the maximum exactly: still the refill amount", 1, 170, 200, 180, 180, false},
      {"already full", 1, 200, 200, 60, 200, true},
      {"grenades: raised only past their maximum", 0, 3, 10, 60, 10, false},
      {"grenades below: left as they are", 0, 3, 100, 60, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AmmoLevel level;
    // Both slots start full and the case then overwrites its own one, so that slot alone decides
    // which sound is expected. Filling in the other order would wipe the case's numbers.
    level.Fill(0, 10, 10);
    level.Fill(1, 200, 200);
    level.Fill(c.slot, c.ammo, c.maxAmmo, c.refill);
    AmmoPickup* box = level.Box("Ammo Box", [](AmmoPickup& a) { a.removeOnUse = false; });
    // Init is called by hand here, in place of a level's dispatcher.
    box->Init();
    box->PickUpItem();
    EXPECT_EQ(level.r.Slot(c.slot)->ammo, c.expected);
    // The other slot is full: the box sounds full only when it gave nothing.
    EXPECT_EQ(level.pool.Played(level.fullSound), c.full ? 1 : 0);
    EXPECT_EQ(level.pool.Played(level.pickupSound), c.full ? 0 : 1);
  }
}

TEST(AmmoPickup, AUsedBoxGoesAwayGoesBackToItsPoolEntryOrStays) {
  struct Case {
    const char* name;
    bool removeOnUse;
    bool pooled;
    bool allFull;
    bool stays;
  };
  // For the pooled row, stays is false although the object survives: it is no longer in the level
  // but waits switched off under the pool.
  const std::vector<Case> cases = {
      {"destroyed", true, false, false, false},
      {"back in the pool", true, true, false, false},
      {"kept", false, false, false, true},
      {"nothing needed: kept", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AmmoLevel level;
    level.Fill(0, 10, 10);
    level.Fill(1, c.allFull ? 200 : 10, 200, 60);
    AmmoPickup* box = level.Box("Ammo Box", [&](AmmoPickup& a) {
      a.removeOnUse = c.removeOnUse;
      // Index 3 names the pool entry prepared below; 0 is the value for a box that belongs to no
      // pool.
      a.objectPoolIndex = c.pooled ? 3 : 0;
    });
    if (c.pooled) {
      auto& entry = level.pool.pool->objRegistry[3];
      // The entry must know the box before it is used, so that there is a place to give it back
      // to.
      entry.pooledObjs.emplace_back(box->gameObject());
      entry.poolSize = 1;
    }
    // This reference outlives the box and reads false after a destruction, where the raw pointer
    // would dangle.
    engine::Ref<GameObject> obj = box->gameObject();
    box->Init();
    box->PickUpItem();
    level.w.StepFrames(1);
    // A pooled box must still exist after use, just as a kept one does. Only the first row expects
    // the object to be gone.
    ASSERT_EQ(static_cast<bool>(obj), c.stays || c.pooled);
    if (c.pooled) {
      EXPECT_FALSE(obj->activeSelf());
      EXPECT_EQ(obj->transform()->parent(), level.pool.pool->transform());
    }
    if (c.stays) {
      EXPECT_TRUE(obj->activeSelf());
      // The slot is emptied again to 10, so a second use has something to give and the count of 60
      // can come from nothing but that use.
      level.Fill(1, 10, 200, 60);
      box->PickUpItem();
      EXPECT_EQ(level.r.Slot(1)->ammo, 60) << "a kept box refills again";
    }
  }
}

TEST(AmmoPickup, OnlyTheBoxForTheRewardedRefillBecomesTheInstanceAndOnlyWithThePlayer) {
  struct Case {
    const char* name;
    const char* box;
    bool player;
    bool instance;
  };
  const std::vector<Case> cases = {
      {"the rewarded refill's box", "Ammo_Pickup(ForWatchAddButton)", true, true},
      {"another box", "Ammo_Pickup", true, false},
      {"no player in the scene", "Ammo_Pickup(ForWatchAddButton)", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AmmoLevel level;
    // The player is taken away before Init runs, because Init is what looks for it.
    if (!c.player) FPSPlayer::Instance = nullptr;
    AmmoPickup* box = level.Box(c.box);
    box->Init();
    // The instance is compared with this box, not just tested for null, so another box in that
    // place would not pass.
    EXPECT_EQ(AmmoPickup::Instance.get() == box, c.instance);
    // The link to the armoury depends on the player alone: the second row's box gets it too,
    // although its name keeps it from becoming the instance.
    EXPECT_EQ(box->PlayerWeaponsComponent.get() == level.r.armoury, c.player);
  }
}

TEST(AmmoPickup, UsedBeforeTheLevelSetItUpItStillRefills) {
  AmmoLevel level;
  level.Fill(1, 10, 200, 60);
  AmmoPickup* box = level.Box();
  // No Init has run on this box, so the pick-up has to find the armoury by itself. The slot goes
  // from 10 to 60 as usual.
  box->gameObject()->SendMessage("PickUpItem");
  EXPECT_EQ(level.r.Slot(1)->ammo, 60);
  EXPECT_TRUE(level.w.Errors().empty()) << level.w.Errors().front();
}

TEST(AmmoPickup, ThePlayerWalkingIntoItsTriggerTakesItAndNothingElseDoes) {
  // The shipped box and the shipped player in a level whose world-object dispatcher sets the box
  // up, as a level scene lists its boxes.
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  ASSERT_NE(PlaceRigOnFloor(w, 60), nullptr);
  GameObject* boxObj = engine::Instantiate(w.world().LoadPrefab("pickups/Ammo"), {0, 0.175f, 4}, engine::kIdentity);
  ASSERT_NE(boxObj, nullptr);
  engine::Ref<GameObject> boxRef = boxObj;
  auto* box = boxObj->GetComponent<AmmoPickup>();
  auto* manager = Obj("Level Objects").With<CodeOptimizationManager>().Build()->GetComponent<CodeOptimizationManager>();
  // The box is listed before the world is stepped, so it is there when the manager goes through
  // its list.
  manager->ammoPickupObjs.emplace_back(box);
  // Without gravity the crate stays at the height it is put at, both beside the box and inside it.
  auto body = [](engine::Rigidbody& b) { b.useGravity = false; };
  GameObject* crate = Obj("Crate").At({4, 0.5f, 0}).With<engine::Rigidbody>(body).With<engine::BoxCollider>().Build();
  w.StepSeconds(1.5f);  // the dispatchers' set-up, then the boxes' a second in

  WeaponBehavior& inHand = *PlayerWeapons::Instance->CurrentWeaponBehaviorComponent;
  // These values are set after the set-up has run, so it cannot overwrite them. The weapon in hand
  // stands at 10, which makes any refill visible.
  inHand.ammo = 10;
  inHand.maxAmmo = 200;
  inHand.AmmoToRefil = 60;
  auto* capsule = FPSPlayer::Instance->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(boxObj->GetComponent<engine::BoxCollider>(), capsule))
      << "the player passes through the solid box";

  // The crate is moved straight onto the box and given three frames, enough for an overlap to be
  // noticed if the trigger answered to it.
  crate->transform()->SetPosition({0, 0.5f, 4});
  w.StepFrames(3);
  EXPECT_EQ(inHand.ammo, 10) << "a crate is no player";
  EXPECT_TRUE(boxRef);
  // Only the player can take the box, so nothing else inside its trigger costs a pair.
  engine::Collider* trigger = nullptr;
  // The box also has a solid collider, so the trigger is picked by its flag from the box and its
  // children.
  for (auto* c : boxObj->GetComponentsInChildren<engine::Collider>())
    if (c->isTrigger) trigger = c;
  ASSERT_NE(trigger, nullptr);
  for (engine::Collider* other : engine::PhysicsWorld::Current()->PairedWith(trigger))
    EXPECT_NE(other->gameObject(), crate) << "the crate in the box has a pair with it";
  // The crate leaves the player's path again, or it would stand between the player and the box.
  crate->transform()->SetPosition({4, 0.5f, 0});
  w.StepFrames(1);

  auto& input = w.world().GetSystem<engine::InputSystem>();
  input.SetButton("Forward", true);
  // The walk stops at the first change in ammunition. The limit of 180 frames makes a box that is
  // never taken fail the check below instead of looping for ever.
  for (int i = 0; i < 180 && inHand.ammo == 10; ++i) w.StepFrames(1);
  input.SetButton("Forward", false);
  EXPECT_EQ(inHand.ammo, 60);
  // The box is destroyed at its use but goes away with the frame, so one more is needed before the
  // reference reads false.
  w.StepFrames(1);
  EXPECT_FALSE(boxRef) << "the shipped box goes once used";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game
