// The pick-up and shell content with the soldier rig: the rig's pool holds shells in entries 1
// and 2, the player takes an ammunition box by looking at it, and a weapon by looking at it and
// pressing the prompt's button.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/OrnObjectPool.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/AmmoPickup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/ShellEjection.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponPickup2.h"
#include "placed_rig.h"
#include "support/TempPrefs.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::Obj;

// These tests load the real prefabs, let the rig start up in a bare level, and then check what the
// content does when wired together. The first reads the shells waiting in the object pool. The
// second places pick-ups in the camera's line of sight and steps frames, so that the player's own
// code finds them. Both reach the game through its static instances, which are usable only after
// the rig has been placed and stepped.
TEST(PickupPrefabs, TheRigsPoolHoldsShellsInEntriesOneAndTwo) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  ASSERT_NE(PlaceRig(w), nullptr);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  for (size_t e : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(e);
    const auto& shells = OrnObjectPool::instance->objRegistry.at(e).pooledObjs;
    // Without this an empty pool would skip the loop and pass.
    ASSERT_FALSE(shells.empty());
    for (const auto& shell : shells) {
      // A shell waiting in the pool is inactive until it is used.
      EXPECT_FALSE(shell->activeSelf());
      EXPECT_NE(shell->GetComponent<engine::Rigidbody>(), nullptr);
      ASSERT_NE(shell->GetComponent<ShellEjection>(), nullptr);
      EXPECT_FALSE(shell->GetComponent<ShellEjection>()->shellSounds.empty());
    }
  }
}

TEST(PickupPrefabs, ThePlayerTakesTheBoxOnSightAndTheWeaponWithThePromptsButton) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().CreateScene("1");
  Obj("Ground").At({0, -0.5f, 0}).With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {60, 1, 60}; }).Build();
  ASSERT_NE(PlaceRigRoot(w), nullptr);
  // The weapon prompt of the level's HUD.
  GameObject* prompt = Obj("WeaponPickUp").Inactive().Children({
      Obj("Panel").Children({Obj("0"), Obj("1"), Obj("2"), Obj("3"), Obj("4"), Obj("5")}),
      Obj("Name").With<engine::Text>(),
      Obj("Spare"),
      Obj("Owned").Children({Obj("0"), Obj("1"), Obj("2"), Obj("3"), Obj("4"), Obj("5")})}).Build();
  // Time for the rig to start and have its first weapon in hand. The next lines rely on that, and
  // the check for weapon 4 pins the starting point.
  w.StepSeconds(2.5f);
  FPSPlayer& player = *FPSPlayer::Instance;
  player.WeaponPickUpObj = prompt;
  PlayerWeapons& armoury = *PlayerWeapons::Instance;
  ASSERT_EQ(armoury.currentWeapon, 4);

  // Places a prefab 1.2 ahead of where the camera looks at the moment of the call. The returned
  // reference turns false when the object is destroyed.
  auto inSight = [&](const std::string& prefab) {
    const engine::Transform& cam = *engine::Camera::main()->transform();
    GameObject* placed = engine::Instantiate(w.world().LoadPrefab(prefab), cam.position() + cam.forward() * 1.2f,
                                             engine::kIdentity);
    return engine::Ref<GameObject>(placed);
  };

  WeaponBehavior& inHand = *armoury.CurrentWeaponBehaviorComponent;
  // The result must be 60, the refill figure, and not 10 + 60 = 70.
  inHand.ammo = 10;
  inHand.AmmoToRefil = 60;
  engine::Ref<GameObject> box = inSight("pickups/Ammo");
  // No button is pressed: two frames of looking are enough for the box to be taken and removed.
  w.StepFrames(2);
  EXPECT_EQ(inHand.ammo, 60);
  EXPECT_FALSE(box);

  WeaponBehavior& rifle = *armoury.weaponOrder.at(5)->GetComponent<WeaponBehavior>();
  // The rifle must not be carried yet, or the later check would prove nothing.
  ASSERT_FALSE(rifle.haveWeapon);
  engine::Ref<GameObject> weapon = inSight("pickups/Weapon");
  w.StepFrames(2);
  EXPECT_TRUE(prompt->activeSelf()) << "looking at it only shows the prompt";
  EXPECT_FALSE(rifle.haveWeapon);
  // The handler of the prompt's button is called directly. The weapon is owned and the prompt
  // closed within the call; the switch to weapon 5 and the removal are checked a second later.
  player.PickupWeaponButton();
  EXPECT_TRUE(rifle.haveWeapon);
  EXPECT_FALSE(prompt->activeSelf());
  w.StepSeconds(1);
  EXPECT_FALSE(weapon) << "the pick-up goes with the model it lies in";
  EXPECT_EQ(armoury.currentWeapon, 5);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game
