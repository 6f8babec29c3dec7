// Centring an entry of a scroll view in its view: the normalised position moves by the entry's
// distance from the view's centre over the hidden length, and stops at both ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/CenterScroll.h"
#include "game/frontend/ScrollRectExtensions.h"
#include "game/frontend/UIExtensions.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using game::UIExtensions;

// A 400 x 100 view over a row of 100 px entries laid out from the content's left edge.
class ScrollCentringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1000;
    engine::Screen::height = 500;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  static RectTransform* Rect(GameObject* go, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size, Vector2 pivot) {
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    r->pivot = pivot;
    return r;
  }
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    return o;
  }
  // entries: how many; withViewport: content inside a stretched viewport, else right in the scroll view.
  ScrollRect* List(int entries, bool withViewport) {
    GameObject* view = Child(canvas, "Scroll View");
    Rect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}, {0.5f, 0.5f});
    scroll = view->AddComponent<ScrollRect>();
    GameObject* holder = view;
    if (withViewport) {
      holder = Child(view, "Viewport");
      scroll->viewport = Rect(holder, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    }
    GameObject* content = Child(holder, "Content");
    scroll->content = Rect(content, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100.0f * entries, 100}, {0, 0.5f});
    items.clear();
    for (int i = 0; i < entries; ++i)
      items.push_back(Rect(Child(content, "Entry"), {0, 0.5f}, {0, 0.5f}, {50.0f + 100 * i, 0}, {100, 100}, {0.5f, 0.5f}));
    return scroll;
  }
  float Position() const { return scroll->horizontalNormalizedPosition(); }

  testing_support::TestWorld w;
  GameObject* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<RectTransform*> items;
};

TEST_F(ScrollCentringTest, AnEntryIsBroughtToTheViewsCentreAndTheEndsClamp) {
  struct Case {
    const char* what;
    bool viewport;
    int entry;
    float expected;
  };
  // Ten entries: 600 px hidden; entry i sits in the middle at (100 i - 150) / 600.
  const Case cases[] = {
      {"middle entry", true, 5, 350.0f / 600},
      {"middle entry, no viewport", false, 5, 350.0f / 600},
      {"second entry", true, 2, 50.0f / 600},
      {"first entry would need below 0", true, 0, 0},
      {"last entry would need above 1", true, 9, 1},
      {"last entry, no viewport", false, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    List(10, c.viewport);
    UIExtensions::ScrollToCenter(*scroll, items.at(c.entry), 0);
    EXPECT_NEAR(Position(), c.expected, 1e-4);
    if (c.expected > 0 && c.expected < 1) {
      // Centred now: on screen its centre is the view's.
      const auto view = game::UIExtensions::TransformBoundsTo(items.at(c.entry), scroll->viewRect());
      EXPECT_NEAR(view.center.x, scroll->viewRect()->rect().center().x, 0.01);
    }
  }
}

TEST_F(ScrollCentringTest, AnEntryAlreadyCentredLeavesThePositionAlone) {
  List(10, true);
  scroll->SetHorizontalNormalizedPosition(350.0f / 600);
  const Vector2 before = scroll->content->anchoredPosition;
  UIExtensions::ScrollToCenter(*scroll, items.at(5), 0);
  EXPECT_NEAR(Position(), 350.0f / 600, 1e-5);
  EXPECT_NEAR(scroll->content->anchoredPosition.x, before.x, 1e-3);
}

TEST_F(ScrollCentringTest, ContentNoLongerThanTheViewIsNotScrolledAndStaysFinite) {
  for (int entries : {3, 4}) {  // 300 px and exactly 400 px of content in a 400 px view
    SCOPED_TRACE(entries);
    List(entries, true);
    const Vector2 before = scroll->content->anchoredPosition;
    for (float distance : {0.0f, 120.0f, -75.0f})
      EXPECT_EQ(UIExtensions::NormalizeScrollDistance(*scroll, 0, distance), 0.0f);
    UIExtensions::ScrollToCenter(*scroll, items.at(0), 0);
    UIExtensions::ScrollToCenterVertical(*scroll, items.at(0), 1);
    EXPECT_FALSE(std::isnan(Position()));
    EXPECT_FALSE(std::isnan(scroll->verticalNormalizedPosition()));
    EXPECT_EQ(scroll->content->anchoredPosition.x, before.x);
    EXPECT_EQ(scroll->content->anchoredPosition.y, before.y);
  }
}

TEST_F(ScrollCentringTest, BoundsInAnotherSpaceAndAMissingSource) {
  List(10, true);
  const game::Bounds none = UIExtensions::TransformBoundsTo(nullptr, scroll->viewRect());
  EXPECT_EQ(none.center, engine::Vector3(0, 0, 0));
  EXPECT_EQ(none.extents, engine::Vector3(0, 0, 0));
  // Entry 3 spans 300..400 px of the content, whose left edge is the view's (-200 from its pivot).
  const game::Bounds b = UIExtensions::TransformBoundsTo(items.at(3), scroll->viewRect());
  EXPECT_NEAR(b.center.x, 150, 1e-3);
  EXPECT_NEAR(b.center.y, 0, 1e-3);
  EXPECT_NEAR(b.extents.x, 50, 1e-3);
  EXPECT_NEAR(b.extents.y, 50, 1e-3);
}

TEST_F(ScrollCentringTest, CenterScrollMovesTheContentToBringItsChildIntoView) {
  List(10, true);
  // Viewport at the scroll view's pivot (0, 0); entry 4's pivot is 450 px right of the content's.
  auto* centre = scroll->gameObject()->AddComponent<game::CenterScroll>();
  centre->MyScrollRect = scroll;
  centre->someChild = items.at(4);
  w.StepFrames(1);
  const engine::Vector3 local = game::Parlen::ScrollRectExtensions::LocalPosition(*scroll->content);
  EXPECT_NEAR(local.x, -450, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
}

}  // namespace
