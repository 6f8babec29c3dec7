// A weapon lying in the level: which slot it gives, a magazine for a weapon already carried, and
// the room it makes at the carry limit (thrown, quietly removed, searched for, none at all).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/sniper/Gun.h"
#include "game/weapons/WeaponPickup2.h"
#include "tests/game/weapons/armoury_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_armoury::ArmouryLevel;
using testing_support::Obj;

// The copy a thrown weapon leaves in the world: a free body far from the rig.
GameObject* DropTemplate(int slot) {
  // The slot number in the name lets Copies tell which weapon was thrown. Gravity is off so that
  // neither the template nor its copies fall while the level runs.
  return Obj("Dropped " + std::to_string(slot)).At({50, 0, 50})
      .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })
      .With<engine::BoxCollider>()
      .Build();
}

// Only names with the "(Clone)" suffix that instantiating adds are counted, so the template
// itself, which has a rigid body too, does not pass for a thrown weapon.
int Copies(int slot) {
  int n = 0;
  for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
    if (body->gameObject()->GetName() == "Dropped " + std::to_string(slot) + "(Clone)") ++n;
  return n;
}

// A pick-up of `weaponNumber`, past its first frame.
WeaponPickup2* LayPickup(ArmouryLevel& level, int weaponNumber, std::function<void(WeaponPickup2&)> set = {}) {
  GameObject* go = Obj("Pickup").At({0, 0, 3}).With<WeaponPickup2>([&](WeaponPickup2& p) {
                     p.weaponNumber = weaponNumber;
                     // `set` runs after the number is written and before the first frame, so a
                     // case can override anything the pick-up reads when it starts.
                     if (set) set(p);
                   }).Build();
  level.w.StepFrames(1);
  return go->GetComponent<WeaponPickup2>();
}

// The slot is worked out during the pick-up's first frame, so the side preference has to be stored
// before LayPickup steps the world. With the submachine gun flag, preference 0 leads to slot 6 and
// 1 to slot 21; the rifle row uses 2 to show that any of these non-zero values picks the other
// side.
TEST(WeaponPickup, ItGivesTheSlotItsFlagsAndTheChosenSideName) {
  struct Case {
    const char* name;
    bool submachineGun, rifle;
    int noGermanSoldier;
    int slot;
  };
  const std::vector<Case> cases = {
      {"submachine gun", true, false, 0, 6},   {"submachine gun, other side", true, false, 1, 21},
      {"rifle", false, true, 0, 5},            {"rifle, other side", false, true, 2, 20},
      {"both flags: the submachine gun", true, true, 0, 6}, {"no flag: its own number", false, false, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level;
    level.Start({1, 4}, 4);
    engine::PlayerPrefs::SetInt("NoGermanSoldier", c.noGermanSoldier);
    // The number 9 differs from every slot a flag leads to, so a flag that was ignored would show
    // up as 9.
    WeaponPickup2* pickup = LayPickup(level, 9, [&](WeaponPickup2& p) {
      p.SubmachineGun = c.submachineGun;
      p.Rifle = c.rifle;
    });
    EXPECT_EQ(pickup->weaponNumber, c.slot);
    EXPECT_EQ(pickup->weaponObj.get(), level.r.slots.at(c.slot));
  }
}

TEST(WeaponPickup, InSniperModeItFindsNoWeaponAndTakingItChangesNothing) {
  ArmouryLevel level;
  level.Start({1, 4}, 4);
  // The sniper rifle has to be in place before the pick-up's first frame, because that is when the
  // pick-up looks for its weapon.
  Gun::Instance = Obj("Sniper Rifle").With<Gun>().Build()->GetComponent<Gun>();
  WeaponPickup2* pickup = LayPickup(level, 5);
  EXPECT_FALSE(pickup->weaponObj);
  engine::Ref<GameObject> lying = pickup->gameObject();
  lying->SendMessage("PickUpItem");
  level.RunTicking(0.5f);
  EXPECT_TRUE(lying);
  EXPECT_FALSE(level.r.Slot(5)->haveWeapon);
  EXPECT_EQ(level.r.armoury->currentWeapon, 4);
  EXPECT_TRUE(level.w.Errors().empty()) << level.w.Errors().front();
}

// The gain is one clip, cut off at the maximum: 50 + 30 gives 80, while 100 + 30 would be 130 and
// ends at 120. With 120 of 120 nothing is gained, yet the pick-up is still used up.
TEST(WeaponPickup, ACarriedWeaponGainsOneMagazineCappedAtItsMaximumAndStaysHolstered) {
  struct Case {
    int ammo, clip, maxAmmo, expected;
  };
  for (const Case& c : std::vector<Case>{{50, 30, 120, 80}, {100, 30, 120, 120}, {120, 30, 120, 120}}) {
    SCOPED_TRACE(c.ammo);
    ArmouryLevel level;
    level.Start({1, 3, 5}, 3);
    WeaponBehavior& carried = *level.r.Slot(5);
    carried.ammo = c.ammo;
    carried.bulletsPerClip = c.clip;
    carried.maxAmmo = c.maxAmmo;
    WeaponPickup2* pickup = LayPickup(level, 5);
    // The reference is taken before the pick-up is used, because it turns false once the object is
    // destroyed, where a plain pointer would dangle.
    engine::Ref<GameObject> lying = pickup->gameObject();
    pickup->PickUpItem();
    level.RunTicking(0.5f);
    EXPECT_EQ(carried.ammo, c.expected);
    EXPECT_EQ(level.r.armoury->currentWeapon, 3) << "no switch";
    EXPECT_FALSE(lying) << "the pick-up is used up";
  }
}

TEST(WeaponPickup, AtTheCarryLimitOneWeaponIsGivenUpForTheNewOne) {
  struct Case {
    const char* name;
    std::vector<int> carried;
    int inHand;
    int maxWeapons;
    bool removeOnUse;
    std::function<void(ArmouryLevel&)> set;
    int givenUp;  // -1: none
    bool thrown;  // a copy of the given-up weapon lands in the world
    int total;    // counted weapons afterwards
  };
  // Returns a setup step that makes the given slots undroppable. The list is captured by value
  // because the step runs long after this call has returned.
  auto fixed = [](std::vector<int> slots) {
    return [slots](ArmouryLevel& l) {
      for (int s : slots) l.r.Slot(s)->droppable = false;
    };
  };
  // With slot 5 fixed in hand, the search goes upwards: in {1, 3, 5, 9} it passes 7, which is not
  // carried, and gives up 9. In {1, 3, 5} nothing lies above, so it starts again at 0, passes slot
  // 1 and settles on 3.
  const std::vector<Case> cases = {
      {"the weapon in hand is thrown", {1, 3, 5}, 5, 2, true, {}, 5, true, 2},
      {"a kept pick-up: the weapon in hand goes without a copy", {1, 3, 5}, 5, 2, false, {}, 5, false, 2},
      {"the new weapon came from a kept pick-up", {1, 3, 5}, 5, 2, true,
       [](ArmouryLevel& l) { l.r.Slot(7)->dropWillDupe = true; }, 5, false, 2},
      {"the weapon in hand came from a kept pick-up", {1, 3, 5}, 5, 2, true,
       [](ArmouryLevel& l) { l.r.Slot(5)->dropWillDupe = true; }, 5, false, 2},
      {"in hand not droppable: the next carried slot upwards", {1, 3, 5, 9}, 5, 3, true, fixed({5}), 9, true, 3},
      {"nothing droppable above: the search wraps to slot 0", {1, 3, 5}, 5, 2, true, fixed({5}), 3, true, 2},
      {"a kept pick-up: the found slot goes without a copy", {1, 3, 5}, 5, 2, false, fixed({5}), 3, false, 2},
      // The grenades are carried and not droppable: a search that settled on slot 0 would throw them.
      {"nothing may be given up", {1, 3, 5}, 5, 2, true,
       [fixed](ArmouryLevel& l) {
         // With all three fixed, the new weapon is still taken and the total goes one over the
         // limit: slots 3, 5 and 7 make 3. The grenades add nothing to it.
         fixed({0, 3, 5})(l);
         l.r.Slot(0)->haveWeapon = true;
       },
       -1, false, 3},
      {"the new weapon does not count", {1, 3, 5}, 5, 2, true,
       [](ArmouryLevel& l) { l.r.Slot(7)->addsToTotalWeaps = false; }, -1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryLevel level(12);
    // Slot 0 gets a template as well, otherwise the check that no grenades were thrown could not
    // fail.
    for (int slot : {0, 3, 5, 7, 9}) level.r.Slot(slot)->weaponDropObj = DropTemplate(slot);
    level.r.armoury->maxWeapons = c.maxWeapons;
    level.Start(c.carried, c.inHand);
    // The level must start exactly at its limit, or no room would have to be made. Slot 1 is
    // carried but not counted, so {1, 3, 5} makes 2.
    ASSERT_EQ(level.r.armoury->totalWeapons, c.maxWeapons);
    if (c.set) c.set(level);
    WeaponPickup2* pickup = LayPickup(level, 7, [&](WeaponPickup2& p) { p.removeOnUse = c.removeOnUse; });
    pickup->PickUpItem();

    // No frame is stepped before these checks: giving up the old weapon, leaving its copy and
    // counting the new one all happen inside PickUpItem. Only the switch of weapons takes time.
    for (int slot : c.carried) {
      if (slot == 0) continue;
      EXPECT_EQ(level.r.Slot(slot)->haveWeapon, slot != c.givenUp) << "slot " << slot;
      EXPECT_EQ(Copies(slot), slot == c.givenUp && c.thrown ? 1 : 0) << "slot " << slot;
      if (slot == c.givenUp) {
        EXPECT_FALSE(level.r.Slot(slot)->dropWillDupe);
      }
    }
    EXPECT_EQ(Copies(0), 0);
    // The search records its result in weaponToDrop, so the field is checked only where a slot
    // other than the one in hand was given up.
    if (c.givenUp >= 0 && c.givenUp != c.inHand) {
      EXPECT_EQ(pickup->weaponToDrop, c.givenUp);
    }
    const WeaponBehavior& taken = *level.r.Slot(7);
    EXPECT_TRUE(taken.haveWeapon);
    // A weapon from a kept pick-up is marked, and the marked rows above leave no copy when given
    // up; otherwise taking and throwing could multiply weapons. Taking the weapon overwrites an
    // older mark, as in the row that sets it on slot 7 beforehand.
    EXPECT_EQ(taken.dropWillDupe, !c.removeOnUse);
    EXPECT_EQ(level.r.armoury->totalWeapons, c.total);
    level.RunTicking(0.5f);
    EXPECT_EQ(level.r.armoury->currentWeapon, 7) << "the timed switch brings the new weapon";
  }
}

TEST(WeaponPickup, AKeptPickupStaysAndATakenOneTakesItsParentAlong) {
  ArmouryLevel level;
  level.Start({1, 4}, 4);
  WeaponPickup2* kept = LayPickup(level, 5, [](WeaponPickup2& p) { p.removeOnUse = false; });
  engine::Ref<GameObject> keptObj = kept->gameObject();
  kept->PickUpItem();

  GameObject* model = Obj("Weapon Model").At({0, 0, 4}).Build();
  WeaponPickup2* taken = LayPickup(level, 6);
  // The pick-up becomes a child of the model only after its first frame, so the parent to remove
  // is the one it has when it is taken.
  taken->transform()->SetParent(model->transform());
  engine::Ref<GameObject> modelRef = model;
  engine::Ref<GameObject> takenObj = taken->gameObject();
  taken->PickUpItem();
  level.w.StepFrames(1);

  EXPECT_TRUE(keptObj);
  EXPECT_FALSE(modelRef);
  EXPECT_FALSE(takenObj);
  EXPECT_TRUE(level.r.Slot(5)->haveWeapon);
  EXPECT_TRUE(level.r.Slot(6)->haveWeapon);
}

}  // namespace
}  // namespace game
