// A bake whose grids would not fit, or whose agent no cell column could hold, is refused before
// it starts, with one error line; a bake within the bounds is unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavBuild.h"

namespace {

using engine::NavBuildInput;

NavBuildInput Ground(float size) {
  NavBuildInput in;
  const float h = size / 2;
  in.AddTriangle({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, 0);
  in.AddTriangle({-h, 0, -h}, {h, 0, h}, {h, 0, -h}, 0);
  return in;
}

TEST(NavBakeBounds, OversizedGridsAndTallAgentsAreRefusedWithAnErrorLine) {
  const struct {
    const char* name;
    float ground, cellSize, cellHeight, agentHeight;
    const char* error;  // null: the bake goes ahead and finds the floor
  } cases[] = {
      {"FinestCellOverAWideGround", 78, 0.01f, 0, 2, "too large to bake at cell size 0.01"},
      {"ManyCellsOverAHugeGround", 2000, 0.2f, 0, 2, "too large to bake"},
      {"AgentTallerThanAColumnHolds", 10, 0.1f, 0.01f, 3, "cells tall, at most 255"},
      {"AnOrdinaryGround", 20, 0, 0, 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    engine::Log::SetEcho(false);
    const int token = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
      if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    NavBuildInput in = Ground(c.ground);
    in.settings.cellSize = c.cellSize;
    in.settings.cellHeight = c.cellHeight;
    in.settings.agentHeight = c.agentHeight;
    const std::vector<unsigned char> data = engine::BuildNavData(in);
    engine::Log::RemoveSink(token);
    engine::Log::SetEcho(true);
    if (c.error) {
      EXPECT_TRUE(data.empty());
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
      EXPECT_FALSE(data.empty());
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
  }
}

}  // namespace
