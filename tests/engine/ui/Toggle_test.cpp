// Toggles: a tap flips and notifies, setting without notify, no notice for the same state, taps
// refused when inactive, disabled or not interactable; raycasters: the nearest one above a
// control decides whether taps and pointer hits reach it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

GameObject* Under(GameObject* parent, const char* name) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent->transform(), false);
  o->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
  return o;
}

class ToggleTest : public ::testing::Test {
 public:  // the spoilers below reach in
  void SetUp() override {
    engine::Screen::width = 1000;
    engine::Screen::height = 800;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    raycaster = canvas->AddComponent<engine::GraphicRaycaster>();
    panel = Under(canvas, "Settings");
    toggle = Under(panel, "Music")->AddComponent<engine::Toggle>();
    toggle->onValueChanged.AddListener([this](bool on) { notified.push_back(on); });
  }
  testing_support::TestWorld w;
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  engine::GraphicRaycaster* raycaster = nullptr;
  engine::Toggle* toggle = nullptr;
  std::vector<bool> notified;
};

TEST_F(ToggleTest, ATapFlipsAndNotifiesSettingSilentlyDoesNot) {
  EXPECT_TRUE(toggle->Click());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->Click());
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);  // no change, no notice
  toggle->SetIsOn(false);
  EXPECT_EQ(notified, (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, TapsAreRefusedWhenTheToggleCannotBeUsed) {
  struct Case {
    const char* what;
    void (*spoil)(ToggleTest&);
  };
  const Case cases[] = {
      {"not interactable", [](ToggleTest& t) { t.toggle->interactable = false; }},
      {"disabled", [](ToggleTest& t) { t.toggle->SetEnabled(false); }},
      {"its panel hidden", [](ToggleTest& t) { t.panel->SetActive(false); }},
      {"a group letting hits through", [](ToggleTest& t) { t.panel->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }},
      {"the canvas's raycaster disabled", [](ToggleTest& t) { t.raycaster->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.spoil(*this);
    EXPECT_FALSE(toggle->Click()) << c.what;
    EXPECT_FALSE(toggle->isOn()) << c.what;
    EXPECT_TRUE(notified.empty()) << c.what;
  }
}

TEST_F(ToggleTest, TheNearestRaycasterAboveAControlDecides) {
  auto* button = Under(panel, "Back")->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto isButton = [](const engine::Component& c) { return dynamic_cast<const engine::Button*>(&c) != nullptr; };
  const engine::Vector2 centre{500, 400};
  ASSERT_EQ(engine::TopmostControlAt(centre, isButton), button);

  // A panel's own raycaster, disabled, blocks it even under an enabled one.
  auto* own = panel->AddComponent<engine::GraphicRaycaster>();
  own->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(engine::TopmostControlAt(centre, isButton), nullptr);
  // Enabled, it lets it through even when the canvas's one is off.
  own->SetEnabled(true);
  raycaster->SetEnabled(false);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(engine::TopmostControlAt(centre, isButton), button);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
