// The dog following the player: the distance bands, the half-second run-to-idle grace, and its
// death with the player.
#include <gtest/gtest.h>

#include "dog_rig.h"

namespace dog_rig {
namespace {

class DogFollow : public DogField {};

// From each start the dog walks up to the player and stops at the agent's stopping distance
// (4 m): close enough, never on top of the player, and no longer running afterwards.
TEST_F(DogFollow, WalksUpToThePlayerFromEveryBandAndStopsAtFourMetres) {
  AddPlayerRig();
  const float starts[] = {4.6f, 6.5f, 9, 12, 16};
  AddDog({0, 0, -starts[0]});
  for (float start : starts) {
    SCOPED_TRACE(start);
    dog->agent->Warp({0, 0, -start});
    Frames(2);
    ASSERT_TRUE(StepUntil([&] { return DogToPlayer() < 4.2f; }, 6)) << "the dog never came up";
    Seconds(2);
    EXPECT_GT(DogToPlayer(), 3.4f) << "the agent brakes from its stopping distance";
    EXPECT_LT(DogToPlayer(), 4.1f);
    EXPECT_FALSE(dogAnim->GetBool("Run"));
    EXPECT_FALSE(dog->TargetToPlayer);
  }
}

TEST_F(DogFollow, KeepsTheRunAnimationHalfASecondAfterItStops) {
  AddPlayerRig();
  AddDog({0, 0, -4});
  Seconds(1);
  EXPECT_FALSE(dogAnim->GetBool("Run")) << "a dog that never ran is idle after the grace";
  MovePlayer({0, 0, 4});
  ASSERT_TRUE(StepUntil([&] { return engine::Magnitude(dog->agent->velocity()) > 0.5f; }, 2));
  Frames(1);  // the animation follows the speed the agent had at the dog's step
  EXPECT_TRUE(dogAnim->GetBool("Run"));
  ASSERT_TRUE(StepUntil([&] { return engine::Magnitude(dog->agent->velocity()) <= 0.1f; }, 3));
  Seconds(0.4f);
  EXPECT_TRUE(dogAnim->GetBool("Run")) << "still inside the grace";
  EXPECT_TRUE(dog->IsInvoking("RunToIdle"));
  Seconds(0.25f);
  EXPECT_FALSE(dogAnim->GetBool("Run"));
  EXPECT_FALSE(dog->RunToIdleFirstTime);
  // Standing still does not start the grace again.
  Seconds(1);
  EXPECT_FALSE(dog->IsInvoking("RunToIdle"));
  EXPECT_FALSE(dogAnim->GetBool("Run"));
}

TEST_F(DogFollow, ABackPointTargetTurnsIntoThePlayerOnceAPathExists) {
  AddPlayerRig();
  AddDog({0, 0, -8});
  dog->Target = back;
  Frames(2);
  EXPECT_EQ(dog->Target.get(), player);
}

struct DeathCase {
  const char* name;
  float hitPoints;
  bool reviving;
  bool dies;
};

class DogDeath : public DogField, public ::testing::WithParamInterface<DeathCase> {};

// The dog dies once the player is beyond a revive; while the offer is open it only waits.
TEST_P(DogDeath, DiesOnceWithThePlayerAndLosesItsAnimatorAndStatsLater) {
  AddPlayerRig();
  AddDog({0, 0, -9});
  Frames(2);
  fps->hitPoints = GetParam().hitPoints;
  fps->isReviving = GetParam().reviving;
  Frames(1);
  if (!GetParam().dies) {
    EXPECT_FALSE(dogAnim->GetCurrentAnimatorStateInfo(0).IsName("Death01"));
    EXPECT_TRUE(dog->OnlyOnceDieAnimation);
    EXPECT_FALSE(dogAnim->GetBool("Run"));
    Seconds(1.5f);
    EXPECT_TRUE(dog->GetComponent<CharacterStats>());
    EXPECT_TRUE(dog->GetComponentInChildren<engine::Animator>());
    EXPECT_FALSE(dog->IsInvoking("DisableObj"));
    return;
  }
  EXPECT_TRUE(dogAnim->GetCurrentAnimatorStateInfo(0).IsName("Death01"));
  EXPECT_FALSE(dog->OnlyOnceDieAnimation);
  Seconds(0.95f);
  EXPECT_TRUE(dog->GetComponent<CharacterStats>());
  EXPECT_TRUE(dog->GetComponentInChildren<engine::Animator>());
  EXPECT_TRUE(dog->IsInvoking("DisableObj"));
  Seconds(0.15f);
  EXPECT_FALSE(dog->GetComponent<CharacterStats>());
  EXPECT_FALSE(dog->GetComponentInChildren<engine::Animator>());
  EXPECT_FALSE(dog->IsInvoking("DisableObj")) << "the death ran once";
  Seconds(1);
  EXPECT_FALSE(dog->IsInvoking("DisableObj"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DogDeath,
                         ::testing::Values(DeathCase{"NoHealthReviveOpen", 0, true, false},
                                           DeathCase{"NegativeHealthReviveOpen", -5, true, false},
                                           DeathCase{"NoHealthDeclined", 0, false, true},
                                           DeathCase{"ReviveDeclined", 100, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dog_rig
