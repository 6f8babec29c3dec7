// The shipped sniper rig in the scene "SniperMode": the stored rifle choice picks the rifle in
// hand, and each rifle shoots where the sniper's camera looks.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/CharacterStats.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyAI.h"
#include "game/missions/TempGameManager.h"
#include "game/sniper/Gun.h"
#include "game/sniper/GunHanddle.h"
#include "support/ScenePath.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_support::FindPath;

TEST(SniperSceneTest, TheStoredChoicePicksTheRifleAndEachShootsWhereTheCameraLooks) {
  struct Case {
    int stored;  // "SniperWeaponSelectedIndex"
    const char* rifle;
  };
  const Case cases[] = {{1, "Scoped Kar98"}, {2, "Scoped Mosin"}, {3, "Scoped Springfield"}, {7, "Scoped Kar98"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    testing_support::TestWorld w;
    testing_support::MemoryPrefs store;
    engine::PlayerPrefs::SetInt("SniperMode", 1);
    engine::PlayerPrefs::SetInt("LevelSelected", 3);
    engine::PlayerPrefs::SetInt("SniperWeaponSelectedIndex", c.stored);
    w.world().LoadSceneNow("SniperMode");
    w.StepSeconds(1.3f);  // the first enemy has come out at the far end of the line
    ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();

    GunHanddle& holder = *GunHanddle::Instance;
    ASSERT_TRUE(holder.CurrentGun);
    EXPECT_EQ(holder.CurrentGun->GetName(), c.rifle);
    for (const auto& rifle : holder.Guns) EXPECT_EQ(rifle->gameObject()->activeSelf(), rifle == holder.CurrentGun);
    // The rig's camera is the level's camera, playing at the sniper distance.
    engine::Camera& camera = *TempGameManager::Instance->CamObj->GetComponent<engine::Camera>();
    EXPECT_EQ(holder.CurrentGun->NormalCamera.get(), &camera);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 170);

    // The bullet leaves on the camera's line, whichever rifle is in hand.
    engine::Transform& spawn = *holder.CurrentGun->bulletSpawnTransform;
    const engine::Vector3 eye = camera.transform()->position();
    const engine::Vector3 off = spawn.position() - eye;
    const engine::Vector3 along = camera.transform()->forward() * engine::Dot(off, camera.transform()->forward());
    EXPECT_LT(glm::length(off - along), 0.05f);
    EXPECT_GT(engine::Dot(spawn.forward(), camera.transform()->forward()), 0.9999f);

    ASSERT_EQ(EnemiesManager::instance->AllEnemies.size(), 1u);
    CharacterStats& enemy = *EnemiesManager::instance->AllEnemies.front()->GetComponent<CharacterStats>();
    holder.Shoot();
    w.StepFrames(2);
    EXPECT_LE(enemy.health, 0) << "one shot down the line";
  }
}

}  // namespace
}  // namespace game
