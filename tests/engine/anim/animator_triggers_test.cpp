// What game code asked of an animator stays readable: every trigger by name, with or without a
// controller that knows it.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

TEST(AnimatorTriggersTest, TriggersAreCountedByNameEvenWithoutAController) {
  testing_support::TestWorld w;
  auto* animator = GameObject::Create("Gun")->AddComponent<Animator>();
  EXPECT_EQ(animator->TriggerCount("Fire"), 0);
  animator->SetTrigger("Fire");
  animator->SetTrigger("Fire");
  animator->SetTrigger("Reload");
  EXPECT_EQ(animator->TriggerCount("Fire"), 2);
  EXPECT_EQ(animator->TriggerCount("Reload"), 1);
  EXPECT_EQ(animator->lastTrigger(), "Reload");
  // Without a controller the call still warns once, as any animator call does.
  EXPECT_EQ(w.Errors().size(), 0u);
}

}  // namespace
