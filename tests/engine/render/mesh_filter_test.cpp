// Mesh filters name built-in meshes or mesh files; the built-in meshes have the familiar sizes
// and face outwards; a renderer's content colour lands on its own material, not the shared one.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Meshes and colours are traced from scene content to what a renderer would draw, and the built-in
// shapes are measured vertex by vertex. Asset files are written before the scene that refers to
// them is loaded. A bad field does not stop the load: its object still exists, and the error list
// tells where in the file the problem lies.
TEST(MeshFilterTest, ContentNamesABuiltInMeshOrAMeshFile) {
  testing_support::TestWorld w;
  w.WriteFile("meshes/ramp.mesh.json", R"({ "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2] })");
  w.WriteScene("Meshes", R"({ "objects": [
    { "id": 1, "name": "Box", "components": [ { "type": "MeshFilter", "fields": { "mesh": "Cube" } } ] },
    { "id": 2, "name": "Ramp", "components": [ { "type": "MeshFilter", "fields": { "mesh": { "asset": "meshes/ramp" } } } ] },
    { "id": 3, "name": "Odd", "components": [ { "type": "MeshFilter", "fields": { "mesh": "Cubee" } } ] },
    { "id": 4, "name": "Lost", "components": [ { "type": "MeshFilter", "fields": { "mesh": { "asset": "meshes/none" } } } ] } ] })");
  ASSERT_NE(w.world().LoadSceneNow("Meshes"), nullptr);

  Mesh* cube = GameObject::Find("Box")->GetComponent<MeshFilter>()->mesh();
  // Comparing pointers shows that the filter uses the one shared cube, not a copy of it.
  EXPECT_EQ(cube, PrimitiveMesh(PrimitiveType::Cube));
  const Mesh* ramp = GameObject::Find("Ramp")->GetComponent<MeshFilter>()->mesh();
  ASSERT_NE(ramp, nullptr);
  EXPECT_EQ(ramp->vertices.size(), 3u);
  // A misspelt name and a missing file both leave the filter without a mesh, so code that draws
  // has to expect null.
  EXPECT_EQ(GameObject::Find("Odd")->GetComponent<MeshFilter>()->mesh(), nullptr);
  EXPECT_EQ(GameObject::Find("Lost")->GetComponent<MeshFilter>()->mesh(), nullptr);
  // The count is asserted because the messages below index into the list. The paths in the errors
  // count from zero, so the object with id 3 is objects[2].
  ASSERT_EQ(w.Errors().size(), 2u);
  EXPECT_TRUE(w.HasError("Meshes.scene.json")) << w.Errors()[0];
  EXPECT_TRUE(w.HasError("objects[2].components[0].fields.mesh: unknown built-in mesh \"Cubee\"")) << w.Errors()[0];
  EXPECT_TRUE(w.HasError("objects[3].components[0].fields.mesh")) << w.Errors()[1];

  // A copy draws the same mesh.
  GameObject* copy = Instantiate(GameObject::Find("Box"));
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh(), cube);
}

TEST(PrimitiveMeshTest, BuiltInMeshesHaveTheirSizesAndFaceOutwards) {
  // The expected corners of the box around each shape. Capsule and cylinder are 2 high and 1 wide,
  // the plane is 10 by 10 and flat in y, and the quad is 1 by 1 and flat in z.
  struct Case {
    const char* name;
    Vector3 lo, hi;
  };
  const Case cases[] = {
      {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},     {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},        {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Plane", {-5, 0, -5}, {5, 0, 5}},                       {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh* m = PrimitiveMesh(c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(IsPrimitiveMesh(m));
    EXPECT_EQ(m->GetName(), c.name);
    // An empty string from Validate means that no problem was found. This comes before the loops
    // below, which use the triangle indices to reach into the vertices.
    EXPECT_EQ(m->Validate(), "");
    // Without triangles the loop over the faces would run zero times and pass without having
    // checked anything.
    ASSERT_FALSE(m->triangles.empty());
    // The bounds start from a real vertex. Starting from zero would hide a shape that lies wholly
    // to one side of the origin.
    Vector3 lo = m->vertices.front(), hi = lo;
    for (const Vector3& v : m->vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lo[i], c.lo[i], 1e-5f) << i;
      EXPECT_NEAR(hi[i], c.hi[i], 1e-5f) << i;
    }
    // Faces point away from the middle (the flat ones: Plane up, Quad towards -Z).
    const std::string name = c.name;
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      const Vector3 a = m->vertices[static_cast<size_t>(m->triangles[t])];
      const Vector3 b = m->vertices[static_cast<size_t>(m->triangles[t + 1])];
      const Vector3 d = m->vertices[static_cast<size_t>(m->triangles[t + 2])];
      // The order of the corners decides which way the normal points. For (0,0,0), (0,1,0),
      // (1,0,0) the product is (0,0,-1), a face towards -Z, and swapping the last two turns it
      // round.
      const Vector3 n = glm::cross(b - a, d - a);
      // The closed shapes surround the origin, so the middle of a face points outwards. Plane and
      // quad pass through the origin, where that vector would lie within the face and give a
      // product of 0, so they need a fixed direction.
      const Vector3 outward = name == "Plane" ? Vec3::up : name == "Quad" ? Vec3::back : (a + b + d) / 3.0f;
      // The comparison is strict, so a triangle without area, whose normal is zero, fails as well.
      ASSERT_GT(glm::dot(n, outward), 0) << "triangle " << t / 3;
    }
  }
  // Names are case sensitive, and an unknown one gives null. The check on the next line accepts
  // that null and answers false.
  EXPECT_EQ(PrimitiveMesh("cube"), nullptr);
  EXPECT_FALSE(IsPrimitiveMesh(nullptr));
}

// The order of the reads matters: the drawn values come first, while the renderer still uses the
// shared material, because the later call to material() gives it a copy of its own.
TEST(RendererColorTest, TheContentColourIsTheOwnMaterialsAndLeavesTheSharedOneAlone) {
  testing_support::TestWorld w;
  w.WriteFile("textures/dirt.texture.json", R"({"color": [0.5, 0.5, 1, 1]})");
  w.WriteFile("materials/crate.material.json",
              R"({"colors": {"_Color": [0, 1, 0, 1]}, "textures": {"_MainTex": "textures/dirt"}})");
  w.WriteScene("Tint", R"({ "objects": [
    { "id": 1, "name": "Red", "components": [ { "type": "MeshRenderer",
        "fields": { "sharedMaterials": [ { "asset": "materials/crate" } ], "color": [1, 0, 0, 0.5] } } ] },
    { "id": 2, "name": "Plain", "components": [ { "type": "MeshRenderer",
        "fields": { "sharedMaterials": [ { "asset": "materials/crate" } ] } } ] },
    { "id": 3, "name": "Bare", "components": [ { "type": "MeshRenderer" } ] },
    { "id": 4, "name": "Bad", "components": [ { "type": "MeshRenderer", "fields": { "color": "red" } } ] } ] })");
  ASSERT_NE(w.world().LoadSceneNow("Tint"), nullptr);
  // The one error is for the colour given as text. The other three objects load without complaint.
  ASSERT_EQ(w.Errors().size(), 1u);
  EXPECT_TRUE(w.HasError("objects[3].components[0].fields.color: expected [r, g, b] or [r, g, b, a]"));

  auto* red = GameObject::Find("Red")->GetComponent<Renderer>();
  auto* plain = GameObject::Find("Plain")->GetComponent<Renderer>();
  // Read for drawing without making the renderer's copies: the colour times the texture's.
  EXPECT_EQ(red->drawnColor(), Color(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(red->drawnMaterial(), red->sharedMaterial());
  // With no colour in the content the material's own green counts, halved by the texture.
  EXPECT_EQ(plain->drawnColor(), Color(0, 0.5f, 0, 1));
  // With neither material nor colour a renderer draws opaque white.
  EXPECT_EQ(GameObject::Find("Bare")->GetComponent<Renderer>()->drawnColor(), Color(1, 1, 1, 1));

  // The game's material read sees the colour on the renderer's own copy.
  EXPECT_EQ(red->material()->color(), Color(1, 0, 0, 0.5f));
  // The read of material() just above has made the copy, and drawing now uses it in place of the
  // shared asset.
  EXPECT_NE(red->drawnMaterial(), red->sharedMaterial());
  EXPECT_EQ(red->sharedMaterial()->color(), Color(0, 1, 0, 1));
  red->material()->SetMainColor(Color(0, 0, 1, 1));
  EXPECT_EQ(red->drawnColor(), Color(0, 0, 1, 1));  // the texture keeps blue whole
  EXPECT_EQ(plain->drawnColor(), Color(0, 0.5f, 0, 1));
}

}  // namespace
