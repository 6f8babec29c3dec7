// A scroll view's normalised positions on a list of 37 entries of 100 pixels: 1 and 0 at the
// ends, values set and read back (also under a scaled parent), the scrollbar kept in step, a
// content shorter than the view, no viewport, and no content.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1000;
    engine::Screen::height = 800;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    holder = Rect(canvas, "Holder", {1000, 800});
    list = Rect(holder->gameObject(), "LevelList", {600, 400});
    scroll = list->gameObject()->AddComponent<ScrollRect>();
    viewport = Rect(list->gameObject(), "Viewport", {600, 400});
    // Anchored at the view's top left, as a list laid out downwards and sideways.
    content = Rect(viewport->gameObject(), "Content", {600, 37 * 100});
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    scroll->content = content;
    scroll->viewport = viewport;
  }
  RectTransform* Rect(GameObject* parent, const char* name, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    auto* r = o->AddComponent<RectTransform>();
    r->sizeDelta = size;
    return r;
  }
  float Top(const RectTransform* r) {
    const engine::ScreenRect s = engine::ScreenRectOf(*r->transform());
    return s.y + s.height;
  }

  testing_support::TestWorld w;
  RectTransform* holder = nullptr;
  RectTransform* list = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, TheEndsReadOneAndZeroAndValuesReadBack) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // first entry at the top
  EXPECT_FLOAT_EQ(Top(content), Top(viewport));
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3300);  // the last entry at the bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  for (float v : {0.25f, 0.5f, 1.0f / 36, 0.9f, 1.0f}) {
    scroll->SetVerticalNormalizedPosition(v);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-5f) << v;
    EXPECT_NEAR(content->anchoredPosition.y, (1 - v) * 3300, 1e-2f) << v;
  }
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);  // the other axis stays
}

TEST_F(ScrollRectTest, AScaledParentAndTheSidewaysAxisReadBackToo) {
  holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
  content->sizeDelta = {37 * 100, 400};
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-5f);  // first entry at the left
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.x, -3100, 1e-2f);  // in the content's own units
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
  scroll->SetNormalizedPosition({0.4f, 0.7f});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);  // not taller than the view: 0
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);            // and it did not move
}

TEST_F(ScrollRectTest, TheScrollbarFollowsWithoutNotifying) {
  auto* bar = GameObject::Create("Bar")->AddComponent<engine::Scrollbar>();
  std::vector<float> notified;
  bar->onValueChanged.AddListener([&](float v) { notified.push_back(v); });
  scroll->verticalScrollbar = bar;
  scroll->SetVerticalNormalizedPosition(0.3f);
  EXPECT_FLOAT_EQ(bar->value(), 0.3f);
  EXPECT_TRUE(notified.empty());
  bar->SetValue(1.7f);  // kept within 0..1, and notified
  EXPECT_FLOAT_EQ(bar->value(), 1);
  bar->SetValue(1);
  EXPECT_EQ(notified, (std::vector<float>{1}));
}

TEST_F(ScrollRectTest, ShortContentMissingViewportAndMissingContent) {
  // Shorter than the view: reads 0 on both axes and does not move.
  content->sizeDelta = {300, 250};
  content->anchoredPosition = {0, 0};
  scroll->SetNormalizedPosition({1, 0.5f});
  EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 0));
  EXPECT_EQ(content->anchoredPosition, Vector2(0, 0));

  // No viewport: the scroll view's own rectangle is the view.
  content->sizeDelta = {600, 3700};
  scroll->viewport = nullptr;
  EXPECT_EQ(scroll->viewRect(), list);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  EXPECT_NEAR(content->anchoredPosition.y, 3300, 1e-2f);

  // A viewport that was destroyed counts as none.
  scroll->viewport = viewport;
  engine::DestroyImmediate(viewport->gameObject());
  EXPECT_EQ(scroll->viewRect(), list);

  // No content: reads 0, setting does nothing.
  scroll->content = nullptr;
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

}  // namespace
