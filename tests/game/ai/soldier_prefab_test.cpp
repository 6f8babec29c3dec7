// The shipped soldiers as their content builds them: a humanoid skeleton the hit resolution can
// still read, a rifle whose hand targets the arms can reach once the soldier aims, and a body that
// stops no shot once it has fallen.
#include <gtest/gtest.h>

#include "aiming_rig.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::HumanBodyBones;
using engine::Transform;

class ShippedSoldier : public ::testing::TestWithParam<const char*> {
 protected:
  testing_support::TestWorld w;  // the source tree's content
  testing_support::MemoryPrefs prefs;

  // A walkable floor, and the soldier prefab under test (null when it does not load).
  GameObject* LevelWithThePrefab() {
    w.world().CreateScene("level");
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
    GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
    return w.world().LoadPrefab(GetParam());
  }
};

TEST_P(ShippedSoldier, AimsWithBothHandsOnTheRifle) {
  GameObject* prefab = LevelWithThePrefab();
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

// The death clips only lay the body's model down, the hit boxes on the skeleton stay where the
// soldier stood: a body left them in the way would soak up the shots at a soldier behind it.
TEST_P(ShippedSoldier, AFallenSoldierStopsNoShotAtTheOneBehindHim) {
  GameObject* prefab = LevelWithThePrefab();
  ASSERT_NE(prefab, nullptr);
  GameObject* nearer = engine::Instantiate(prefab, {0, 0, 5}, engine::kIdentity);
  GameObject* farther = engine::Instantiate(prefab, {0, 0, 8}, engine::kIdentity);
  w.StepFrames(1);

  const auto shotHits = [](const GameObject* soldier) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({0, 1.3f, 0}, {0, 0, 1}, hit, 50)) return false;
    return hit.collider->transform()->root() == soldier->transform();
  };
  ASSERT_TRUE(shotHits(nearer)) << "a standing soldier takes the shot";

  nearer->GetComponent<game::CharacterStats>()->KillCharacter();
  w.StepFrames(60);  // well inside the time the body stays
  ASSERT_TRUE(nearer->IsAlive());
  EXPECT_TRUE(shotHits(farther)) << "the shot passes the body to the soldier behind it";
}

INSTANTIATE_TEST_SUITE_P(Prefabs, ShippedSoldier,
                         ::testing::Values("soldiers/EnemySoldier", "soldiers/AllySoldier"));

}  // namespace
