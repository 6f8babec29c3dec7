// The manned gun's gunner health: hits wear it down to nothing and no further, its bar shows the
// share left of what the level gave, and the death is set going once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/vehicles/gun/GunnerHealth.h"
#include "game/vehicles/gun/PlayerDead.h"
#include "support/ObjectBuilder.h"
#include "support/TestWorld.h"

namespace {

using testing_support::Obj;

struct HealthRow {
  const char* name;
  float start;
  std::vector<float> hits;
  float health;  // after the hits
  bool dead;     // the gunner's death flag after the hits
};

class GunnerHealthTable : public ::testing::TestWithParam<HealthRow> {
 protected:
  testing_support::TestWorld w;
};

TEST_P(GunnerHealthTable, HitsWearTheHealthDownAndTheBarFollows) {
  const HealthRow& r = GetParam();
  engine::GameObject* gunner = Obj("Gunner").With<game::PlayerDead>().Build();
  engine::GameObject* barObj = Obj("Health").Build();
  auto* bar = barObj->AddComponent<engine::Image>();
  bar->SetFillAmount(0.3f);  // whatever the content left in it
  auto* health = Obj("Gun").Build()->AddComponent<game::GunnerHealth>();
  health->health = r.start;
  health->HealthBar = bar;
  health->Gunner = gunner->GetComponent<game::PlayerDead>();
  w.StepFrames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "full at the start";

  for (float hit : r.hits) health->ApplyDamage(hit);
  EXPECT_FLOAT_EQ(health->health, r.health);
  EXPECT_FLOAT_EQ(bar->fillAmount(), r.health / r.start);
  EXPECT_EQ(gunner->GetComponent<game::PlayerDead>()->Dead, r.dead);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, GunnerHealthTable,
    ::testing::Values(HealthRow{"OneShot", 400, {1.5f}, 398.5f, false},
                      HealthRow{"SeveralShots", 10, {1.5f, 1.5f, 1.5f}, 5.5f, false},
                      HealthRow{"DownToExactlyNothing", 3, {1.5f, 1.5f}, 0, true},
                      HealthRow{"NeverBelowNothing", 2, {1.5f, 1.5f, 1.5f}, 0, true},
                      HealthRow{"OneHitBeyondAll", 50, {80}, 0, true},
                      HealthRow{"NoHit", 400, {}, 400, false}),
    [](const ::testing::TestParamInfo<HealthRow>& info) { return std::string(info.param.name); });

class GunnerHealthDeath : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
};

// The death flag is the gunner's to watch: once the health has run out, later hits neither move
// the health nor raise the flag again.
TEST_F(GunnerHealthDeath, TheDeathIsSetOnceAndLaterHitsChangeNothing) {
  engine::GameObject* gunner = Obj("Gunner").With<game::PlayerDead>().Build();
  auto* death = gunner->GetComponent<game::PlayerDead>();
  auto* health = Obj("Gun").Build()->AddComponent<game::GunnerHealth>();
  health->health = 1.5f;
  health->Gunner = death;
  health->ApplyDamage(1.5f);
  ASSERT_TRUE(death->Dead);
  death->Dead = false;
  health->health = 5;  // as if something gave health back
  health->ApplyDamage(1.5f);
  EXPECT_FALSE(death->Dead);
  EXPECT_FLOAT_EQ(health->health, 5);
}

// A gun without a bar or a gunner to kill still takes its hits.
TEST_F(GunnerHealthDeath, WithoutBarOrGunnerTheHitsStillCount) {
  auto* health = Obj("Gun").Build()->AddComponent<game::GunnerHealth>();
  health->health = 3;
  w.StepFrames(1);
  health->ApplyDamage(1.5f);
  health->ApplyDamage(1.5f);
  health->ApplyDamage(1.5f);
  EXPECT_FLOAT_EQ(health->health, 0);
}

}  // namespace
