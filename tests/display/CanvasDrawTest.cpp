// The UI canvases drawn: where the engine lays elements out, in which colours, which on top.
#include <functional>
#include <string>

#include "engine/display/gl/CanvasDraw.h"
#include "engine/display/gl/Gl.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DisplayTest.h"
#include "support/ObjectBuilder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using testing_support::Obj;

// The shared fixture for drawing tests. A test builds objects in the world `w`, `Drawn` renders
// its canvases into a target of the asked size and reads the pixels back, and the test then checks
// single pixels or counts lit ones. Rows count from the bottom, so the highest y is the top of the
// screen. `engine::Screen` is separate from the target size: a test that places elements in screen
// pixels sets it first and expects them scaled to the target.
class CanvasDrawTest : public testing_support::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it is checked again
    // here; otherwise `Init` would go on without the window and GL context it needs.
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(draw.Init("", error)) << error;
  }
  // The canvases over a black background.
  engine::display::Pixels Drawn(int width, int height) {
    auto& t = Target(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw.Draw(w.world(), width, height);
    return t.Read();
  }

  // Counts the pixels with any non-zero colour channel, inside the rectangle or, with `inside`
  // false, everywhere else. The upper bounds are exclusive, so 0, 0, 32, 36 spans exactly 32 * 36
  // pixels. It relies on the black clear in `Drawn`: any other background would count as ink.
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

  engine::display::CanvasDraw draw;  // after the window: its GL objects go while the context lives
};

// With both anchors and the pivot on one point, `size` is the element's plain size and `pos` its
// offset from that point of the parent. Anchor {1, 1} at {0, 0} therefore puts the element's top
// right corner in the parent's.
engine::RectTransform* Rect(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* r = go->AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

// Adds no RectTransform; an element that did not go through `Rect` fills its parent, which the
// tests below use to cover the whole canvas.
engine::Image* FullImage(GameObject* go, Color c) {
  auto* image = go->AddComponent<engine::Image>();
  image->color = c;
  return image;
}

TEST_F(CanvasDrawTest, CornerImageScaledFromTheEngineScreenWithItsSpriteColour) {
  // The texture has a colour instead of an image file, and the sprite refers to it by path without
  // the extension.
  w.WriteFile("textures/hud.texture.json", R"({ "color": [0, 1, 1, 1] })");
  w.WriteFile("sprites/hud.sprite.json", R"({ "texture": "textures/hud" })");
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Children({Obj("Corner")}).Build();
  GameObject* corner = canvas->transform()->GetChild(0)->gameObject();
  // 192 x 108 in the top right corner of the screen: 48 x 27 of a quarter-size target.
  Rect(corner, {1, 1}, {0, 0}, {192, 108});
  // The image's yellow multiplies the texture's cyan channel by channel: (1, 1, 0) times (0, 1, 1)
  // leaves (0, 1, 0), so green shows that both were applied.
  FullImage(corner, {1, 1, 0, 1})->sprite = engine::Assets::Load<engine::Sprite>("sprites/hud");

  const auto p = Drawn(480, 270);
  EXPECT_TRUE(Near(p.At(479, 269), 0, 255, 0, 8));
  // One pixel in from the lower left of the 48 x 27 area, which starts at (432, 243). With the
  // corner pixel above and the empty outside below, this pins the size from both sides.
  EXPECT_TRUE(Near(p.At(480 - 47, 270 - 26), 0, 255, 0, 8));
  EXPECT_EQ(Ink(p, 480 - 48, 270 - 27, 480, 270, false), 0);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(CanvasDrawTest, TextStaysInItsRectangle) {
  engine::Screen::width = 960;
  engine::Screen::height = 540;
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Children({Obj("Label")}).Build();
  GameObject* label = canvas->transform()->GetChild(0)->gameObject();
  // 300 x 120 screen pixels at (100, 200), drawn at half size: (50, 100) to (200, 160).
  Rect(label, {0, 0}, {100, 200}, {300, 120});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 40;  // 20 px drawn: two lines fit, the rest are left out
  text->text = "Hello World Hello World Hello World Hello World";

  auto p = Drawn(480, 270);
  // The rectangle is 60 target pixels high, and since y grows upwards the first line is in its
  // upper half, 130 to 160.
  EXPECT_GT(Ink(p, 50, 130, 200, 160, true), 100) << "first line";
  EXPECT_GT(Ink(p, 50, 100, 200, 130, true), 100) << "the second, wrapped";
  EXPECT_EQ(Ink(p, 50, 100, 200, 160, false), 0);

  // Colour tags colour the text and are not drawn; other texts draw nothing.
  struct Case {
    const char* text;
    bool ink;
  };
  // Whitespace must leave no pixel lit, while letters beyond ASCII must be drawn even inside a
  // style tag.
  const Case cases[] = {{"", false}, {" \n ", false}, {"\xF3\xB0\x80\x80", false}, {"<b>Привет</b>", true}};
  for (const Case& c : cases) {
    text->text = c.text;
    p = Drawn(480, 270);
    EXPECT_EQ(Ink(p, 0, 0, 480, 270, true) > 0, c.ink) << c.text;
  }
  text->text = "<color=#ff0000>Red</color>";
  p = Drawn(480, 270);
  int red = 0, other = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const auto* px = p.At(x, y);
      // Smoothed edges of red letters over black only get darker, never green or blue, so any such
      // channel means text drawn without the tag's colour.
      if (px[1] || px[2]) ++other;
      else if (px[0]) ++red;
    }
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
}

// Each case starts from a red element filling a canvas, changes one thing through `set` and names
// the colour expected at the centre pixel.
TEST_F(CanvasDrawTest, VisibilityAlphaTintAndOrder) {
  const Color red{1, 0, 0, 1};
  const Color green{0, 1, 0, 1};
  struct Case {
    const char* what;
    std::function<void(GameObject* canvas, GameObject* element)> set;
    int r, g, b;
  };
  const Case cases[] = {
      {"plain", [](GameObject*, GameObject*) {}, 255, 0, 0},
      {"group alpha 0", [](GameObject* c, GameObject*) { c->AddComponent<engine::CanvasGroup>()->SetAlpha(0); }, 0, 0, 0},
      {"group alpha 0.5", [](GameObject* c, GameObject*) { c->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f); },
       128, 0, 0},
      {"groups multiply",
       [](GameObject* c, GameObject* e) {
         // Nested group alphas multiply: 0.5 * 0.5 * 255 is about 64.
         c->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
         e->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
       },
       64, 0, 0},
      {"group ignoring its parents",
       [](GameObject* c, GameObject* e) {
         // The canvas's alpha of 0 would hide the element; its own group cuts that off, so full
         // red remains.
         c->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
         auto* own = e->AddComponent<engine::CanvasGroup>();
         own->ignoreParentGroups = true;
       },
       255, 0, 0},
      {"disabled group", [](GameObject* c, GameObject*) {
         auto* g = c->AddComponent<engine::CanvasGroup>();
         g->SetAlpha(0);
         g->SetEnabled(false);
       }, 255, 0, 0},
      {"disabled canvas", [](GameObject* c, GameObject*) { c->GetComponent<engine::Canvas>()->SetEnabled(false); }, 0, 0, 0},
      {"no canvas", [](GameObject* c, GameObject*) { engine::DestroyImmediate(c->GetComponent<engine::Canvas>()); }, 0, 0, 0},
      {"inactive object", [](GameObject*, GameObject* e) { e->SetActive(false); }, 0, 0, 0},
      {"disabled image", [](GameObject*, GameObject* e) { e->GetComponent<engine::Image>()->SetEnabled(false); }, 0, 0, 0},
      {"faded renderer", [](GameObject*, GameObject* e) { e->GetComponent<engine::Image>()->CrossFadeAlpha(0.5f, 0, false); },
       128, 0, 0},
      {"disabled button's tint",
       [](GameObject*, GameObject* e) {
         // White, so that the button's tint alone decides the colour: 0.78 * 0.5 * 255 is about
         // 100 in each channel over black.
         e->GetComponent<engine::Image>()->color = {1, 1, 1, 1};
         auto* b = e->AddComponent<engine::Button>();
         b->targetGraphic = e->GetComponent<engine::Image>();
         b->interactable = false;  // disabled colour 0.78 at alpha 0.5
       },
       100, 100, 100},
      {"later sibling on top",
       [green](GameObject* c, GameObject*) { FullImage(Obj("Over").Build(c->transform()), green); }, 0, 255, 0},
      {"child on top of its parent",
       [green](GameObject*, GameObject* e) { FullImage(Obj("Child").Build(e->transform()), green); }, 0, 255, 0},
      {"later canvas on top",
       [green](GameObject*, GameObject*) {
         FullImage(Obj("Canvas 2").With<engine::Canvas>().Build(), green);
       },
       0, 255, 0},
  };
  w.world().CreateScene("UI");
  for (const Case& c : cases) {
    // The cases share one world, so the last case's canvases, including any extra root it added,
    // go at once; left in place they would be drawn along with the new one.
    for (GameObject* root : w.world().activeScene()->GetRootGameObjects()) engine::DestroyImmediate(root);
    GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Children({Obj("Element")}).Build();
    GameObject* element = canvas->transform()->GetChild(0)->gameObject();
    FullImage(element, red);
    c.set(canvas, element);
    const auto p = Drawn(64, 36);
    EXPECT_TRUE(Near(p.At(32, 18), c.r, c.g, c.b, 6))
        << c.what << ": " << int(p.At(32, 18)[0]) << "," << int(p.At(32, 18)[1]) << "," << int(p.At(32, 18)[2]);
  }
}

TEST_F(CanvasDrawTest, HalfFilledImageCoversItsLeftHalf) {
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Children({Obj("Bar")}).Build();
  GameObject* bar = canvas->transform()->GetChild(0)->gameObject();
  FullImage(bar, {1, 1, 1, 1})->SetFillAmount(0.5f);
  // Added after the bar, so it blends over it across the full canvas. Half blue over white gives
  // (128, 128, 255) on the left and over black (0, 0, 128) on the right, which shows where the
  // fill ends.
  auto* raw = Obj("Flash").Build(canvas->transform())->AddComponent<engine::RawImage>();
  raw->color = {0, 0, 1, 0.5f};
  const auto p = Drawn(64, 36);
  EXPECT_EQ(Ink(p, 0, 0, 32, 36, true), 32 * 36);
  EXPECT_TRUE(Near(p.At(16, 18), 128, 128, 255, 6));
  EXPECT_TRUE(Near(p.At(48, 18), 0, 0, 128, 6));
}

TEST_F(CanvasDrawTest, MissingFontFileIsNamed) {
  // A second drawer, because the fixture's own has already been initialised.
  engine::display::CanvasDraw other;
  std::string error;
  EXPECT_FALSE(other.Init("/nonexistent/NoSuchFont.ttf", error));
  EXPECT_NE(error.find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << error;
  // Drawing with it then does nothing rather than fail.
  FullImage(Obj("Canvas").With<engine::Canvas>().Build(), {1, 1, 1, 1});
  // Cleared and drawn by hand, since `Drawn` would use the fixture's working drawer. The zero
  // tolerance below means the white image left no trace at all.
  auto& t = Target(8, 8);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  other.Draw(w.world(), 8, 8);
  EXPECT_TRUE(Near(t.Read().At(4, 4), 0, 0, 0, 0));
}

}  // namespace

namespace {

// Draws two textures from OnGUI, in screen pixels counted from the top left with y downwards,
// unlike the target's rows. The hip cross comes second and so lies over the scope. The textures
// are not owned: they must live until the last draw.
class ScopeDrawer : public engine::Behaviour {
 public:
  engine::Texture* scope = nullptr;
  engine::Texture* hip = nullptr;
  void OnGUI() override {
    engine::GUI::DrawTexture({0, 0, 1920, 1080}, scope);
    engine::GUI::DrawTexture({1500, 100, 200, 200}, hip);
  }
};

TEST_F(CanvasDrawTest, TheGuiPassDrawsUnderTheCanvasesWithTheTexturesShapes) {
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  engine::Texture scope{"scope"}, hip{"hip"};
  scope.color = {1, 0, 0, 1};
  scope.shape = engine::TextureShape::Scope;
  hip.color = {0, 1, 0, 1};
  hip.shape = engine::TextureShape::Cross;
  GameObject* canvas = Obj("Canvas").With<engine::Canvas>().Children({Obj("Under")}).Build();
  GameObject* under = canvas->transform()->GetChild(0)->gameObject();
  // Drawn at quarter size this covers 100 x 100 target pixels, so (5, 5) lies under the canvas
  // while (5, 200) still shows the scope.
  Rect(under, {0, 0}, {0, 0}, {400, 400});  // the bottom left corner
  FullImage(under, {0, 0, 1, 1});
  auto* drawer = Obj("Scope").With<ScopeDrawer>().Build()->GetComponent<ScopeDrawer>();
  drawer->scope = &scope;
  drawer->hip = &hip;

  const auto p = Drawn(480, 270);
  EXPECT_TRUE(Near(p.At(5, 5), 0, 0, 255, 8)) << "the canvas over the scope";
  EXPECT_TRUE(Near(p.At(5, 200), 255, 0, 0, 8)) << "dark outside the lens";
  // Off both axes of the centre (240, 135), so the fine cross does not touch it and the black
  // background shows through.
  EXPECT_TRUE(Near(p.At(270, 180), 0, 0, 0, 8)) << "clear inside the lens";
  EXPECT_TRUE(Near(p.At(240, 135), 255, 0, 0, 40)) << "the fine cross through the centre";
  // The hip cross: 1500..1700 x 100..300 from the top is 375..425 x 195..245 in the target (y up).
  EXPECT_TRUE(Near(p.At(400, 220), 0, 255, 0, 40)) << "the cross's centre";
  // Within the hip texture's rectangle but off its bars, so the shape leaves the rest of its area
  // transparent; the red is the scope's surround.
  EXPECT_TRUE(Near(p.At(380, 200), 255, 0, 0, 8)) << "beside its bars the scope shows";
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
