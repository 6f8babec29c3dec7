// The player of the "Skirmish" scene throws a frag grenade by the grenade key and by the HUD's
// grenade button: either way one grenade flies and the weapon that was in hand comes back and
// fires again.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Loads the scene anew for each way of throwing, notes the weapon in hand and the grenade count,
// throws, and waits four seconds for the throw and the switch back. It then fires the returned
// weapon to show that it works and is not merely selected.
TEST(GrenadeKey, TheKeyAndTheButtonBothEndWithTheWeaponBackInHand) {
  enum class Way { Key, Button };
  for (Way way : {Way::Key, Way::Button}) {
    SCOPED_TRACE(way == Way::Key ? "grenade key" : "HUD grenade button");
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    w.world().LoadSceneNow("Skirmish");
    w.StepSeconds(2.5f);
    ASSERT_TRUE(PlayerWeapons::Instance);
    PlayerWeapons& armoury = *PlayerWeapons::Instance;
    const int inHand = armoury.currentWeapon;
    // Slot 0 holds the grenade, so starting there would make the later check of the returned
    // weapon meaningless.
    ASSERT_NE(inHand, 0);
    WeaponBehavior& grenade = *armoury.weaponOrder.at(0)->GetComponent<WeaponBehavior>();
    const int grenades = grenade.ammo;
    // With two or more grenades the throw leaves at least one, so the result does not depend on
    // running out.
    ASSERT_GE(grenades, 2);
    engine::InputSystem& input = w.world().GetSystem<engine::InputSystem>();

    if (way == Way::Key) {
      input.SetButton("Throw Grenade", true);
      w.StepSeconds(0.3f);
      input.SetButton("Throw Grenade", false);
    } else {
      ASSERT_TRUE(armoury.GernadeButton);
      // The button's action is called directly instead of clicking through the UI.
      armoury.GernadeThrow();
    }
    w.StepSeconds(4);
    EXPECT_EQ(grenade.ammo, grenades - 1) << "one grenade flies";
    EXPECT_EQ(armoury.currentWeapon, inHand) << "the weapon comes back";
    EXPECT_FALSE(armoury.pullGrenadeState);
    WeaponBehavior& weapon = *armoury.CurrentWeaponBehaviorComponent;
    EXPECT_EQ(&weapon, armoury.weaponOrder.at(inHand)->GetComponent<WeaponBehavior>());
    EXPECT_TRUE(weapon.gameObject()->activeInHierarchy());
    // The button must accept presses again after either way of throwing.
    EXPECT_TRUE(armoury.GernadeButton->GetComponent<engine::Button>()->interactable);

    const int bullets = weapon.bulletsLeft;
    // How many shots fit in 0.3 s depends on the weapon, so the check only asks for fewer bullets.
    input.SetButton("Fire", true);
    w.StepSeconds(0.3f);
    input.SetButton("Fire", false);
    w.StepFrames(2);
    EXPECT_LT(weapon.bulletsLeft, bullets) << "the weapon fires again";
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

}  // namespace
}  // namespace game
