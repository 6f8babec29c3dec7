// The shipped dog and the player's dog objects as the content builds them, and a level that
// wires the dog to the player.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/DogScript.h"
#include "game/ai/DogSigth.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

// Checks the dog as the real content builds it, at two depths. The first test clones the prefab
// into a bare level and steps no frame, so it reads the values creation leaves on the components.
// The second loads a whole level, runs one frame and then follows the references between dog,
// sight, player and dispatcher, comparing addresses to prove that they point at one another.
// Failures here point at content or its wiring rather than at the dog's behaviour over time.
class ShippedDog : public ::testing::Test {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;
};

TEST_F(ShippedDog, TheDogPrefabCarriesItsAgentBodyStatsAnimatorAndBlood) {
  w.world().CreateScene("level");
  GameObject* dog = engine::Instantiate(w.world().LoadPrefab("companions/Dog"));
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->GetName(), "Dog(Clone)");
  auto* script = dog->GetComponent<game::DogScript>();
  ASSERT_NE(script, nullptr);
  // The script's own reference must be the agent on the same object, so the two are compared by
  // address.
  EXPECT_EQ(script->agent.get(), dog->GetComponent<engine::NavMeshAgent>());
  EXPECT_FALSE(script->agent->enabled()) << "switched off until the first tick";
  EXPECT_FALSE(dog->GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(dog->GetComponent<game::CharacterStats>()->team, 1);
  ASSERT_TRUE(script->Anim);
  // Each state is looked up by the hash of its name on layer 0, so a state renamed in the
  // controller fails here, with its name printed.
  for (const char* state : {"Idle", "Run", "Death01", "New_Add_Attack", "New_Add_Attack2"})
    EXPECT_TRUE(script->Anim->HasState(0, engine::Animator::StringToHash(state))) << state;
  ASSERT_TRUE(script->BloodEffect);
  EXPECT_EQ(script->BloodEffect->gameObject()->GetName(), "BloodEffect");
  EXPECT_FLOAT_EQ(script->DefaultStoppingDistance, script->agent->stoppingDistance);
}

TEST_F(ShippedDog, TheSkirmishWiresItsDogToThePlayersDogObjects) {
  w.world().LoadSceneNow("Skirmish");
  // The references below are read after one frame, once the level's objects have had their first
  // update.
  w.StepFrames(1);
  auto* dog = game::DogScript::Instance.get();
  auto* sight = game::DogSigth::Instance.get();
  // Both are asserted together because everything after this line dereferences them.
  ASSERT_TRUE(dog && sight);
  GameObject* player = GameObject::Find("FPS Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(dog->Player.get(), player);
  EXPECT_EQ(dog->PlayerBack.get(), player->transform()->Find("Player Back")->gameObject());
  EXPECT_EQ(sight->Dog.get(), dog->gameObject());
  EXPECT_EQ(sight->gameObject()->GetName(), "DogSight");
  auto* box = sight->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box && box->isTrigger);
  EXPECT_GE(box->size.z, 25);
  auto* dispatcher = player->GetComponent<game::OptimizeCodeForPlayer>();
  EXPECT_EQ(dispatcher->dogScript.get(), dog);
  EXPECT_EQ(dispatcher->dogSigth.get(), sight);
  ASSERT_TRUE(sight->DogAttackButton && sight->ButtonRotatingImage);
  EXPECT_EQ(sight->DogAttackButton->GetName(), "DogAttackButton");
  EXPECT_TRUE(sight->DogAttackButton->GetComponent<engine::Button>());
  // The dog tests' rig reads entries 0 to 2 of this list with at(), so a shorter list would break
  // it too.
  EXPECT_EQ(sight->DogCameras.size(), 3u);
  for (auto& c : sight->DogCameras) EXPECT_FALSE(c->activeSelf());
  ASSERT_TRUE(sight->PlayerModelForDogAttack && sight->FollowHandlingObj);
  EXPECT_TRUE(sight->PlayerModelForDogAttack->GetComponent<engine::Animator>()->HasState(
      0, engine::Animator::StringToHash("Charge")));
  EXPECT_EQ(dog->transform()->parent(), nullptr) << "the dog stands on its own";
  // The message guards front() with empty(), because the streamed text must not read the first
  // entry of an empty list.
  EXPECT_FALSE(w.HasError("")) << (w.Errors().empty() ? "" : w.Errors().front());
}

}  // namespace
