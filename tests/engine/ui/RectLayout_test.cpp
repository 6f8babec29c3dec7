// Screen rectangles of UI elements: anchors, pivots, sizes, nesting and scale.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Lays out elements on a fixed screen of 1000 by 500 pixels. Rectangles are given by their lower
// left corner, with y growing upwards.
class RectLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1000;
    engine::Screen::height = 500;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // Makes a new element on each call. Elements from earlier cases stay under the same parent,
  // which does no harm because each one's rectangle depends on its parents and not on its
  // siblings.
  RectTransform* Child(GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size, Vector2 pivot) {
    GameObject* o = GameObject::Create("Element");
    o->transform()->SetParent(parent->transform(), false);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    r->pivot = pivot;
    return r;
  }
  testing_support::TestWorld w;
  GameObject* canvas = nullptr;
};

TEST_F(RectLayoutTest, AnchorsPivotsAndSizes) {
  struct Case {
    const char* what;
    Vector2 aMin, aMax, pos, size, pivot;
    engine::ScreenRect expected;
  };
  // The size is the anchors' span plus sizeDelta: the stretched case gives 1000 - 40 by 500 - 20.
  // The position moves the pivot from the anchor: at the top left, the anchor (0, 500) plus (10,
  // -10) puts the pivot at (10, 490), and as the pivot is the top edge, the lower edge lies at 490
  // - 40 = 450.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {450, 225, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {10, -10}, {80, 40}, {0, 1}, {10, 450, 80, 40}},
      {"bottom-right corner", {1, 0}, {1, 0}, {-20, 20}, {60, 30}, {1, 0}, {920, 20, 60, 30}},
      {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}, {20, 10, 960, 480}},
      {"bar along the bottom", {0, 0}, {1, 0}, {0, 30}, {0, 20}, {0.5f, 0}, {0, 30, 1000, 20}},
  };
  for (const Case& c : cases) {
    const auto r = engine::ScreenRectOf(*Child(canvas, c.aMin, c.aMax, c.pos, c.size, c.pivot)->transform());
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
  }
}

TEST_F(RectLayoutTest, NestedElementsAndScaleAboutThePivot) {
  // Covers x 100 to 300 and y 100 to 200 before scaling.
  RectTransform* panel = Child(canvas, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0});
  // Anchored to the panel's left half at full height with no extra size, so it is 0.5 * 200 = 100
  // wide and 100 high.
  RectTransform* fill = Child(panel->gameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
  auto r = engine::ScreenRectOf(*fill->transform());
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 100);

  // A panel scaled 2x about its bottom-left pivot doubles its child, anchored at the same corner.
  panel->transform()->SetLocalScale({2, 2, 1});
  r = engine::ScreenRectOf(*fill->transform());
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.y, 100);
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.height, 200);
  // Scaled, the panel runs from (100, 100) to (500, 300): (450, 250) lies inside only because of
  // the scale, and x = 99 is one pixel too far left.
  const auto own = engine::ScreenRectOf(*panel->transform());
  EXPECT_FLOAT_EQ(own.width, 400);
  EXPECT_TRUE(own.Contains({450, 250}));
  EXPECT_FALSE(own.Contains({99, 150}));
}

TEST_F(RectLayoutTest, CanvasUnderAWorldObjectCoversTheScreen) {
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->SetPosition({50, 3, -7});
  // The rig's position must not move the canvas: its rectangle still starts at 0 and fills the
  // screen.
  canvas->transform()->SetParent(rig->transform(), false);
  const auto r = engine::ScreenRectOf(*canvas->transform());
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.width, 1000);
  EXPECT_FLOAT_EQ(r.height, 500);
  // A plain object (no RectTransform) passes its parent's rectangle on.
  GameObject* group = GameObject::Create("Group");
  group->transform()->SetParent(canvas->transform(), false);
  // Both anchor and pivot are the top right corner, so the element ends at (1000, 500) and starts
  // 10 pixels before it on each axis.
  RectTransform* e = Child(group, {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
  const auto er = engine::ScreenRectOf(*e->transform());
  EXPECT_FLOAT_EQ(er.x, 990);
  EXPECT_FLOAT_EQ(er.y, 490);
}

}  // namespace
