// Slider value keeping and change notification; the clamped fill amount and group alpha.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/TestWorld.h"

namespace {

// Every notified value is collected from the start, so a test can compare the whole history and
// not just the final value.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slider = engine::GameObject::Create("HealthBar")->AddComponent<engine::Slider>();
    slider->onValueChanged.AddListener([this](float v) { notified.push_back(v); });
  }
  testing_support::TestWorld w;
  engine::Slider* slider = nullptr;
  std::vector<float> notified;
};

TEST_F(SliderTest, ValueIsKeptInRangeAndWholeWhenAsked) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // With whole numbers, ties go to the even neighbour: 74.5 becomes 74 and 75.5 becomes 76, while
  // 74.6 simply rounds to 75.
  const std::vector<Case> cases = {
      {0, 100, false, 75, 75},     {0, 100, false, -20, 0},   {0, 100, false, 130, 100},
      {0, 100, true, 74.6f, 75},   {0, 100, true, 74.5f, 74}, {0, 100, true, 75.5f, 76},
      {-1, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1},
  };
  for (const Case& c : cases) {
    // One slider serves all cases, so the range and rounding are set before the value, which is
    // then kept by this case's rules.
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
  }
}

TEST_F(SliderTest, ListenersHearOnlyChangesWithTheKeptValue) {
  slider->SetMaxValue(100);
  slider->SetValue(50);
  slider->SetValue(50);    // unchanged
  slider->SetValue(120);   // kept at 100
  slider->SetValue(150);   // still 100: no change
  // Shrinking the range moves the value from 100 to 80 and notifies. The new minimum of 10 lies
  // below 80, so it changes nothing and adds no entry.
  slider->SetMaxValue(80); // the range shrinks under the value
  slider->SetMinValue(10);
  EXPECT_EQ(notified, (std::vector<float>{50, 100, 80}));
  EXPECT_FLOAT_EQ(slider->value(), 80);
}

TEST_F(SliderTest, ContentValuesOutsideTheRangeReadKept) {
  // Writing the fields directly goes past the setters, so the limit has to be applied on reading.
  slider->m_MaxValue = 100;
  slider->m_Value = 250;  // as content might hold it
  EXPECT_FLOAT_EQ(slider->value(), 100);

  auto* image = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
  // A new image is completely filled.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  image->SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);

  auto* group = engine::GameObject::Create("Group")->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(-1);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Again past the setter: alpha is limited on reading as well as in SetAlpha.
  group->m_Alpha = 3;
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

}  // namespace
