// The shipped soldiers as their content builds them: a humanoid skeleton the hit resolution can
// still read, and a rifle whose hand targets the arms can reach once the soldier aims.
#include <gtest/gtest.h>

#include "aiming_rig.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;

class ShippedSoldier : public ::testing::TestWithParam<const char*> {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;
};

TEST_P(ShippedSoldier, AimsWithBothHandsOnTheRifle) {
  w.world().CreateScene("level");
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
  GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
  GameObject* prefab = w.world().LoadPrefab(GetParam());
  ASSERT_NE(prefab, nullptr);
  GameObject* soldier = engine::Instantiate(prefab);
  w.StepFrames(1);  // the soldier's first frame sets it up

  auto* anim = soldier->GetComponent<engine::Animator>();
  ASSERT_TRUE(anim->isHuman());
  Transform* head = anim->GetBoneTransform(HumanBodyBones::Head);
  int depth = 0;
  for (Transform* t = head; t != soldier->transform(); t = t->parent()) ++depth;
  EXPECT_EQ(depth, 8) << "the hit resolution finds the soldier eight levels above its head";

  auto* stats = soldier->GetComponent<game::CharacterStats>();
  auto* ik = soldier->GetComponent<game::AI::IKHandler>();
  ASSERT_TRUE(ik->rightHandIkTarget && ik->leftHandIkTarget && ik->weaponHolder);
  soldier->AddComponent<aiming_rig::Stepper>()->stats = stats;
  stats->aim = true;
  stats->lookPosition = soldier->transform()->TransformPoint({1, 1.4f, 12});
  w.StepFrames(120);

  ASSERT_EQ(ik->targetWeight, 1);
  EXPECT_LT(engine::Distance(anim->GetBoneTransform(HumanBodyBones::RightHand)->position(),
                             ik->rightHandIkTarget->position()), 0.005f);
  EXPECT_LT(engine::Distance(anim->GetBoneTransform(HumanBodyBones::LeftHand)->position(),
                             ik->leftHandIkTarget->position()), 0.005f);
  EXPECT_TRUE(ik->rightHandIkTarget->gameObject()->activeInHierarchy()) << "the rifle in hand is shown";
}

INSTANTIATE_TEST_SUITE_P(Prefabs, ShippedSoldier,
                         ::testing::Values("soldiers/EnemySoldier", "soldiers/AllySoldier"));

}  // namespace
