// The sandbox's and the range's stand-in dog (a DogScript without agent or animator) stays still
// and says so once, instead of failing on its missing agent every frame.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/ai/DogScript.h"
#include "support/TestWorld.h"

namespace {

TEST(StandInDog, SaysOnceThatItStaysStill) {
  for (const char* scene : {"Sandbox", "Range"}) {
    testing_support::TestWorld w;
    w.world().LoadSceneNow(scene);
    w.StepFrames(120);
    ASSERT_NE(game::DogScript::Instance, nullptr) << scene;
    const engine::Vector3 start = game::DogScript::Instance->transform()->position();
    w.StepFrames(60);
    int said = 0;
    for (const auto& line : w.logs())
      if (line.text.find("DogScript on \"Dog\"") != std::string::npos && line.text.ends_with("it stays still")) {
        ++said;
        EXPECT_EQ(line.level, engine::LogLevel::Info) << scene;
      }
    EXPECT_EQ(said, 1) << scene;
    EXPECT_EQ(game::DogScript::Instance->transform()->position(), start) << scene;
  }
}

}  // namespace
