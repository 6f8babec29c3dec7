// The sandbox scene loads cleanly and takes damage until the revive offer opens, as the runner
// drives it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"

namespace game {
namespace {

TEST(SandboxScene, LoadsWithoutErrorsAndOpensTheReviveBelowOneHitPoint) {
  testing_support::TestWorld w;
  {
    w.world().LoadSceneNow("Sandbox");
    w.StepFrames(3);
    ASSERT_NE(OptimizeCodeForPlayer::instance, nullptr);
    ASSERT_NE(FPSPlayer::Instance, nullptr);
    ASSERT_NE(TempGameManager::Instance, nullptr);

    // The runner's call step: by name, with an int argument and no attacker.
    FPSPlayer* player = FPSPlayer::Instance.get();
    const engine::MethodInfo* apply = player->typeInfo()->FindMethod("ApplyDamage");
    ASSERT_NE(apply, nullptr);
    engine::GameObject* revive = engine::GameObject::Find("Canvas")->transform()->Find("Revive")->gameObject();
    for (int hit = 0; hit < 3; ++hit) {
      apply->call(player, {engine::Value(25)});
      w.StepFrames(60);
      EXPECT_FALSE(revive->activeSelf()) << hit;
    }
    // 75 and 50 hurt a little, 25 is below 40 and hurts badly.
    ASSERT_NE(player->otherfx, nullptr);
    EXPECT_EQ(player->otherfx->PlayCount("pain_little"), 2);
    EXPECT_EQ(player->otherfx->PlayCount("pain_big"), 1);
    apply->call(player, {engine::Value(25)});
    w.StepFrames(2);
    EXPECT_FLOAT_EQ(player->hitPoints, 0);
    EXPECT_TRUE(revive->activeSelf());
    auto* bar = engine::GameObject::Find("Canvas/Healthbar")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->value(), 0);
  }
  // While the weapon has no look direction yet, each of the player's rays says so once.
  std::vector<std::string> noDirection;
  for (const auto& line : w.logs()) {
    const bool noLook = line.text.ends_with(": no look direction");
    if (noLook) noDirection.push_back(line.text);
    EXPECT_EQ(line.level, noLook ? engine::LogLevel::Warning : engine::LogLevel::Info) << line.text;
  }
  for (size_t i = 0; i < noDirection.size(); ++i)
    for (size_t j = i + 1; j < noDirection.size(); ++j) EXPECT_NE(noDirection[i], noDirection[j]);
}

}  // namespace
}  // namespace game
