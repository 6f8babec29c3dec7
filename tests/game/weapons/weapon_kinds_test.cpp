// The weapons of the shipped soldier rig that behave apart from the rest are told by their
// names: each shipped one resolves to its kind, every other weapon to none, and a renamed weapon
// follows its new name.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/World.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using game::WeaponBehavior;
using Kind = WeaponBehavior::Kind;

TEST(WeaponKinds, TheShippedRigsWeaponsResolveToTheirKindsAndFollowARename) {
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(1);
  ASSERT_TRUE(game::PlayerWeapons::Instance);
  const std::map<std::string, Kind> special{
      {"Frag Grenade", Kind::FragGrenade}, {"RPG", Kind::RPG},         {"DualM1911", Kind::DualM1911},
      {"HMG2", Kind::HMG2},                {"M1Grand", Kind::M1Grand}, {"TenchShootGun", Kind::TenchShootGun},
      {"Revolver", Kind::Revolver},        {"GrenadeLauncher", Kind::GrenadeLauncher}};
  std::map<std::string, int> found;
  WeaponBehavior* plain = nullptr;
  for (WeaponBehavior* weapon : game::PlayerWeapons::Instance->GetComponentsInChildren<WeaponBehavior>(true)) {
    const std::string name = weapon->gameObject()->GetName();
    const auto it = special.find(name);
    EXPECT_EQ(weapon->kind(), it == special.end() ? Kind::Other : it->second) << name;
    if (it != special.end()) ++found[name];
    else if (!plain) plain = weapon;
  }
  for (const auto& [name, kind] : special) EXPECT_EQ(found[name], 1) << name << " ships once in the rig";
  ASSERT_NE(plain, nullptr);

  const std::string before = plain->gameObject()->GetName();
  plain->gameObject()->SetName("HMG2");
  EXPECT_EQ(plain->kind(), Kind::HMG2);
  plain->gameObject()->SetName(before);
  EXPECT_EQ(plain->kind(), Kind::Other);
}

}  // namespace
