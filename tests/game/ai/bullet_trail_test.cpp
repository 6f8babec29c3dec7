// Bullet trails: the fade the scheduler (or the turret trail itself) applies, the pool entry a
// trail goes back to, the scheduler's freeze, and a trail handed out again by the pool's ring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/LineFade.h"
#include "game/core/OrnObjectPool.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using game::EnemiesManager;
using game::OrnObjectPool;
using game::Tracerline::LineFade;
using game::Tracerline::LineFade2;
using testing_support::Obj;

class BulletTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = Obj("Enemy Manager").With<EnemiesManager>().Build()->GetComponent<EnemiesManager>();
    pool = Obj("Object Pool").With<OrnObjectPool>().Build()->GetComponent<OrnObjectPool>();
    pool->objRegistry.resize(22);
  }

  // A trail template at a pool entry (inactive, as pooled templates are) with `copies` copies.
  void Register(int entry, int copies, int index, bool sniper = false, bool turret = false) {
    GameObject* t = Obj("Trail").Inactive().With<engine::LineRenderer>().Build();
    if (turret) {
      t->AddComponent<LineFade2>();
    } else {
      auto* fade = t->AddComponent<LineFade>();
      fade->Index = index;
      fade->SniperBullet = sniper;
      fade->color = {1, 0.8f, 0.2f, 1};
    }
    pool->objRegistry[static_cast<size_t>(entry)].blueprint = t;
    pool->objRegistry[static_cast<size_t>(entry)].poolSize = copies;
  }

  void Ready() {
    pool->Init();
    w.StepFrames(1);  // the scheduler's first frame
  }

  GameObject* Shoot(int entry) { return pool->SpawnPooledObj(entry, {0, 1, 0}, engine::kIdentity); }

  bool Listed(const LineFade* trail) const {
    for (const auto& t : manager->BulletTrails)
      if (t.raw() == trail) return true;
    return false;
  }
  // Back in the pool: switched off under the pool object and no longer listed.
  bool Returned(GameObject* trail) const {
    const auto* fade = trail->GetComponent<LineFade>();
    return !trail->activeSelf() && trail->transform()->parent() == pool->transform() && !(fade && Listed(fade));
  }

  testing_support::TestWorld w;
  EnemiesManager* manager = nullptr;
  OrnObjectPool* pool = nullptr;
};

TEST_F(BulletTrailTest, EachTickKeepsFiveSixthsOfTheAlphaAtSixtyFramesASecond) {
  Register(20, 2, 20);
  Ready();
  GameObject* trail = Shoot(20);
  auto* fade = trail->GetComponent<LineFade>();
  auto* line = trail->GetComponent<engine::LineRenderer>();
  EXPECT_FLOAT_EQ(fade->color.a, 1);
  ASSERT_TRUE(Listed(fade));

  struct Row {
    int frames;
    float about;
  };
  int stepped = 0;
  for (const Row r : {Row{1, 5.0f / 6}, Row{6, 0.335f}, Row{30, 0.0042f}}) {
    w.StepFrames(r.frames - stepped);
    stepped = r.frames;
    SCOPED_TRACE(r.frames);
    EXPECT_NEAR(fade->color.a, std::pow(5.0f / 6, static_cast<float>(r.frames)), 1e-4);
    EXPECT_NEAR(fade->color.a, r.about, 1e-3);
    // Both ends of the line take the faded colour; red, green and blue stay.
    EXPECT_EQ(line->startColor, fade->color);
    EXPECT_EQ(line->endColor, fade->color);
    EXPECT_FLOAT_EQ(line->startColor.g, 0.8f);
  }
}

TEST_F(BulletTrailTest, TheTurretTrailFadesItselfAtTheSameRate) {
  Register(21, 1, 0, false, true);
  Ready();
  auto* fade = Shoot(21)->GetComponent<LineFade2>();
  w.StepFrames(6);
  EXPECT_NEAR(fade->color.a, std::pow(5.0f / 6, 6.0f), 1e-4);
  EXPECT_TRUE(manager->BulletTrails.empty());  // not the scheduler's
}

TEST_F(BulletTrailTest, ATrailGoesBackToThePoolEntryItsIndexNames) {
  struct Row {
    int entry, copy, index;
    bool sniper;
    float shownFor;
  };
  // Any index other than 0 and 20 stands for the turret entry, 21.
  const Row rows[] = {{20, 0, 20, false, 2}, {0, 0, 0, true, 5}, {0, 1, 0, false, 2}, {21, 0, 21, false, 2},
                      {21, 1, 7, false, 2}};
  for (int entry : {0, 20, 21}) Register(entry, 2, 0);
  Ready();
  std::vector<GameObject*> trails;
  for (const Row& r : rows) {
    GameObject* copy = pool->objRegistry[static_cast<size_t>(r.entry)].pooledObjs[static_cast<size_t>(r.copy)].get();
    auto* fade = copy->GetComponent<LineFade>();
    fade->Index = r.index;
    fade->SniperBullet = r.sniper;
    trails.push_back(Shoot(r.entry));
    ASSERT_EQ(trails.back(), copy);
  }
  for (float at : {1.95f, 2.05f, 4.95f, 5.05f}) {
    w.StepSeconds(at - engine::Time::time);
    for (size_t i = 0; i < trails.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "entry " << rows[i].entry << " index " << rows[i].index << " at " << at);
      EXPECT_EQ(Returned(trails[i]), at > rows[i].shownFor);
    }
  }
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(BulletTrailTest, AFrozenSchedulerLeavesEnemyTrailsOpaqueButTheyStillGoBack) {
  Register(20, 1, 20);
  Register(21, 1, 0, false, true);
  Ready();
  manager->FreezeEnemies();
  GameObject* enemy = Shoot(20);
  GameObject* turret = Shoot(21);
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(enemy->GetComponent<LineFade>()->color.a, 1);
  EXPECT_LT(turret->GetComponent<LineFade2>()->color.a, 0.01f);
  w.StepSeconds(1.05f);
  EXPECT_TRUE(Returned(enemy));
  EXPECT_FALSE(turret->activeSelf());
}

// The pool's ring hands out the oldest copy even when it is still showing: it is only moved, so
// it neither starts over nor gets a fresh timer. A trail that went back first starts over.
TEST_F(BulletTrailTest, ATrailHandedOutAgainStartsOverOnlyAfterItWentBack) {
  Register(20, 1, 20);
  Ready();
  GameObject* trail = Shoot(20);
  auto* fade = trail->GetComponent<LineFade>();
  w.StepSeconds(1);
  EXPECT_EQ(Shoot(20), trail);
  EXPECT_LT(fade->color.a, 0.01f);
  w.StepSeconds(1.05f);
  EXPECT_TRUE(Returned(trail));  // on its first timer

  w.StepSeconds(0.5f);
  EXPECT_EQ(Shoot(20), trail);
  EXPECT_FLOAT_EQ(fade->color.a, 1);
  EXPECT_EQ(manager->BulletTrails.size(), 1u);
  w.StepSeconds(1.9f);
  EXPECT_TRUE(trail->activeSelf());
  w.StepSeconds(0.15f);
  EXPECT_TRUE(Returned(trail));
}

TEST_F(BulletTrailTest, ATrailSwitchedOffAndOnIsListedOnce) {
  Register(20, 1, 20);
  Ready();
  GameObject* trail = Shoot(20);
  trail->SetActive(false);
  trail->SetActive(true);
  EXPECT_EQ(manager->BulletTrails.size(), 1u);
  w.StepSeconds(2.05f);
  EXPECT_TRUE(Returned(trail));
  EXPECT_TRUE(manager->BulletTrails.empty());
}

TEST_F(BulletTrailTest, TheShippedTrailTemplateFadesAndGoesBackToEntryTwenty) {
  GameObject* prefab = w.world().LoadPrefab("effects/BulletTrail");
  ASSERT_NE(prefab, nullptr);
  pool->objRegistry[20].blueprint = prefab;
  pool->objRegistry[20].poolSize = 2;
  Ready();
  GameObject* trail = Shoot(20);
  auto* fade = trail->GetComponent<LineFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->Index, 20);
  EXPECT_EQ(fade->lr.get(), trail->GetComponent<engine::LineRenderer>());
  w.StepFrames(6);
  EXPECT_NEAR(fade->lr->startColor.a, std::pow(5.0f / 6, 6.0f), 1e-4);
  w.StepSeconds(2);
  EXPECT_TRUE(Returned(trail));
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
