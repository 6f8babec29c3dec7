// Materials: colour properties by name, loaded from content; renderers hand out their own
// copies so a weapon tinting its muzzle flash leaves the shared material alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Colours and light settings are followed from JSON content to the objects a game reads. Each test
// writes its files into its own world first, loads them directly or through a scene, then compares
// values. The world also collects errors: tests with good content end by checking that there are
// none, and the one with bad content expects exactly one for each file.
TEST(MaterialTest, ColoursComeFromTheFileAndUnsetPropertiesReadClear) {
  testing_support::TestWorld w;
  w.WriteFile("materials/flash.material.json", R"({"colors": {"_TintColor": [1, 0.5, 0.25, 0.4], "_Color": [1, 1, 1]}})");
  auto* m = Resources::Load<Material>("materials/flash");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetName(), "flash");
  EXPECT_EQ(m->GetColor("_TintColor"), Color(1, 0.5f, 0.25f, 0.4f));
  EXPECT_EQ(m->color(), Color(1, 1, 1, 1));  // alpha defaults to 1
  // HasProperty is the way to tell a property that was not set from one set to clear black, since
  // GetColor answers zeros for the first without an error.
  EXPECT_FALSE(m->HasProperty("_EmissionColor"));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0, 0, 0, 0));
  EXPECT_TRUE(w.Errors().empty());
}

// The bodies fail at different depths: cut-off JSON, a root that is not an object, a colour list
// that is not an object, a colour with two numbers, and one holding text. Each gives null and one
// error.
TEST(MaterialTest, BadMaterialFilesAreErrorsAndAbsent) {
  int n = 0;
  for (const char* body : {"{", "[]", R"({"colors": []})", R"({"colors": {"_Color": [1, 1]}})",
                           R"({"colors": {"_Color": ["red", 0, 0]}})"}) {
    SCOPED_TRACE(body);
    // A new world for each body starts the error count at zero, so exactly one error can be
    // expected every time.
    testing_support::TestWorld w;
    const std::string name = "materials/bad" + std::to_string(n++);
    w.WriteFile(name + ".material.json", body);
    EXPECT_EQ(Resources::Load<Material>(name), nullptr);
    EXPECT_EQ(w.Errors().size(), 1u);
  }
}

TEST(MaterialTest, ARendererWritesToItsOwnCopiesOfTheSharedMaterials) {
  testing_support::TestWorld w;
  w.WriteFile("materials/gun.material.json", R"({"colors": {"_Color": [0.5, 0.5, 0.5, 1]}})");
  w.WriteScene("Guns", R"({ "objects": [
    { "id": 1, "name": "A", "components": [ { "type": "MeshRenderer",
        "fields": { "sharedMaterials": [ { "asset": "materials/gun" }, { "asset": "materials/gun" } ] } } ] },
    { "id": 2, "name": "B", "components": [ { "type": "MeshRenderer",
        "fields": { "sharedMaterials": [ { "asset": "materials/gun" } ] } } ] },
    { "id": 3, "name": "Bare", "components": [ { "type": "MeshRenderer" } ] } ] })");
  w.world().LoadSceneNow("Guns");
  auto* a = GameObject::Find("A")->GetComponent<Renderer>();
  auto* b = GameObject::Find("B")->GetComponent<Renderer>();
  // The same asset fills both slots, yet each slot has to get a copy of its own. The write to slot
  // 1 below would otherwise show in slot 0 too.
  ASSERT_EQ(a->materials().size(), 2u);
  a->materials()[1]->SetColor("_Color", Color(1, 0, 0, 1));
  EXPECT_EQ(a->materials()[1]->color(), Color(1, 0, 0, 1));  // the copy keeps what was written
  EXPECT_EQ(a->materials()[0]->color(), Color(0.5f, 0.5f, 0.5f, 1));
  // These two lines look for leaks in both directions: into another renderer that uses the same
  // asset, and into the asset itself.
  EXPECT_EQ(b->material()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(a->sharedMaterials[1]->color(), Color(0.5f, 0.5f, 0.5f, 1));
  // A renderer without materials still answers one to write to.
  auto* bare = GameObject::Find("Bare")->GetComponent<Renderer>();
  // The asset list is empty here, and material() still has to return something that keeps what is
  // written to it.
  ASSERT_NE(bare->material(), nullptr);
  bare->material()->SetColor("_TintColor", Color(1, 1, 1, 0.5f));
  EXPECT_EQ(bare->material()->GetColor("_TintColor"), Color(1, 1, 1, 0.5f));
  EXPECT_TRUE(w.Errors().empty());
}

// The type is stored as a bare number, so the order of the enum is part of the content format: 0
// is a spot light and 1 a directional one. Renumbering it would change existing scenes without any
// error.
TEST(LightTest, ScenesSetTheLightTypeAsItsNumber) {
  testing_support::TestWorld w;
  w.WriteScene("Lights", R"({ "objects": [
    { "id": 1, "name": "Sun", "components": [ { "type": "Light", "fields": { "type": 1, "intensity": 0.8 } } ] },
    { "id": 2, "name": "Lamp", "components": [ { "type": "Light", "fields": { "range": 4, "color": [1, 0.9, 0.7, 1] } } ] },
    { "id": 3, "name": "Torch", "components": [ { "type": "Light", "fields": { "type": 0, "spotAngle": 45 } } ] } ] })");
  w.world().LoadSceneNow("Lights");
  EXPECT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->type, LightType::Directional);
  // The lamp names no type, so this checks the default, which is a point light and not the type
  // numbered 0.
  const Light& lamp = *GameObject::Find("Lamp")->GetComponent<Light>();
  EXPECT_EQ(lamp.type, LightType::Point);
  EXPECT_FLOAT_EQ(lamp.range, 4);
  EXPECT_EQ(lamp.color, Color(1, 0.9f, 0.7f, 1));
  const Light& torch = *GameObject::Find("Torch")->GetComponent<Light>();
  EXPECT_EQ(torch.type, LightType::Spot);
  EXPECT_FLOAT_EQ(torch.spotAngle, 45);
  EXPECT_TRUE(w.Errors().empty());
}

}  // namespace
