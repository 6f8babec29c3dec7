// The tank body's mesh combination: only "body.001", 2 s after its first frame; one sub-mesh per
// material in the order first met, each enabled mesh taken once (nested ones too), disabled
// renderers and sub-meshes without a material left out, the sources switched off, and the
// vertex limit.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/vehicles/TankMeshCombine.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using game::TankMeshCombine;

// Each test gets a fresh fixture, so a new world and new materials. Tests build a body with Part
// and Boxes, add TankMeshCombine last, then step the world past the 2 s delay and look at the
// result. The materials are owned here and handed to the parts as raw pointers, and sub-meshes are
// matched to them by pointer.
class TankBodyCombine : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
  std::unique_ptr<engine::Material> steel = std::make_unique<engine::Material>("Steel");
  std::unique_ptr<engine::Material> glass = std::make_unique<engine::Material>("Glass");
  std::unique_ptr<engine::Material> paint = std::make_unique<engine::Material>("Paint");

  void SetUp() override { w.world().CreateScene("TankMode"); }

  // A box mesh, or two boxes as two sub-meshes.
  static std::shared_ptr<Mesh> Boxes(int subMeshes) {
    // Both boxes share one vertex array; box i sits at x = 2 * i, so two boxes land at x 0 and 2.
    auto mesh = std::make_shared<Mesh>("Part");
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < subMeshes; ++i) {
      // The index count before the box is added marks where its own slice of the triangle list
      // starts.
      const size_t from = mesh->triangles.size();
      mesh->AddBox({static_cast<float>(i) * 2, 0, 0}, {1, 1, 1});
      lists.emplace_back(mesh->triangles.begin() + static_cast<long>(from), mesh->triangles.end());
    }
    // Set only after the last box, since each list copies indices that refer to the complete
    // vertex array. A single box keeps the mesh's own default of one sub-mesh.
    if (subMeshes > 1) mesh->SetSubMeshes(lists);
    return mesh;
  }

  // Adds a child with a filter and a renderer, placed relative to its parent. A null mesh still
  // gets a filter, just an empty one, and fewer materials than sub-meshes leaves the later
  // sub-meshes without one.
  static GameObject* Part(GameObject* parent, const std::string& name, const Vector3& at, std::shared_ptr<Mesh> mesh,
                          std::vector<engine::Material*> materials, bool rendered = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    if (mesh) go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    else go->AddComponent<engine::MeshFilter>();
    auto* r = go->AddComponent<engine::MeshRenderer>();
    for (auto* m : materials) r->sharedMaterials.emplace_back(m);
    r->SetEnabled(rendered);
    return go;
  }

  static size_t Triangles(const Mesh& mesh, int subMesh) { return mesh.GetTriangles(subMesh).size() / 3; }
};

TEST_F(TankBodyCombine, OneSubMeshPerMaterialEachMeshOnce) {
  GameObject* body = GameObject::Create("body.001");
  // Moved off the origin so that local and world positions differ: the hull at local (0, 0, 2)
  // stands at (10, 0, 2).
  body->transform()->SetPosition({10, 0, 0});
  // Never attached to an object; it serves as the yardstick for the triangle count and the corner
  // of any one-box part.
  auto box = Boxes(1);
  const size_t boxTris = box->triangles.size() / 3;
  GameObject* hull = Part(body, "Hull", {0, 0, 2}, Boxes(1), {steel.get()});
  GameObject* turret = Part(body, "Turret", {0, 1, 0}, Boxes(2), {steel.get(), glass.get()});
  GameObject* hatch = Part(turret, "Hatch", {0, 1, 0}, Boxes(1), {glass.get()});
  GameObject* hidden = Part(body, "Hidden", {0, 0, 0}, Boxes(1), {paint.get()}, false);
  GameObject* hiddenNested = Part(turret, "Hidden Hatch", {0, 0, 0}, Boxes(1), {paint.get()}, false);
  GameObject* track = Part(body, "Track", {0, -1, 0}, Boxes(2), {steel.get()});  // second sub-mesh unpainted
  auto* combine = body->AddComponent<TankMeshCombine>();

  // 1.9 s and then 0.2 s more straddle the 2 s delay, so both too early and too late a combination
  // fail.
  w.StepSeconds(1.9f);
  EXPECT_FALSE(combine->combined);
  w.StepSeconds(0.2f);
  ASSERT_TRUE(combine->combined);
  GameObject* holder = combine->combined.get();
  EXPECT_EQ(holder->GetName(), "_Combined Mesh [body.001]");
  EXPECT_EQ(holder->transform()->parent(), body->transform());
  const Mesh& mesh = *holder->GetComponent<engine::MeshFilter>()->mesh();
  ASSERT_EQ(mesh.subMeshCount(), 2);
  auto* renderer = holder->GetComponent<engine::MeshRenderer>();
  ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
  EXPECT_EQ(renderer->sharedMaterials[0].get(), steel.get());
  EXPECT_EQ(renderer->sharedMaterials[1].get(), glass.get());
  EXPECT_EQ(Triangles(mesh, 0), 3 * boxTris) << "hull, turret's first, track's first";
  EXPECT_EQ(Triangles(mesh, 1), 2 * boxTris) << "turret's second and the hatch, once";
  EXPECT_EQ(combine->vCount, static_cast<int>(mesh.vertices.size()));
  EXPECT_TRUE(combine->_canGenerateLightmapUV);

  // Placed in the world: the hull's first corner sits at its world place.
  const Vector3 corner = hull->transform()->TransformPoint(box->vertices[0]);
  bool found = false;
  for (const Vector3& v : mesh.vertices) found = found || glm::length(v - corner) < 1e-4f;
  EXPECT_TRUE(found);

  std::vector<GameObject*> sources;
  for (auto& o : combine->combinedGameOjects) sources.push_back(o.get());
  // Exact equality checks order and duplicates together: the hatch follows its parent turret and
  // comes before the track, and the two hidden parts are absent.
  EXPECT_EQ(sources, (std::vector<GameObject*>{hull, turret, hatch, track}));
  // The hidden pair was off from the start and must stay off; the other four were switched off by
  // the combination.
  for (GameObject* go : {hull, turret, hatch, track, hidden, hiddenNested})
    EXPECT_FALSE(go->GetComponent<engine::MeshRenderer>()->enabled()) << go->GetName();
  // The holder is itself a child of the body, so switching off every renderer below the body would
  // hide the result too.
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(TankBodyCombine, OnlyTheBodyNamedBody001IsCombined) {
  GameObject* body = GameObject::Create("body.002");
  GameObject* hull = Part(body, "Hull", {0, 0, 0}, Boxes(1), {steel.get()});
  auto* combine = body->AddComponent<TankMeshCombine>();
  // Well past the 2 s delay, so a late combination would show. The child count of 1 then proves
  // that no holder was added.
  w.StepSeconds(5);
  EXPECT_FALSE(combine->combined);
  EXPECT_TRUE(hull->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_EQ(body->transform()->childCount(), 1);
}

TEST_F(TankBodyCombine, AFilterWithoutAMeshIsReported) {
  GameObject* body = GameObject::Create("body.001");
  Part(body, "Empty Part", {0, 0, 0}, nullptr, {steel.get()});
  // Gives the combination something to work on, showing that an empty filter is skipped with a
  // warning and doesn't stop the rest.
  Part(body, "Hull", {0, 0, 0}, Boxes(1), {steel.get()});
  auto* combine = body->AddComponent<TankMeshCombine>();
  w.StepSeconds(2.1f);
  ASSERT_TRUE(combine->combined);
  bool warned = false;
  for (const auto& line : w.logs())
    warned = warned || line.text == "Meshfold : Empty Part (GameObject) [Mesh Filter] has no [Mesh], mesh will not be "
                                    "included in combine..";
  EXPECT_TRUE(warned);
  EXPECT_EQ(combine->combined->GetComponent<engine::MeshFilter>()->mesh()->subMeshCount(), 1);
}

// Up to 65536 vertices the mesh counts as fine; one more is reported and marked.
TEST_F(TankBodyCombine, VertexLimit) {
  for (int count : {65536, 65537}) {
    SCOPED_TRACE(count);
    // Both rounds share one world, so the log is emptied to judge each count by its own messages.
    w.ClearLogs();
    GameObject* body = GameObject::Create("body.001");
    auto big = std::make_shared<Mesh>("Big");
    // The one triangle uses three vertices, yet the full array is expected in vCount: vertices
    // count whether or not a triangle refers to them.
    big->vertices.assign(static_cast<size_t>(count), Vector3{0, 0, 0});
    big->triangles = {0, 1, 2};
    Part(body, "Hull", {0, 0, 0}, big, {steel.get()});
    auto* combine = body->AddComponent<TankMeshCombine>();
    w.StepSeconds(2.1f);
    // Going over the limit doesn't prevent the combination; 65537 vertices still give a combined
    // object, only with the warning and the flag cleared.
    ASSERT_TRUE(combine->combined);
    EXPECT_EQ(combine->vCount, count);
    const bool ok = count <= 65536;
    EXPECT_EQ(combine->_canGenerateLightmapUV, ok);
    bool warned = false;
    for (const auto& line : w.logs())
      warned = warned || line.text == "Vertex Count: " + std::to_string(count) +
                                          "- Vertex Count too high, please divide mesh combine into more groups. Max "
                                          "65536 for each mesh";
    EXPECT_EQ(warned, !ok);
  }
}

// The engine's combination: merged into one sub-mesh or kept one per entry, with or without the
// matrices, and an entry's sub-mesh chosen alone.
TEST(MeshCombineSubMeshes, MergedOrKeptApartWithOrWithoutMatrices) {
  Mesh two("Two");
  two.AddBox({0, 0, 0}, {1, 1, 1});
  // Taken before the second box is added, so it is the index count of the first box and the point
  // where the list is split.
  const size_t half = two.triangles.size();
  two.AddBox({3, 0, 0}, {1, 1, 1});
  two.SetSubMeshes({{two.triangles.begin(), two.triangles.begin() + static_cast<long>(half)},
                    {two.triangles.begin() + static_cast<long>(half), two.triangles.end()}});
  ASSERT_EQ(two.subMeshCount(), 2);
  const engine::Matrix4x4 up = glm::translate(engine::Matrix4x4{1.0f}, Vector3{0, 5, 0});
  // Listed in reverse, sub-mesh 1 before 0, so the result must follow the order of the entries and
  // not that of the source mesh.
  const std::vector<engine::CombineInstance> entries = {{&two, up, 1}, {&two, up, 0}};

  auto merged = engine::CombineMeshes(entries, true, true);
  EXPECT_EQ(merged->subMeshCount(), 1);
  EXPECT_EQ(merged->triangles.size(), two.triangles.size());
  EXPECT_FLOAT_EQ(merged->vertices[0].y, two.vertices[0].y + 5);

  auto apart = engine::CombineMeshes(entries, false, false);
  ASSERT_EQ(apart->subMeshCount(), 2);
  // Output sub-mesh 0 comes from the first entry, which picked the second box, hence the indices
  // after the split.
  EXPECT_EQ(apart->GetTriangles(0).size(), two.triangles.size() - half);
  EXPECT_EQ(apart->GetTriangles(1).size(), half);
  // Each entry brings the source's whole vertex array, even for one sub-mesh, so the second
  // entry's indices are shifted by that full count.
  EXPECT_EQ(apart->GetTriangles(1).front(), static_cast<int>(two.vertices.size()) + two.triangles.front());
  // With matrices off, the lift of 5 is ignored and the height stays as in the source.
  EXPECT_FLOAT_EQ(apart->vertices[0].y, two.vertices[0].y);
  EXPECT_THROW(apart->GetTriangles(2), std::out_of_range);

  auto whole = engine::CombineMeshes({{&two, up}});
  EXPECT_EQ(whole->triangles.size(), two.triangles.size()) << "without a sub-mesh index, every triangle";
}

}  // namespace
