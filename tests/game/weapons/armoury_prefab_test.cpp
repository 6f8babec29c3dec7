// The soldier-mode player rig as one prefab: placed in a level, its blueprint root is taken apart
// at start, the armoury finds its full slot table, and the stored selection puts the chosen weapon
// in hand.
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/player/PainDirectionIndicator.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "placed_rig.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// The two stored choices become slots 10 and 3. Slot 10 ends up in hand and slot 3 is carried
// beside it, which gives the total of two checked at the end.
TEST(SoldierPlayerPrefab, PlacedInALevelItComesApartAndArmsThePlayer) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;  // the source tree's content
  w.world().CreateScene("1");
  // The stored number is an index into the selection and not a slot: 8 leads to slot 10, while the
  // second choice, 3, happens to match its slot.
  engine::PlayerPrefs::SetInt("WeaponSelectedIndex", 8);   // slot 10
  engine::PlayerPrefs::SetInt("SWeaponSelectedIndex", 3);  // slot 3

  GameObject* rig = PlaceRigRoot(w);
  ASSERT_NE(rig, nullptr);
  // The reference turns false once its object is destroyed, which a raw pointer cannot show. After
  // the frames below, the rig pointer must not be used any more.
  engine::Ref<GameObject> root = rig;
  w.StepFrames(3);

  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  for (const char* name : {"FPS Player", "Look Pivot", "Canvas", "Object Pool"}) {
    GameObject* part = GameObject::Find(name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_EQ(part->transform()->parent(), nullptr) << name << " is a root once the blueprint is taken apart";
  }
  EXPECT_FALSE(root) << "the blueprint root is gone";

  PlayerWeapons* armoury = PlayerWeapons::Instance.get();
  ASSERT_NE(armoury, nullptr);
  // Guards the fixed indices 3 and 8 used further down as well as the size of the table.
  ASSERT_GE(armoury->weaponOrder.size(), 22u);
  EXPECT_EQ(armoury->weaponOrder[0]->GetName(), "Frag Grenade");
  for (int i = 0; i < static_cast<int>(armoury->weaponOrder.size()); ++i) {
    auto* weapon = armoury->weaponOrder[i]->GetComponent<WeaponBehavior>();
    ASSERT_NE(weapon, nullptr) << "slot " << i;
    // Each weapon's own number must equal its place in the table; a slot moved in the prefab
    // without its number fails here.
    EXPECT_EQ(weapon->weaponNumber, i);
  }
  EXPECT_EQ(armoury->currentWeapon, 10);
  EXPECT_EQ(armoury->CurrentWeaponBehaviorComponent->gameObject()->GetName(), "STG");
  EXPECT_TRUE(armoury->weaponOrder[3]->GetComponent<WeaponBehavior>()->haveWeapon);
  EXPECT_EQ(armoury->weaponOrder[8]->GetComponent<WeaponBehavior>()->projectileCount, 8) << "the shotgun's pellets";
  EXPECT_EQ(armoury->totalWeapons, 2);
}

TEST(SoldierPlayerPrefab, ItsHudThrowsAGrenadeFromTheButtonAndPointsThePainArrow) {
  testing_support::MemoryPrefs prefs;
  testing_support::TestWorld w;
  w.world().CreateScene("1");
  ASSERT_NE(PlaceRigRoot(w), nullptr);
  w.StepSeconds(3);
  PlayerWeapons* armoury = PlayerWeapons::Instance.get();
  ASSERT_NE(armoury, nullptr);
  auto* grenade = armoury->weaponOrder[0]->GetComponent<WeaponBehavior>();
  // The count comes from the prefab and not from the test. At least two are needed, or the click
  // would not throw.
  const int grenades = grenade->ammo;
  ASSERT_GE(grenades, 2);
  ASSERT_TRUE(armoury->changesnd);
  ASSERT_EQ(armoury->Cursor->transform()->childCount(), 1) << "the hit marker";

  // No selection is stored in this test, so the weapon in hand is read here and not written as a
  // fixed number.
  const int before = armoury->currentWeapon;
  auto* button = GameObject::Find("GernadeButton")->GetComponent<engine::Button>();
  // Clicks the placed button, so the prefab's link from the button to the armoury is tested too,
  // not only the throw.
  ASSERT_TRUE(button->Click());
  EXPECT_FALSE(button->interactable);
  // 1.5 s lies after the throw at 1 s and before the return at 2 s. The two further seconds end at
  // 3.5 s, past the re-arming at 2.8 s.
  w.StepSeconds(1.5f);
  EXPECT_EQ(grenade->ammo, grenades - 1) << "thrown a second after the switch";
  w.StepSeconds(2);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(armoury->currentWeapon, before) << "back to the weapon before";

  GameObject* shooter = testing_support::Obj("Shooter").At({0, 1, -10}).Build();
  PainDirectionIndicator::Instance->PointArrow(shooter);
  w.StepFrames(1);
  engine::Transform* arrow = PainDirectionIndicator::Instance->arrow.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace game
