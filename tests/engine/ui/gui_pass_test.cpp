// The immediate-mode GUI pass: who is asked to draw, in what order, and what a failing drawer
// leaves to the others.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Gui.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::GUI;

// Sets its tint before it can fail, so a drawer that throws has already changed GUI::color when it
// leaves, and its label is never reached.
class Drawer : public engine::Behaviour {
 public:
  std::string word;
  bool fail = false;
  void OnGUI() override {
    GUI::color = {1, 0, 0, 0.5f};  // a drawer's tint must not reach the next one
    if (fail) throw std::runtime_error("broken drawer");
    GUI::Label({1, 2, 3, 4}, word, {});
  }
};

// Overrides nothing, so object F adds no item to the pass.
class Silent : public engine::Behaviour {};

// Six objects yield two items: B is disabled, C's object is inactive, D throws before its label
// and F has nothing to draw, which leaves A and E in the order they were created.
TEST(GuiPass, AsksEveryEnabledDrawerOnAnActiveObjectInSceneOrder) {
  testing_support::TestWorld w;
  w.world().CreateScene("gui");
  auto drawer = [](const char* name, const char* word) {
    auto* d = GameObject::Create(name)->AddComponent<Drawer>();
    d->word = word;
    return d;
  };
  drawer("A", "first");
  Drawer* off = drawer("B", "disabled");
  off->SetEnabled(false);
  // Switches off the object and not the component, the other way for a drawer to be left out.
  drawer("C", "inactive")->gameObject()->SetActive(false);
  Drawer* broken = drawer("D", "broken");
  broken->fail = true;
  drawer("E", "last");
  GameObject::Create("F")->AddComponent<Silent>();

  const auto items = GUI::RunPass();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "first");
  EXPECT_EQ(items[1].text, "last");
  EXPECT_EQ(items[0].color, (engine::Color{1, 0, 0, 0.5f}));  // drawn after its own tint
  EXPECT_TRUE(w.HasError("broken drawer")) << "a failing drawer is reported, the pass goes on";

  // The next pass gives two items again, from A and E, so this label was not carried into it.
  GUI::Label({0, 0, 1, 1}, "outside", {});
  EXPECT_EQ(GUI::RunPass().size(), 2u) << "what is drawn outside a pass is dropped";
  EXPECT_EQ(GUI::color, (engine::Color{1, 0, 0, 0.5f})) << "the last drawer's tint stays until the next pass";
}

TEST(TextureFile, SizeAndShapeAreReadAndBadValuesNamed) {
  testing_support::TestWorld w;
  w.WriteFile("textures/scope.texture.json", R"({ "color": [0, 0, 0, 1], "width": 512, "height": 256, "shape": "scope" })");
  // Leaves out size and shape, so the defaults show: width 64 and a filled shape.
  w.WriteFile("textures/plain.texture.json", R"({ "color": [1, 1, 1] })");
  w.WriteFile("textures/bad_shape.texture.json", R"({ "shape": "round" })");
  w.WriteFile("textures/bad_size.texture.json", R"({ "width": 0 })");
  const auto* scope = engine::Assets::Load<engine::Texture>("textures/scope");
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->width, 512);
  EXPECT_EQ(scope->height, 256);
  EXPECT_EQ(scope->shape, engine::TextureShape::Scope);
  const auto* plain = engine::Assets::Load<engine::Texture>("textures/plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->shape, engine::TextureShape::Fill);
  EXPECT_EQ(plain->width, 64);
  // This form of Load hands back null and fills in the error text, which has to contain the path
  // asked for.
  for (const char* bad : {"textures/bad_shape", "textures/bad_size"}) {
    std::string error;
    EXPECT_EQ(engine::Assets::Load(bad, typeid(engine::Texture), error), nullptr) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

}  // namespace
