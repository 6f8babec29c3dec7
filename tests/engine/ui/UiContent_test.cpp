// UI components read from scene files: button calls with their targets and arguments, sprites
// by content path, and Instantiate remapping a button's target into the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/TestWorld.h"

namespace {

// Records calls together with their arguments. One method takes an int and the other a string, so
// both kinds of JSON argument can be followed from the scene file to the call.
class UiContentTarget : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void Show(int page) { calls.push_back("Show " + std::to_string(page)); }
  void Rename(std::string name) { calls.push_back("Rename " + name); }
};

// These are the names a scene file can call on this component. "Vanish" in the scene below is not
// among them, which is what makes that call fail to load.
KESTREL_COMPONENT(UiContentTarget, Behaviour) {
  t.Method("Show", &UiContentTarget::Show);
  t.Method("Rename", &UiContentTarget::Rename);
}

// A ref points to the id of another entry in the file: 4 is the component on Menu, 3 the Menu
// object itself, so both kinds of target are covered. The slider's value of 140 lies above its
// maximum of 100, and the image colour has only three numbers; the test checks what becomes of
// each.
constexpr const char* kHud = R"({ "name": "Hud", "objects": [
  { "id": 1, "name": "Canvas", "components": [ { "type": "Canvas", "id": 2 } ],
    "children": [
      { "id": 3, "name": "Menu", "components": [ { "type": "UiContentTarget", "id": 4 } ] },
      { "id": 5, "name": "Pause", "components": [
        { "type": "Button", "id": 6, "fields": {
            "interactable": true,
            "colors": { "normalColor": [1, 1, 1, 0] },
            "onClick": [ { "target": { "ref": 4 }, "method": "Show", "arg": 3 },
                         { "target": { "ref": 3 }, "method": "Rename", "arg": "paused" },
                         { "target": { "ref": 4 }, "method": "Vanish" },
                         { "target": { "ref": 3 }, "method": "SetActive", "arg": false } ] } },
        { "type": "Image", "id": 7, "fields": { "sprite": { "asset": "sprites/pause" }, "fillAmount": 0.25,
                                                 "color": [1, 0, 0] } } ] },
      { "id": 8, "name": "Health", "components": [
        { "type": "Slider", "id": 9, "fields": { "maxValue": 100, "wholeNumbers": true, "value": 140 } },
        { "type": "Image", "id": 10, "fields": { "sprite": { "asset": "sprites/bar" } } } ] } ] } ] })";

TEST(UiContent, ButtonsSlidersAndImagesLoadFromScenes) {
  testing_support::TestWorld w;
  w.WriteScene("Hud", kHud);
  // Only the pause sprite gets a descriptor. The bar sprite has none, to show the name it then
  // takes from its path. Files must be written before the scene is loaded.
  w.WriteFile("sprites/pause.sprite.json", R"({ "name": "pause_icon", "texture": "textures/hud" })");
  w.world().LoadSceneNow("Hud");

  // The unknown method is named with the file and its place; the other calls load.
  EXPECT_TRUE(w.HasError("Vanish"));
  // The message names the scene file, so whoever wrote the content can find the bad call.
  EXPECT_TRUE(w.HasError("Hud.scene.json"));
  auto* button = engine::GameObject::Find("Canvas/Pause")->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  // Four calls are written in the scene; the one to "Vanish" is dropped and three remain.
  EXPECT_EQ(button->onClick.GetPersistentEventCount(), 3);
  EXPECT_EQ(button->colors.normalColor, engine::Color(1, 1, 1, 0));

  engine::GameObject* menu = engine::GameObject::Find("Canvas/Menu");
  auto* target = menu->GetComponent<UiContentTarget>();
  // Loading logged the error about "Vanish". Without clearing it, the check for no errors after
  // the click would fail.
  w.ClearLogs();
  EXPECT_TRUE(button->Click());
  // Show is aimed at the component and Rename at its object, yet both arrive at the same
  // component. SetActive comes last and is not a method of it, so it switches Menu itself off.
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Show 3", "Rename paused"}));
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(w.Errors().empty());

  auto* image = button->GetComponent<engine::Image>();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->GetName(), "pause_icon");
  EXPECT_EQ(image->sprite->texture, "textures/hud");
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // A colour given as three numbers gets an alpha of 1.
  EXPECT_EQ(image->color, engine::Color(1, 0, 0, 1));

  engine::GameObject* health = engine::GameObject::Find("Canvas/Health");
  // The 140 in the file reads as 100, the slider's maximum.
  EXPECT_FLOAT_EQ(health->GetComponent<engine::Slider>()->value(), 100);
  auto* bar = health->GetComponent<engine::Image>();
  ASSERT_TRUE(bar->sprite);  // no descriptor: named after its path
  EXPECT_EQ(bar->sprite->GetName(), "bar");
}

TEST(UiContent, BadSpritePathsAndDescriptorsAreErrors) {
  testing_support::TestWorld w;
  w.WriteFile("sprites/broken.sprite.json", "{ not json");
  // Valid JSON with a number where the name should be text; the error gives the place as "/name".
  w.WriteFile("sprites/wrong.sprite.json", R"({ "name": 5 })");
  struct Case {
    const char* path;
    const char* fragment;
  };
  // The first two fail on their descriptor's content. The last two are refused for their path, one
  // stepping up out of the content folder and one being absolute.
  const Case cases[] = {
      {"sprites/broken", "broken.sprite.json"},
      {"sprites/wrong", "/name"},
      {"../outside", "inside the content folder"},
      {"/etc/passwd", "inside the content folder"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the fragment must come from this load and not from an earlier one.
    w.ClearLogs();
    // A failed load gives null and logs the reason; it does not throw.
    EXPECT_EQ(engine::Assets::Load<engine::Sprite>(c.path), nullptr) << c.path;
    EXPECT_TRUE(w.HasError(c.fragment)) << c.path;
  }
  // One object per path.
  EXPECT_EQ(engine::Assets::Load<engine::Sprite>("sprites/a"), engine::Assets::Load<engine::Sprite>("sprites/a"));
}

TEST(UiContent, InstantiatedButtonsCallTheirOwnCopy) {
  testing_support::TestWorld w;
  engine::GameObject* root = engine::GameObject::Create("Row");
  engine::GameObject* label = engine::GameObject::Create("Label");
  label->transform()->SetParent(root->transform());
  auto* target = label->AddComponent<UiContentTarget>();
  auto* button = root->AddComponent<engine::Button>();
  // The target sits on a child of the object being copied, so the copy contains a counterpart for
  // the call to be pointed at.
  button->onClick.persistentCalls.push_back({target, "Show", engine::Value(1)});
  // Added only to show that the copy does not take it over.
  button->onClick.AddListener([] {});

  engine::GameObject* copy = engine::Instantiate(root);
  auto* copyButton = copy->GetComponent<engine::Button>();
  // The copied label is the copy's first child, as in the original.
  auto* copyTarget = copy->transform()->GetChild(0)->GetComponent<UiContentTarget>();
  EXPECT_EQ(copyButton->onClick.listenerCount(), 0);  // runtime listeners are not content
  EXPECT_TRUE(copyButton->Click());
  EXPECT_EQ(copyTarget->calls, std::vector<std::string>{"Show 1"});
  // The original's target stays untouched, which shows that the copied call was pointed at the new
  // label and does not share the old one.
  EXPECT_TRUE(target->calls.empty());
}

}  // namespace
