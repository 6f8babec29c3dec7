// The sandbox scene loads cleanly and takes damage until the revive offer opens, as the runner
// drives it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "game/core/OptimizeCodeForPlayer.h"
#include "game/missions/TempGameManager.h"
#include "game/player/FPSPlayer.h"

namespace game {
namespace {

TEST(SandboxScene, LoadsWithoutErrorsAndOpensTheReviveBelowOneHitPoint) {
  engine::Statics::ResetAll();
  engine::Log::SetEcho(false);
  std::vector<std::string> errors;
  const int token = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
    if (level != engine::LogLevel::Info) errors.push_back(text);
  });
  {
    engine::World world;
    world.SetContentRoot(KESTREL_CONTENT_DIR);
    world.LoadSceneNow("Sandbox");
    world.StepFrames(3, 1.0f / 60.0f);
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
      world.StepFrames(30, 1.0f / 60.0f);
      EXPECT_FALSE(revive->activeSelf()) << hit;
    }
    apply->call(player, {engine::Value(25)});
    world.StepFrames(2, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 0);
    EXPECT_TRUE(revive->activeSelf());
    auto* bar = engine::GameObject::Find("Canvas/Healthbar")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->value(), 0);
  }
  engine::Log::RemoveSink(token);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game
