// The window's context and the off-screen target: what is cleared is read back.
#include "support/DisplayTest.h"

#include <filesystem>

#include "engine/display/Png.h"
#include "engine/display/gl/Gl.h"

namespace {

using DisplayContextTest = testing_support::DisplayTest;

TEST_F(DisplayContextTest, TargetReadsBackWhatWasCleared) {
  auto& t = Target(32, 16);
  ASSERT_TRUE(t.complete());
  glViewport(0, 0, 32, 16);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 8, 4);  // bottom-left corner
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  const auto p = t.Read();
  EXPECT_TRUE(Near(p.At(1, 1), 255, 0, 0, 0));
  EXPECT_TRUE(Near(p.At(20, 10), 0, 0, 255, 0));
  EXPECT_TRUE(Near(p.At(1, 10), 0, 0, 255, 0));

  // A screenshot keeps the orientation: the red corner is still bottom left when read back.
  const auto file = std::filesystem::temp_directory_path() / "kestrel_window_test.png";
  std::string error;
  ASSERT_TRUE(engine::display::WritePng(file.string(), p, error)) << error;
  engine::display::Pixels back;
  ASSERT_TRUE(engine::display::ReadPng(file.string(), back, error)) << error;
  std::filesystem::remove(file);
  ASSERT_EQ(back.width, 32);
  ASSERT_EQ(back.height, 16);
  EXPECT_TRUE(Near(back.At(1, 1), 255, 0, 0, 0));
  EXPECT_TRUE(Near(back.At(20, 10), 0, 0, 255, 0));
  EXPECT_FALSE(engine::display::WritePng("/nonexistent-dir/x.png", p, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
