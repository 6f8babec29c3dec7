// The soldiers' sight spheres in the shipped skirmish: they still list the characters around
// them, while the physics builds their pairs only with colliders of characters (never with the
// hit boxes, the heads or the weapon pick-ups hanging on a soldier).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemySightSphere.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

class SkirmishSight : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
};

TEST_F(SkirmishSight, SpheresListTheCharactersAroundThemAndPairOnlyWithCharacters) {
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(30);
  auto spheres = engine::FindObjectsOfType<game::EnemySightSphere>();
  ASSERT_GE(spheres.size(), 6u) << "four enemies and two allies";
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  ASSERT_NE(physics, nullptr);
  size_t listed = 0, characterPairs = 0;
  for (game::EnemySightSphere* sphere : spheres) {
    SCOPED_TRACE(sphere->transform()->parent()->gameObject()->GetName());
    auto* trigger = sphere->GetComponent<engine::Collider>();
    ASSERT_TRUE(trigger && trigger->isTrigger);
    for (engine::Collider* other : physics->PairedWith(trigger)) {
      EXPECT_NE(other->gameObject()->GetComponent<game::CharacterStats>(), nullptr)
          << "paired with " << other->gameObject()->GetName();
      ++characterPairs;
    }
    // Whatever it lists, it has a pair with.
    auto paired = physics->PairedWith(trigger);
    for (const auto& target : sphere->trackingTargets) {
      ASSERT_TRUE(target);
      const bool found = std::any_of(paired.begin(), paired.end(), [&](engine::Collider* c) {
        return c->gameObject() == target->gameObject();
      });
      EXPECT_TRUE(found) << "lists " << target->gameObject()->GetName() << " without a pair";
    }
    listed += sphere->trackingTargets.size();
  }
  EXPECT_GT(listed, 0u) << "the soldiers facing each other see one another";
  EXPECT_GT(characterPairs, 0u);

  // The enemy nearest the player lists the player or an ally beside him.
  GameObject* enemy = GameObject::Find("Enemy 2");
  ASSERT_NE(enemy, nullptr);
  auto* sphere = enemy->GetComponentInChildren<game::EnemySightSphere>();
  ASSERT_NE(sphere, nullptr);
  std::vector<std::string> names;
  for (const auto& t : sphere->trackingTargets) names.push_back(t->gameObject()->GetName());
  EXPECT_FALSE(names.empty());
}

TEST_F(SkirmishSight, SpheresSeeWithoutContactManifolds) {
  w.world().LoadSceneNow("Skirmish");
  w.StepFrames(30);
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  ASSERT_NE(physics, nullptr);
  // Nothing reads contact points of a trigger: its overlaps are answered without Bullet's.
  btDispatcher* dispatcher = physics->bullet().getDispatcher();
  int triggerManifolds = 0;
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) ++triggerManifolds;
  }
  EXPECT_EQ(triggerManifolds, 0);
  size_t listed = 0;
  for (game::EnemySightSphere* sphere : engine::FindObjectsOfType<game::EnemySightSphere>())
    listed += sphere->trackingTargets.size();
  EXPECT_GT(listed, 0u);
}

}  // namespace
