// The weapon's own copy of the enemy-removed contract: a dog still after another soldier keeps
// the removed one in its tracking list.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/weapons/effects_rig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::Obj;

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
  const Case cases[] = {
      {"the dog's own target", true, Sight::Soldier, false},
      {"sight target only", false, Sight::Soldier, false},
      {"the dog is after another soldier", true, Sight::Other, true},
      {"no target at all", false, Sight::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestWorld w;
    auto r = testing_rig::BuildEffectsRig();
    GameObject* soldier = Obj("Enemy").With<CharacterStats>().Build();
    GameObject* other = Obj("Other enemy").With<CharacterStats>().Build();
    auto* dog = Obj("Dog").With<DogScript>().With<DogSigth>().Build();
    DogScript::Instance = dog->GetComponent<DogScript>();
    DogSigth::Instance = dog->GetComponent<DogSigth>();
    DogScript::Instance->Target = c.dogChasesSoldier ? soldier : nullptr;
    DogSigth::Instance->DogTarget = c.sightTarget == Sight::Soldier ? soldier : c.sightTarget == Sight::Other ? other : nullptr;
    auto* stats = soldier->GetComponent<CharacterStats>();
    DogSigth::trackingTargets = {stats, other->GetComponent<CharacterStats>()};

    r.weapon->RemoveFromDogSigth(soldier);
    EXPECT_EQ(DogScript::Instance->Target, nullptr);
    EXPECT_NE(DogSigth::Instance->DogTarget.get(), soldier);
    EXPECT_EQ(Tracked(stats), c.stillTracked);
    EXPECT_TRUE(Tracked(other->GetComponent<CharacterStats>()));
  }
}

}  // namespace
}  // namespace game
