// The weapon's own copy of the enemy-removed contract, on the skirmish's shipped dog, its sight,
// soldiers and the player's weapon in hand: a dog still after another soldier keeps the removed
// one in its tracking list.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "engine/scene/World.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Matches by address, so it finds this very component; an empty entry can match only a null
// argument.
bool Tracked(const CharacterStats* stats) {
  const auto& list = DogSigth::trackingTargets;
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<CharacterStats>& r) { return r.get() == stats; });
}

TEST(WeaponDogRemovalTest, TheTrackingEntryStaysWhileTheDogHasAnotherTarget) {
  enum class Sight { None, Soldier, Other };
  struct Case {
    const char* label;
    bool dogChasesSoldier;
    Sight sightTarget;
    bool stillTracked;
  };
  // The entry for Enemy 1 outlives the call in the third row alone: there the sight holds Enemy 2,
  // though the dog's own Target is Enemy 1. With the sight on Enemy 1 or on nothing, the entry
  // goes.
  const Case cases[] = {
      {"the dog's own target", true, Sight::Soldier, false},
      {"sight target only", false, Sight::Soldier, false},
      {"the dog is after another soldier", true, Sight::Other, true},
      {"no target at all", false, Sight::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::MemoryPrefs prefs;
    testing_support::TestWorld w;
    w.world().LoadSceneNow("Skirmish");
    w.StepFrames(3);
    ASSERT_TRUE(DogScript::Instance && DogSigth::Instance);
    ASSERT_TRUE(PlayerWeapons::Instance && PlayerWeapons::Instance->CurrentWeaponBehaviorComponent);
    WeaponBehavior* weapon = PlayerWeapons::Instance->CurrentWeaponBehaviorComponent.get();
    GameObject* soldier = GameObject::Find("Enemy 1");
    GameObject* other = GameObject::Find("Enemy 2");
    ASSERT_TRUE(soldier && other);
    // Both targets are written after the three frames, and no frame runs before the call, so the
    // dog's own ticking cannot change them in between.
    DogScript::Instance->Target = c.dogChasesSoldier ? soldier : nullptr;
    DogSigth::Instance->DogTarget = c.sightTarget == Sight::Soldier ? soldier : c.sightTarget == Sight::Other ? other : nullptr;
    auto* stats = soldier->GetComponent<CharacterStats>();
    // The list is static, so each case writes it whole. The second entry shows that one soldier is
    // taken out and not the entire list.
    DogSigth::trackingTargets = {stats, other->GetComponent<CharacterStats>()};

    weapon->RemoveFromDogSigth(soldier);
    EXPECT_EQ(DogScript::Instance->Target, nullptr);
    // Not compared with null, since in the third row the sight may go on holding Enemy 2.
    EXPECT_NE(DogSigth::Instance->DogTarget.get(), soldier);
    EXPECT_EQ(Tracked(stats), c.stillTracked);
    EXPECT_TRUE(Tracked(other->GetComponent<CharacterStats>()));
  }
}

}  // namespace
}  // namespace game
