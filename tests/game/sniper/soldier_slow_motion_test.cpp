// A soldier-mode slow-motion shot in the shipped scene "1": the player's shot at a slow-motion
// soldier becomes a bullet the rail cameras follow, the soldier dies and counts once, and the
// player gets his view, his HUD and normal time back.
#include <gtest/gtest.h>

#include "engine/packages/rail_camera/CameraBrain.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/EnemyCount.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"
#include "game/sniper/BulletSlowMoo.h"
#include "game/sniper/BulletTimeController.h"
#include "game/weapons/level_five.h"

namespace game {
namespace {

TEST(SoldierSlowMotion, AShotAtASlowMotionSoldierIsFilmedToTheKillAndGivesThePlayerBack) {
  LevelFive level(3);
  ASSERT_TRUE(level.stats && level.look && BulletTimeController::Instance && EnemyCount::Instance);
  BulletTimeController& bulletTime = *BulletTimeController::Instance;
  engine::GameObject& railCamera = *bulletTime.cameraBrain->gameObject();
  engine::Camera& view = *TempGameManager::Instance->CamObj->GetComponent<engine::Camera>();
  auto* hud = TempGameManager::Instance->MainCanvas->GetComponent<engine::CanvasGroup>();
  level.enemy->GetComponent<EnemyAI>()->SlowMoo = true;
  const int enemies = EnemyCount::Instance->Counter;

  level.AimAt(1.2f);
  level.PressFire();
  level.w.StepFrames(2);
  ASSERT_EQ(bulletTime.HowManySlowMooIsActivated, 1) << "the shot became a slow-motion bullet";
  ASSERT_TRUE(bulletTime.activeBullet);
  EXPECT_TRUE(railCamera.activeSelf()) << "the rail camera shows the bullet";
  EXPECT_FALSE(view.enabled());
  EXPECT_FLOAT_EQ(hud->alpha(), 0);

  // Follow it: the first flight rail, then the hit camera near the soldier.
  bool slowed = false, hitCamera = false;
  for (int i = 0; i < 60 * 40 && bulletTime.activeBullet; ++i) {
    level.w.StepFrames(1);
    slowed = slowed || engine::Time::timeScale < 1;
    hitCamera = hitCamera || bulletTime.isLastCameraActive;
  }
  EXPECT_TRUE(slowed) << "time slowed for the flight";
  EXPECT_TRUE(hitCamera) << "the hit camera was taken";
  EXPECT_FALSE(bulletTime.activeBullet) << "the bullet is gone";
  level.w.StepSeconds(0.5f);

  EXPECT_LE(level.stats->health, 0);
  EXPECT_EQ(EnemyCount::Instance->Counter, enemies - 1) << "the kill counts once";
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(railCamera.activeSelf());
  EXPECT_TRUE(view.enabled()) << "the player's view is back";
  EXPECT_FLOAT_EQ(view.farClipPlane, 120);
  EXPECT_FLOAT_EQ(hud->alpha(), 1) << "the HUD is back";
  EXPECT_FALSE(FPSPlayer::Instance->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(level.w.Errors().empty()) << level.w.Errors().front();
}

}  // namespace
}  // namespace game
