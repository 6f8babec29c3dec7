// The tanks-left counter as the player's gun reaches it: a shell that finishes the last enemy tank
// of the counter lowers the count on the HUD and the level ends after the wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/ShellScript.h"
#include "game/vehicles/TankGunRig.h"

namespace tank_rig {
namespace {

// Fires one shell at an enemy tank that hangs under the tanks-left counter and follows the result
// through to the end of the level. The counter takes its total from its children when it is
// switched on, so the tank has to be in place first. The hit then lowers the shared TankCount and
// the text, and the end of the level shows as a log line, which LevelCompletions counts.
int LevelCompletions(const testing_support::TestWorld& w) {
  return static_cast<int>(std::count_if(w.logs().begin(), w.logs().end(),
                                        [](const testing_support::LogLine& l) { return l.text == "Level complete"; }));
}

TEST(TankObjectivesShell, ShootingTheLastCountedTankShowsZeroAndEndsTheLevelThreeSecondsLater) {
  Range r;
  engine::PlayerPrefs::SetInt("PlayerCanSpeak", 0);
  Obj("End Screens").With<game::GameOverAndCompleteHandler>().Build();
  GameObject* textObj = Obj("Tanks Left Text").Inactive().With<engine::Text>().Build();
  GameObject* group = Obj("Level_4").Children({Obj("Objectives").Children({Obj("Tanks Left").Inactive()})}).Build();
  GameObject* counterObj = group->transform()->Find("Objectives/Tanks Left")->gameObject();
  GameObject* tank = r.EnemyTank(10);
  // Must come before counterObj is switched on: the children present at that moment give the 1 /
  // 1.
  tank->transform()->SetParent(counterObj->transform(), true);
  Range::Bar(tank).SetFillAmount(0.4f);  // one more hit finishes it
  auto* count = counterObj->AddComponent<game::EnemyTankCount1>();
  count->TextObj = textObj;
  counterObj->SetActive(true);
  auto* text = textObj->GetComponent<engine::Text>();
  ASSERT_EQ(text->text, " 1 / 1");
  r.w.StepFrames(1);

  GameObject* obj = Obj("Shell").At({0, 2, 10 - 1.5f - 3}).With<engine::AudioSource>()
                        .With<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; b.size = {0.2f, 0.2f, 0.2f}; })
                        .With<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; b.isKinematic = true; })
                        .Build();
  auto* shell = obj->AddComponent<game::ShellScript>();
  shell->ExplosionParticle = r.explosion;
  shell->ShellExplosion = r.shellBoom.get();
  shell->TankExplosion = r.tankBoom.get();
  shell->layerMask = 1 << kEnemyTankLayer | 1 << kTankPartLayer | 1 << kModelLayer;
  // Brings the physics side up to date with the positions just set, so the next frames test the
  // shell where it was placed.
  engine::Physics::SyncTransforms();
  // A Ref turns false once its object is destroyed; the raw pointer would not show that.
  engine::Ref<GameObject> alive = tank;
  r.w.StepFrames(2);

  EXPECT_FALSE(alive) << "the shell finished the tank";
  EXPECT_EQ(game::EnemyTankCount1::TankCount, 0);
  EXPECT_EQ(text->text, " 0 / 1");
  // 2.9 s and then 0.2 s more put the 3 s wait between the two checks.
  r.w.StepSeconds(2.9f);
  EXPECT_EQ(LevelCompletions(r.w), 0);
  r.w.StepSeconds(0.2f);
  EXPECT_EQ(LevelCompletions(r.w), 1);
  EXPECT_TRUE(r.orbit->Destroyed) << "the camera circles the winner";
}

}  // namespace
}  // namespace tank_rig
