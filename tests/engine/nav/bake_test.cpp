/*
 * Checks what a bake takes from a scene and when a stored mesh stands in for a new bake. The first
 * test varies one platform and samples the resulting mesh at its centre. The second loads a whole
 * yard from scene JSON and walks an agent over it. The cache tests load a yard again and again and
 * compare the bake and cache-hit counts, first in one world, then in new worlds that share a
 * folder. The damage test relies on each round leaving a whole file behind for the next one to
 * spoil.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>

#include "NavFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

namespace nav_test {
namespace {

namespace fs = std::filesystem;

class NavBake : public NavTest {};

// What goes into the mesh: a platform at x 5..15 beside the always-walkable floor at x -10..0.
TEST_F(NavBake, OnlyStaticSolidGeometryOnTheSurfaceLayersIsWalkable) {
  // Lies at y 0 over x 5..15, z -5..5, the same square as the platform's top. The index order
  // makes both normals point up: for 0, 2, 1 the cross product of (10, 0, 10) and (10, 0, 0) is
  // (0, 100, 0). Quad and terrain are declared outside the loop because the colliders are handed
  // their addresses and must not outlive them.
  Mesh quad;
  quad.vertices = {{5, 0, -5}, {15, 0, -5}, {15, 0, 5}, {5, 0, 5}};
  quad.triangles = {0, 2, 1, 0, 3, 2};
  TerrainData ground("Ground");
  ground.size = {10, 1, 10};
  ground.Resize(3, 1, 1, 1);
  struct Case {
    const char* name;
    std::function<void(GameObject* platform, BoxCollider* box)> vary;
    int sampleMask;
    bool walkable;
  };
  // Each row changes one thing about the platform. A row whose platform must be found under a mask
  // of AllAreas proves inclusion; one that must not be found even then proves it was left out,
  // whatever its area.
  const Case cases[] = {
      {"plain", [](GameObject*, BoxCollider*) {}, NavMesh::AllAreas, true},
      {"layer 2", [](GameObject* p, BoxCollider*) { p->layer = 2; }, NavMesh::AllAreas, false},
      {"trigger", [](GameObject*, BoxCollider* b) { b->isTrigger = true; }, NavMesh::AllAreas, false},
      {"disabled collider", [](GameObject*, BoxCollider* b) { b->SetEnabled(false); }, NavMesh::AllAreas, false},
      {"inactive object", [](GameObject* p, BoxCollider*) { p->SetActive(false); }, NavMesh::AllAreas, false},
      {"moving body", [](GameObject* p, BoxCollider*) { p->AddComponent<Rigidbody>()->useGravity = false; },
       NavMesh::AllAreas, false},
      {"kinematic body",
       [](GameObject* p, BoxCollider*) { p->AddComponent<Rigidbody>()->isKinematic = true; }, NavMesh::AllAreas, true},
      {"ignored by a parent's modifier",
       [](GameObject* p, BoxCollider*) {
         // The modifier sits on the parent and the box on the child, so the row holds only if the
         // bake looks up the hierarchy.
         GameObject* parent = GameObject::Create("Props");
         parent->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
         p->transform()->SetParent(parent->transform(), true);
       },
       NavMesh::AllAreas, false},
      {"disabled modifier",
       [](GameObject* p, BoxCollider*) {
         // The ignore flag stays set, so only the disabled state can bring the platform back.
         auto* m = p->AddComponent<NavMeshModifier>();
         m->ignoreFromBuild = true;
         m->SetEnabled(false);
       },
       NavMesh::AllAreas, true},
      {"area Not Walkable",
       [](GameObject* p, BoxCollider*) {
         auto* m = p->AddComponent<NavMeshModifier>();
         m->overrideArea = true;
         m->area = 1;
       },
       NavMesh::AllAreas, false},
      {"area 3, sampled as area 3",
       [](GameObject* p, BoxCollider*) {
         // Area n answers to bit n of a mask: area 3 is found with 1 << 3 = 8.
         auto* m = p->AddComponent<NavMeshModifier>();
         m->overrideArea = true;
         m->area = 3;
       },
       1 << 3, true},
      {"area 3, sampled as Walkable",
       [](GameObject* p, BoxCollider*) {
         // The same area under mask 1 << 0 = 1: 8 & 1 is 0, so the platform is in the mesh but the
         // query passes over it.
         auto* m = p->AddComponent<NavMeshModifier>();
         m->overrideArea = true;
         m->area = 3;
       },
       1 << 0, false},
      {"carried by an agent",
       [](GameObject* p, BoxCollider*) {
         // The agent is disabled here, so its mere presence on the parent must keep the box out of
         // the bake.
         GameObject* soldier = GameObject::Create("Soldier");
         soldier->AddComponent<NavMeshAgent>()->SetEnabled(false);
         p->transform()->SetParent(soldier->transform(), true);
       },
       NavMesh::AllAreas, false},
      {"mesh collider instead",
       [&](GameObject* p, BoxCollider* b) {
         // With the box off, only the mesh collider can supply the surface. The quad's vertices
         // already hold x 5..15, so the object goes to the origin; left at x 10 it would cover x
         // 15..25 and miss the sample point.
         b->SetEnabled(false);
         p->transform()->SetPosition({0, 0, 0});
         p->AddComponent<MeshCollider>()->sharedMesh = &quad;
       },
       NavMesh::AllAreas, true},
      {"terrain instead",
       [&](GameObject* p, BoxCollider* b) {
         // The terrain extends from its object's position towards +x and +z, so a 10 m square
         // placed at (5, -5) covers x 5..15, z -5..5.
         b->SetEnabled(false);
         p->transform()->SetPosition({5, 0, -5});
         p->AddComponent<TerrainCollider>()->terrainData = &ground;
       },
       NavMesh::AllAreas, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld tw;
    Block("Floor", -5, 0, {10, 1, 10});
    BoxCollider* box = Block("Platform", 10, 0, {10, 1, 10});
    // The change has to come before Surface(), since the mesh is queried right after it without
    // another frame.
    c.vary(box->gameObject(), box);
    Surface();
    NavMeshHit hit;
    // The control: the floor must be found in every case, so a miss on the platform means it was
    // left out and not that the bake failed.
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    // The floor ends at x 0, 10 m from this point, so with a reach of 0.5 only the platform can
    // answer.
    EXPECT_EQ(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f, c.sampleMask), c.walkable);
    if (c.walkable) {
      // The reported area may hold no bit that was not asked for.
      EXPECT_EQ(hit.mask & c.sampleMask, hit.mask);
    }
  }
}

TEST_F(NavBake, SceneContentDescribesSurfacesModifiersLinksAndAgents) {
  // The ground's top is at -0.5 + 0.5 = 0 and ends at z 10; the roof's top is at 1.5 + 0.5 = 2 and
  // starts at z 25. Nothing but the link from A to B spans that gap, so a complete path to the
  // roof proves that both transform references were resolved. Layer mask -5 is every bit except
  // bit 2.
  w.WriteScene("Yard", R"({ "objects": [
    { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [20, 1, 20] } } ] },
    { "id": 2, "name": "Roof", "position": [0, 1.5, 30],
      "components": [ { "type": "BoxCollider", "fields": { "size": [10, 1, 10] } },
                      { "type": "NavMeshModifier", "fields": { "overrideArea": true, "area": 4, "ignoreFromBuild": false } } ] },
    { "id": 3, "name": "A", "position": [0, 0, 9] },
    { "id": 4, "name": "B", "position": [0, 2, 25.5] },
    { "id": 5, "name": "Ladder", "components": [ { "type": "OffMeshLink", "fields": {
        "startTransform": { "ref": 3 }, "endTransform": { "ref": 4 }, "biDirectional": true,
        "costOverride": -1, "area": 2, "activated": true } } ] },
    { "id": 6, "name": "Nav", "components": [ { "type": "NavMeshSurface", "fields": {
        "layerMask": -5, "agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45,
        "cellSize": 0.2, "cellHeight": 0.1, "minRegionArea": 2 } } ] },
    { "id": 7, "name": "Soldier", "position": [0, 0, 0], "components": [ { "type": "NavMeshAgent", "fields": {
        "speed": 5, "angularSpeed": 500, "acceleration": 20, "stoppingDistance": 0.4, "autoBraking": false,
        "radius": 0.4, "height": 1.8, "baseOffset": 0, "areaMask": -1, "avoidancePriority": 40,
        "autoTraverseOffMeshLink": true } } ] } ] })");
  w.world().LoadSceneNow("Yard");
  EXPECT_TRUE(w.Errors().empty()) << (w.Errors().empty() ? "" : w.Errors().front());
  auto* agent = GameObject::Find("Soldier")->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, 5);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.4f);
  EXPECT_FALSE(agent->autoBraking);
  EXPECT_EQ(agent->avoidancePriority, 40);
  // No frame has been stepped yet: loading alone must bake the surface and place the agent.
  EXPECT_TRUE(agent->isOnNavMesh());

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 2, 30}, hit, 0.5f, NavMesh::AllAreas));
  // Bit 4 comes from the roof's modifier, so its area override was read from the scene.
  EXPECT_EQ(hit.mask, 1 << 4);
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({0, 2, 30}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(agent->SetDestination({0, 2, 30}));
  // Flat leaves out the height, hence the separate check that the agent ended up on the roof at y
  // 2.
  EXPECT_TRUE(StepUntil([&] { return Flat(agent->transform()->position(), {0, 0, 30}) < 0.5f; }, 15));
  EXPECT_NEAR(agent->transform()->position().y, 2, 0.2f);
}

// The bake of a 20 m yard, cached in a folder.
class NavCacheTest : public NavTest {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder. Clearing
  // it first removes what an earlier process with the same id may have left.
  NavCacheTest() : folder(fs::temp_directory_path() / ("kestrel-navcache-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
  }
  ~NavCacheTest() override { fs::remove_all(folder); }

  // Loads the yard in a fresh world; returns its bake and cache-hit counts.
  std::pair<int, int> LoadYard(bool useFolder, float width = 20) {
    // A new world has its own NavSystem with counts from zero and nothing in memory, so a cache
    // hit here can only come from the folder.
    testing_support::TestWorld tw;
    // Must precede the load, which does the baking.
    if (useFolder) tw.world().GetSystem<NavSystem>().SetCacheFolder(folder);
    tw.WriteScene("Yard", R"({ "objects": [
      { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "fields": { "size": [)" + std::to_string(width) + R"(, 1, 20] } } ] },
      { "id": 2, "name": "Nav", "components": [ { "type": "NavMeshSurface" } ] } ] })");
    tw.world().LoadSceneNow("Yard");
    tw.StepFrames(1);
    NavMeshPath path;
    // Run for baked and cached meshes alike, so a cache hit also has to give a mesh that paths can
    // cross.
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Holds the warnings of the latest load only.
    lastWarnings.clear();
    for (const auto& l : tw.logs())
      if (l.level == LogLevel::Warning) lastWarnings.push_back(l.text);
    EXPECT_TRUE(tw.Errors().empty());
    const NavSystem& nav = tw.world().GetSystem<NavSystem>();
    return {nav.bakeCount(), nav.cacheHitCount()};
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    // Iterating a folder that does not exist would throw, and without a cache folder none is made.
    // The order of the entries is unspecified, so callers use the first one only when there is
    // exactly one.
    if (fs::exists(folder))
      for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
  }

  fs::path folder;
  std::vector<std::string> lastWarnings;
};

TEST_F(NavCacheTest, SecondLoadUsesTheCacheInMemoryAndOnDisk) {
  // In one world without a folder: the reload comes from memory.
  w.WriteScene("Yard", R"({ "objects": [
    { "id": 1, "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "fields": { "size": [20, 1, 20] } } ] },
    { "id": 2, "name": "Nav", "components": [ { "type": "NavMeshSurface" } ] } ] })");
  w.world().LoadSceneNow("Yard");
  w.StepFrames(1);
  w.world().LoadSceneNow("Yard");
  w.StepFrames(1);
  // Both loads share one NavSystem, so the counts add up: the first load bakes, the second hits.
  EXPECT_EQ(nav().bakeCount(), 1);
  EXPECT_EQ(nav().cacheHitCount(), 1);
  EXPECT_TRUE(Files().empty());

  EXPECT_EQ(LoadYard(true), std::make_pair(1, 0));
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_EQ(Files()[0].extension(), ".navmesh");
  EXPECT_EQ(LoadYard(true), std::make_pair(0, 1));
  EXPECT_TRUE(lastWarnings.empty());
  // Other geometry, another hash: baked and kept beside the first.
  EXPECT_EQ(LoadYard(true, 24), std::make_pair(1, 0));
  EXPECT_EQ(Files().size(), 2u);
}

// A spoiled file must cost one warning and one new bake, never an error: LoadYard itself expects
// the error list to be empty.
TEST_F(NavCacheTest, DamagedCacheFileIsBakedAgainWithAWarning) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  auto rewrite = [](const fs::path& f, const std::function<void(std::string&)>& edit) {
    std::string bytes;
    {
      // The inner block closes the reader before the same file is opened for writing.
      std::ifstream in(f, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    edit(bytes);
    // Truncation matters for the shortened contents, which would otherwise keep the old tail. The
    // temporary stream is flushed and closed at the end of this statement, before the next load
    // reads the file.
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
  };
  // XOR with a non-zero value changes the byte whatever it held, which a plain assignment could
  // not promise. The fixed offsets need a whole file, so every case starts from one just
  // rewritten.
  const Case cases[] = {
      {"empty", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.clear(); }); }},
      {"cut short", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.resize(b.size() / 2); }); }},
      {"a byte changed", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[b.size() - 7] ^= 0x5a; }); }},
      {"another mesh's file", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[16] ^= 1; }); }},
      {"not a mesh at all", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b = "{ \"json\": true }"; }); }},
  };
  ASSERT_EQ(LoadYard(true), std::make_pair(1, 0));
  ASSERT_EQ(Files().size(), 1u);
  // Taken once for all cases: the same yard gives the same file name, so each new bake replaces
  // the damaged file in place.
  const fs::path file = Files()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(file);
    EXPECT_EQ(LoadYard(true), std::make_pair(1, 0));
    ASSERT_EQ(lastWarnings.size(), 1u);
    EXPECT_NE(lastWarnings[0].find("damaged"), std::string::npos) << lastWarnings[0];
    // Rewritten whole.
    EXPECT_EQ(LoadYard(true), std::make_pair(0, 1));
    EXPECT_TRUE(lastWarnings.empty());
  }
}

}  // namespace
}  // namespace nav_test
