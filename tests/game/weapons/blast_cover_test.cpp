// An explosive drum going off next to the shipped soldiers of the "Skirmish" scene: a soldier in
// the open is hurt, a soldier behind a wall is only alerted.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/missions/EnemyCount.h"
#include "game/weapons/ExplosiveObject.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Each case loads the scene afresh, lets it run for a second, places a drum beside one soldier and
// breaks it through ApplyDamage, then reads the soldier's health and alert state. The alert is
// expected with or without a wall; only the damage depends on cover.
TEST(BlastCover, ASoldierBehindAWallIsOnlyAlertedAndOneInTheOpenIsHurt) {
  struct Case {
    const char* what;
    bool wall;
    float distance;
  };
  const Case cases[] = {
      {"behind a wall at 3 of 7", true, 3},
      {"behind a wall at 5 of 7", true, 5},
      {"in the open at 6 of 7", false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestWorld w;
    testing_support::MemoryPrefs prefs;
    w.world().LoadSceneNow("Skirmish");
    w.StepSeconds(1);
    GameObject* enemy = GameObject::Find("Enemy 2");
    ASSERT_NE(enemy, nullptr);
    auto* stats = enemy->GetComponent<CharacterStats>();
    ASSERT_FLOAT_EQ(stats->health, 100);
    const Vector3 at = enemy->transform()->position();
    const Vector3 centre = at + Vector3{c.distance, 0, 0};
    if (c.wall) {
      // The wall stands halfway, 1.5 away for a drum at 3. Centred 1 up and 3 high, it spans from
      // 0.5 below the soldier's origin to 2.5 above it.
      testing_support::Obj("Wall").At(at + Vector3{c.distance / 2, 1, 0})
          .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.3f, 3, 3}; }).Build();
    }
    GameObject* drum = engine::Instantiate(w.world().LoadPrefab("props/ExplosiveDrum"), centre, engine::kIdentity);
    engine::Physics::SyncTransforms();
    w.StepFrames(1);
    // The count is read before the blast, since only a change matters.
    const int count = EnemyCount::Instance ? EnemyCount::Instance->Counter : 0;
    auto* explosive = drum->GetComponent<ExplosiveObject>();
    // One point more than the drum has left is sure to use it up.
    explosive->ApplyDamage(explosive->hitPoints + 1);
    w.StepSeconds(0.3f);
    if (c.wall) {
      EXPECT_FLOAT_EQ(stats->health, 100) << "the wall shields the whole soldier";
    } else {
      EXPECT_LT(stats->health, 100);
      // The soldier must survive, or the unchanged count below would fail.
      EXPECT_GT(stats->health, 0);
    }
    EXPECT_TRUE(stats->alert);
    EXPECT_EQ(stats->alertLevel, 100);
    if (EnemyCount::Instance) {
      EXPECT_EQ(EnemyCount::Instance->Counter, count) << "nobody died";
    }
    EXPECT_TRUE(stats->KillOnce);
  }
}

}  // namespace
}  // namespace game
