// The soldier's weapon models: which one is shown, what the aiming and the attack behaviour are
// handed, and what a bad weapon number does.
#include <gtest/gtest.h>

#include <string>

#include "aiming_rig.h"

namespace {

using aiming_rig::AimingSoldier;
using aiming_rig::AimingWorld;
using game::AI::WeaponReferences;

// Builds a soldier in an AimingWorld, lets its start-up pick a weapon, and then reads back what
// that choice left behind. Soldier() sets weaponIndex before Start, because the start-up is what
// turns the number into a shown model. The tests then compare the models' active flags, the
// targets held by the IK handler, the attack's flashes and shot sound, and the world's error list.
// A test that needs another setting in place before Start builds its soldier by hand.
class WeaponManagerTest : public ::testing::Test {
 protected:
  AimingSoldier Soldier(int rifles, int weaponIndex) {
    AimingSoldier a = world.Make("Enemy", {0, 0, 0}, rifles);
    a.s.weapons->weaponIndex = weaponIndex;
    world.Start(a);
    return a;
  }
  static bool Shown(engine::GameObject* o) { return o->activeSelf(); }

  AimingWorld world;
};

TEST_F(WeaponManagerTest, TheChosenModelIsShownAndItsPartsHandedOver) {
  AimingSoldier a = Soldier(4, 3);
  game::AI::weaponmanager& wm = *a.s.weapons;
  // Only the chosen one is available, so its number past the end becomes 0.
  ASSERT_EQ(wm.availableWeapons.size(), 1u);
  EXPECT_EQ(wm.weaponIndex, 0);
  ASSERT_NE(wm.ReturnCurrentWeapon(), nullptr);
  // The id proves which model was picked. weaponIndex 0 is a position in availableWeapons, while
  // the same rifle is still number 3 in Weapons.
  EXPECT_EQ(wm.ReturnCurrentWeapon()->weaponId, "rifle3");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(a.rifles[i]), i == 3);
    EXPECT_EQ(Shown(wm.Weapons[i].ikHolder.get()), i == 3);
    ASSERT_EQ(wm.Weapons[i].muzzle.size(), 1u) << "every model's flashes are gathered, shown or not";
  }

  const WeaponReferences& chosen = wm.Weapons[3];
  game::AI::IKHandler& ik = *a.s.ik;
  EXPECT_EQ(ik.weaponHolder.get(), wm.transform()->GetChild(0));
  EXPECT_EQ(ik.rightHandIkTarget.get(), chosen.rightHandTarget.get());
  EXPECT_EQ(ik.rightHandIKRotation.get(), chosen.rightHandRotation.get());
  EXPECT_EQ(ik.leftHandIkTarget.get(), chosen.leftHandTarget.get());
  EXPECT_EQ(ik.rightElbowTarget.get(), chosen.rightElbowTarget.get());
  EXPECT_EQ(ik.leftElbowTarget.get(), chosen.leftElbowTarget.get());
  EXPECT_EQ(ik.overrideLookTarget.get(), nullptr);

  ASSERT_EQ(a.attack->muzzleFire.size(), 1u);
  EXPECT_EQ(a.attack->muzzleFire[0].get(), chosen.muzzle[0].get());
  EXPECT_EQ(a.shotSource->clip.get(), chosen.weaponStats.shootSound.get());
  EXPECT_EQ(a.attack->modelAnim.get(), nullptr) << "the model has no animator of its own";
}

TEST_F(WeaponManagerTest, SwitchingByRecordAndFindingById) {
  AimingSoldier a = Soldier(3, 0);
  game::AI::weaponmanager& wm = *a.s.weapons;
  // Records 0 and 2 now share an id, so the lookup has to choose between them.
  wm.Weapons[2].weaponId = "rifle0";
  EXPECT_EQ(wm.ReturnWeaponWithID("rifle0"), &wm.Weapons[2]) << "the last of that id";
  EXPECT_EQ(wm.ReturnWeaponWithID("rifle1"), &wm.Weapons[1]);
  EXPECT_EQ(wm.ReturnWeaponWithID("panzerfaust"), nullptr);

  // Starts above zero, so that the 0 checked below can only come from the switch.
  a.s.ik->leftHandIKweight = 0.8f;
  // This is a copy, so the flag set on it does not reach wm.Weapons[1]. The switch has to take the
  // flag from the record it is given.
  WeaponReferences oneHanded = wm.Weapons[1];
  oneHanded.dis_LHIK_notAiming = true;
  wm.SwitchWeaponWithTargetWeapon(oneHanded);
  EXPECT_FALSE(Shown(a.rifles[0]));
  EXPECT_TRUE(Shown(a.rifles[1]));
  EXPECT_EQ(wm.weaponIndex, 0) << "no index handling";
  EXPECT_TRUE(a.s.ik->LHIK_dis_notAiming);
  EXPECT_EQ(a.s.ik->leftHandIKweight, 0);
  EXPECT_EQ(a.shotSource->clip.get(), wm.Weapons[1].weaponStats.shootSound.get());

  // Back by number; a negative one means the first too.
  wm.SwitchWeapon(-2);
  EXPECT_EQ(wm.weaponIndex, 0);
  EXPECT_TRUE(Shown(a.rifles[0]));
  EXPECT_FALSE(Shown(a.rifles[1]));
  EXPECT_FALSE(a.s.ik->LHIK_dis_notAiming);
}

TEST_F(WeaponManagerTest, AWeaponNumberOutsideTheListIsAnErrorNotAFailedSoldier) {
  // Two rifles are numbered 0 and 1, so 7 matches neither and no model is made available.
  AimingSoldier a = Soldier(2, 7);
  EXPECT_TRUE(world.rig.w.HasError("weaponIndex 7"));
  EXPECT_EQ(a.s.weapons->ReturnCurrentWeapon(), nullptr);
  EXPECT_FALSE(Shown(a.rifles[0]));
  EXPECT_FALSE(Shown(a.rifles[1]));
  // The rest of the set-up went on.
  EXPECT_TRUE(a.s.ik->aimHelperRS);
  EXPECT_EQ(a.s.unit->agent.get(), a.s.agent);
  // With nothing available, even 0 has no weapon to select and is reported as well.
  a.s.weapons->SwitchWeapon(0);
  EXPECT_TRUE(world.rig.w.HasError("no available weapon"));
}

TEST_F(WeaponManagerTest, ASoldierWithoutAWeaponTouchesNoModel) {
  AimingSoldier a = world.Make("Enemy", {0, 0, 0}, 2);
  // Must be cleared before Start, which is why this test does not go through Soldier().
  a.s.weapons->HoldWeapon = false;
  world.Start(a);
  EXPECT_EQ(a.s.weapons->ikHandler.get(), a.s.ik);
  EXPECT_TRUE(Shown(a.rifles[0]));
  EXPECT_TRUE(Shown(a.rifles[1]));
  EXPECT_EQ(a.s.ik->weaponHolder.get(), nullptr);
  // Aiming without a holder or hand targets is harmless.
  a.s.stats->aim = true;
  a.s.stats->lookPosition = {0, 1.5f, 10};
  world.rig.w.StepFrames(10);
  EXPECT_EQ(a.s.ik->targetWeight, 1);
  EXPECT_TRUE(world.rig.w.Errors().empty());
}

}  // namespace
