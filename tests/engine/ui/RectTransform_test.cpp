// A rect transform's own rectangle, its corners on the screen and screen points in its space
// (pixels from its pivot), as the scroll helpers read them to centre an entry.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

TEST(RectTransformSpaceTest, RectCornersAndPointsAgree) {
  testing_support::TestWorld w;
  engine::Screen::width = 1000;
  engine::Screen::height = 500;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* go = GameObject::Create("Entry");
  go->transform()->SetParent(canvas->transform(), false);
  auto* r = go->AddComponent<RectTransform>();
  r->anchoredPosition = {100, -50};
  r->sizeDelta = {200, 80};

  struct Case {
    Vector2 pivot;
    float rectX, rectY;  // the rectangle's lower left from the pivot
    Vector3 lowerLeft;   // on the screen
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, -100, -40, {500, 160, 0}},
      {{0, 0}, 0, 0, {600, 200, 0}},
      {{1, 1}, -200, -80, {400, 120, 0}},
  };
  for (const Case& c : cases) {
    r->pivot = c.pivot;
    const engine::Rect rect = r->rect();
    EXPECT_FLOAT_EQ(rect.x, c.rectX);
    EXPECT_FLOAT_EQ(rect.y, c.rectY);
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.height, 80);
    Vector3 corners[4];
    r->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], c.lowerLeft);
    EXPECT_EQ(corners[1], c.lowerLeft + Vector3(0, 80, 0));
    EXPECT_EQ(corners[2], c.lowerLeft + Vector3(200, 80, 0));
    EXPECT_EQ(corners[3], c.lowerLeft + Vector3(200, 0, 0));
    // Back into its own space: the lower left corner is the rectangle's minimum, the centre its centre.
    EXPECT_EQ(r->InverseTransformPoint(corners[0]), Vector3(rect.x, rect.y, 0));
    const Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    EXPECT_EQ(Vector2(r->InverseTransformPoint(mid)), rect.center());
  }
}

}  // namespace
