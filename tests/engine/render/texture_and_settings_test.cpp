// Textures as assets, the float and texture properties of materials, the render settings and
// the application settings, and the static mark on scene objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Covers the load path: Resources::Load reads the material file, and each entry under "textures"
// is resolved as a content path to a texture asset.
TEST(TextureTest, TexturesAndMaterialPropertiesComeFromContent) {
  testing_support::TestWorld w;
  w.WriteFile("textures/snow.texture.json", R"({"color": [0.9, 0.9, 1]})");
  w.WriteFile("materials/enemy.material.json",
              R"({"floats": {"_Brightness": 1.25}, "textures": {"_MainTex": "textures/snow", "_Detail": "textures/snow"}})");
  auto* m = Resources::Load<Material>("materials/enemy");
  ASSERT_NE(m, nullptr);
  // A float the file leaves out reads as 0, the same as one set to 0, so HasFloat is what tells
  // the two apart.
  EXPECT_FLOAT_EQ(m->GetFloat("_Brightness"), 1.25f);
  EXPECT_TRUE(m->HasFloat("_Brightness"));
  EXPECT_FALSE(m->HasFloat("_Glossiness"));
  EXPECT_EQ(m->GetFloat("_Glossiness"), 0.0f);
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->GetName(), "snow");
  // The file gives three numbers and the alpha is filled in as 1, so [0.9, 0.9, 1] becomes (0.9,
  // 0.9, 1, 1).
  EXPECT_EQ(m->mainTexture()->color, Color(0.9f, 0.9f, 1, 1));
  // One texture asset per path, shared by every property that names it.
  EXPECT_EQ(m->GetTexture("_Detail"), m->mainTexture());
  // A texture property the file does not name gives null, and asking for it logs nothing, as the
  // check after it shows.
  EXPECT_EQ(m->GetTexture("_BumpMap"), nullptr);
  EXPECT_TRUE(w.Errors().empty());
}

TEST(TextureTest, SettingPropertiesAndCopiesOfAMaterial) {
  testing_support::TestWorld w;
  Material shared("skin");
  Texture desert("desert");
  shared.SetFloat("_Brightness", 1.1f);
  shared.SetMainTexture(&desert);
  // SetMainTexture and mainTexture() work on the "_MainTex" property, so either way of naming it
  // reaches the same texture.
  EXPECT_EQ(shared.GetTexture("_MainTex"), &desert);
  Material copy;
  copy.CopyPropertiesFrom(shared);
  // Floats are copied by value: 2 goes into the copy while the source keeps 1.1. The texture is
  // not cloned, so both materials point at the same one.
  copy.SetFloat("_Brightness", 2);
  EXPECT_FLOAT_EQ(shared.GetFloat("_Brightness"), 1.1f);
  EXPECT_EQ(copy.mainTexture(), &desert);
  {
    // A texture that is gone reads as none.
    Texture snow("snow");
    // The texture lives only to the end of this block, so the copy is left referring to a
    // destroyed object.
    copy.SetMainTexture(&snow);
  }
  // The earlier texture does not come back either: setting snow replaced desert, and the slot now
  // reads as null.
  EXPECT_EQ(copy.mainTexture(), nullptr);
}

TEST(TextureTest, BadTextureAndMaterialFilesNameTheFileAndPath) {
  struct Case {
    const char* texture;   // body of textures/t.texture.json
    const char* material;  // body of materials/m.material.json, or null to load the texture
    const char* where;     // expected in the error line
  };
  const Case cases[] = {
      {"{", nullptr, "t.texture.json"},
      {R"({"color": [1, 1]})", nullptr, "t.texture.json: color"},
      {R"({"color": "red"})", nullptr, "t.texture.json: color"},
      {R"({"colour": [1, 1, 1]})", nullptr, "t.texture.json: colour"},
      {R"({"color": [1, 1, 1]})", R"({"floats": {"_Brightness": "bright"}})", "m.material.json: floats._Brightness"},
      {R"({"color": [1, 1, 1]})", R"({"floats": [1]})", "m.material.json: floats"},
      {R"({"color": [1, 1, 1]})", R"({"textures": {"_MainTex": 3}})", "m.material.json: textures._MainTex"},
      {R"({"color": [1, 1, 1]})", R"({"textures": {"_MainTex": "textures/none"}})", "m.material.json: textures._MainTex"},
      {"[", R"({"textures": {"_MainTex": "textures/t"}})", "m.material.json: textures._MainTex"},
  };
  // Every row gets its own world, so the error count below belongs to that row alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.texture) + " / " + (c.material ? c.material : "-"));
    testing_support::TestWorld w;
    // The texture is written for material rows too. Where its body is valid, the failure can only
    // come from the material file.
    w.WriteFile("textures/t.texture.json", c.texture);
    if (c.material) {
      w.WriteFile("materials/m.material.json", c.material);
      EXPECT_EQ(Resources::Load<Material>("materials/m"), nullptr);
    } else {
      EXPECT_EQ(Resources::Load<Texture>("textures/t"), nullptr);
    }
    // Exactly one line is allowed, even when a material names a broken texture: the row with "["
    // as the texture body must report the material's textures._MainTex and add no second line for
    // the texture.
    ASSERT_EQ(w.Errors().size(), 1u);
    EXPECT_NE(w.Errors()[0].find(c.where), std::string::npos) << w.Errors()[0];
  }
}

// These settings are static members, so without a reset the values set in the first world would
// leak into the second.
TEST(RenderSettingsTest, FogSkyAndFrameRateStartFromTheDefaultsInEveryWorld) {
  // Declared outside the block so that it outlives the first world. The null skybox at the end
  // then shows a reset, not a reference whose object has died.
  Material sky("sky");
  {
    testing_support::TestWorld w;
    EXPECT_FALSE(RenderSettings::fog);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    RenderSettings::fogDensity = 0.006f;
    RenderSettings::skybox = &sky;
    Application::targetFrameRate = 30;
  }
  // The first world is destroyed before this one is built, so the values read below are what a new
  // world starts with.
  testing_support::TestWorld w;
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
  EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
  EXPECT_EQ(Application::targetFrameRate, -1);
}

TEST(StaticFlagTest, ScenesMarkObjectsStaticAndCopiesKeepTheMark) {
  testing_support::TestWorld w;
  w.WriteScene("Yard", R"({ "objects": [
    { "id": 1, "name": "Wall", "static": true, "children": [ { "name": "Brick" } ] },
    { "id": 2, "name": "Crate", "static": "yes" } ] })");
  // Crate gives "yes" where a bool is expected. That logs an error naming the key, but the object
  // is still created and stays unmarked.
  w.world().LoadSceneNow("Yard");
  GameObject* wall = GameObject::Find("Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->isStatic);
  // The mark belongs to the one object: Brick does not inherit it from its static parent.
  EXPECT_FALSE(wall->transform()->GetChild(0)->gameObject()->isStatic);
  EXPECT_FALSE(GameObject::Find("Crate")->isStatic);
  EXPECT_TRUE(w.HasError("static"));
  GameObject* copy = Instantiate(wall);
  EXPECT_TRUE(copy->isStatic);
}

}  // namespace
