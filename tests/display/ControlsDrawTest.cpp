// The menu's controls drawn: a toggle's check mark only while on, a scroll view's content cut to
// its view, a playing video as a dark placeholder frame with its name, and a text that resizes
// for best fit shrunk into its rectangle.
#include <string>

#include "engine/display/gl/CanvasDraw.h"
#include "engine/display/gl/Gl.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/video/VideoPlayer.h"
#include "support/DisplayTest.h"
#include "support/ObjectBuilder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using testing_support::Obj;

class ControlsDrawTest : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(draw.Init("", error)) << error;
  }
  // One engine pixel per target pixel, over black.
  engine::display::Pixels Drawn(int width, int height) {
    engine::Screen::width = width;
    engine::Screen::height = height;
    auto& t = Target(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw.Draw(w.world(), width, height);
    return t.Read();
  }
  // Lit pixels inside (or outside) the rectangle x0..x1, y0..y1 (bottom up).
  static int Ink(const engine::display::Pixels& p, int x0, int y0, int x1, int y1, bool inside) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        const auto* px = p.At(x, y);
        if (in == inside && (px[0] | px[1] | px[2])) ++n;
      }
    return n;
  }
  static engine::RectTransform* Rect(GameObject* go, Vector2 pos, Vector2 size) {
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
  }
  static engine::Image* Fill(GameObject* go, Color c) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = c;
    return image;
  }

  engine::display::CanvasDraw draw;
};

TEST_F(ControlsDrawTest, AToggleShowsItsCheckMarkOnlyWhileOn) {
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Build();
  GameObject* box = Obj("Music").Build(canvas->transform());
  Rect(box, {8, 8}, {16, 16});
  Fill(box, {0.2f, 0.2f, 0.2f, 1});
  auto* toggle = box->AddComponent<engine::Toggle>();
  GameObject* mark = Obj("Checkmark").Build(box->transform());
  toggle->graphic = Fill(mark, {0, 1, 0, 1});

  auto p = Drawn(64, 36);
  EXPECT_TRUE(Near(p.At(16, 16), 51, 51, 51, 6)) << "off: the box only";
  toggle->SetIsOn(true);
  p = Drawn(64, 36);
  EXPECT_TRUE(Near(p.At(16, 16), 0, 255, 0, 6)) << "on: the mark over it";
}

TEST_F(ControlsDrawTest, AScrollViewsContentIsCutToItsView) {
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Build();
  GameObject* list = Obj("LevelList").Build(canvas->transform());
  Rect(list, {10, 10}, {20, 16});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  GameObject* content = Obj("Content").Build(list->transform());
  // 40 x 30 from the view's lower left, so it reaches past the view's right and top.
  auto* rt = content->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = {40, 30};
  Fill(content, {1, 0, 0, 1});
  GameObject* label = Obj("Label").Build(content->transform());
  auto* text = label->AddComponent<engine::Text>();
  text->text = "WWWWWWWWWWWW";
  text->fontSize = 12;
  scroll->content = rt;

  auto p = Drawn(64, 36);
  EXPECT_EQ(Ink(p, 10, 10, 30, 26, true), 20 * 16);
  EXPECT_EQ(Ink(p, 10, 10, 30, 26, false), 0);
  // Without a scroll view the content overflows.
  scroll->SetEnabled(false);
  p = Drawn(64, 36);
  EXPECT_GT(Ink(p, 10, 10, 30, 26, false), 100);
}

TEST_F(ControlsDrawTest, APlayingVideoIsADarkFrameWithItsName) {
  auto* player = Obj("SplashVideo").Build()->AddComponent<engine::VideoPlayer>();
  player->length = 5;
  ASSERT_TRUE(player->isPlaying());
  auto p = Drawn(128, 72);
  EXPECT_TRUE(Near(p.At(4, 4), 15, 15, 20, 6)) << int(p.At(4, 4)[0]);
  int light = 0;
  for (int y = 24; y < 48; ++y)
    for (int x = 32; x < 96; ++x)
      if (p.At(x, y)[0] > 100) ++light;
  EXPECT_GT(light, 20) << "the word in the middle";
  player->Stop();
  p = Drawn(128, 72);
  EXPECT_EQ(Ink(p, 0, 0, 128, 72, true), 0);
}

TEST_F(ControlsDrawTest, ATextResizingForBestFitShrinksIntoItsRectangle) {
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Build();
  GameObject* label = Obj("Title").Build(canvas->transform());
  Rect(label, {20, 40}, {200, 40});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 80;  // one line is twice the rectangle's height
  text->text = "Select your dog";

  auto p = Drawn(240, 120);
  EXPECT_EQ(Ink(p, 0, 0, 240, 120, true), 0) << "too tall: no line fits";
  text->resizeTextForBestFit = true;
  p = Drawn(240, 120);
  EXPECT_GT(Ink(p, 20, 40, 220, 80, true), 200);
  EXPECT_EQ(Ink(p, 20, 40, 220, 80, false), 0);
  // The words stay whole: the longest one fits on a line.
  text->text = "Unterhaltungselektronik";
  p = Drawn(240, 120);
  EXPECT_GT(Ink(p, 20, 40, 220, 80, true), 100);
  EXPECT_EQ(Ink(p, 20, 40, 220, 80, false), 0);
}

}  // namespace
